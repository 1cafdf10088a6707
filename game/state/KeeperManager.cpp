#include "game/state/KeeperManager.h"

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/state/PlayerManager.h"
#include "game/state/PlayerPrefsManager.h"

namespace zoomix {

void KeeperManager::Awake() { ClaimInstance(); }

void KeeperManager::OnApplicationFocus(bool focused) {
  if (!focused) SaveData();
}

void KeeperManager::OnApplicationPause(bool paused) {
  if (!paused) return;
  SaveData();
  // The app may be ended in the background without another word: the record goes to the file now.
  if (PlayerManager* player = PlayerManager::Instance()) player->SavePlayerData();
}

void KeeperManager::OnApplicationQuit() { SaveData(); }

void KeeperManager::OnDestroy() {
  if (Instance() == this) SaveData();
  ReleaseInstance();
}

void KeeperManager::CalculateAndDisplayMoneyInfo(std::int64_t time) {
  Log::Info("Keeper: offline earnings asked for " + (time == 0 ? std::string("the time away") : std::to_string(time) + " s"));
}

void KeeperManager::SaveData() {
  PlayerManager* player = PlayerManager::Instance();
  if (!player || PlayerPrefsManager::FIRST_PLAY() == 1) return;
  player->Player().lastLogin = DateTime::FromTicks(Clock::UtcNow());
}

}  // namespace zoomix
