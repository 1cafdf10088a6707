/*
 * Works out the coins earned during an absence and pays or offers them. The steps depend on their
 * order: RetrieveData refreshes the rates per zone, CalculateTotalMoney uses them to add to
 * keeperMoney, and DisplayKeeperInfo pays that sum or raises the offer. Regaining focus runs this
 * chain with the measured time, CalculateAndDisplayMoneyInfo with a given one. The sum waits in
 * keeperMoney until CollectMoney moves it into the player's gold.
 */
#include "game/state/KeeperManager.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/catalog/ItemManager.h"
#include "game/state/PlayerManager.h"
#include "game/state/PlayerPrefsManager.h"

namespace zoomix {
namespace {

// One tick is 100 nanoseconds.
constexpr double kSecondTicks = 10'000'000.0;

}  // namespace

void KeeperManager::Awake() { ClaimInstance(); }

void KeeperManager::OnDestroy() {
  // Only the instance that holds the singleton may stamp the leave time.
  if (Instance() != this) return;
  SaveData();
  OnOfferShown.RemoveAllListeners();
  OnOfferClosed.RemoveAllListeners();
  ReleaseInstance();
}

void KeeperManager::OnApplicationFocus(bool focused) {
  // CalculateTotalMoney only ever raises this maximum, so it has to start from zero for a new
  // absence.
  maxRewardTime = 0.0f;
  if (!PlayerManager::Instance()) return;
  if (!focused) {
    SaveData();
    return;
  }
  RetrieveData();
  CalculateTotalMoney(0);
  DisplayKeeperInfo();
}

void KeeperManager::OnApplicationPause(bool paused) {
  maxRewardTime = 0.0f;
  PlayerManager* player = PlayerManager::Instance();
  if (!player) return;
  if (!paused) {
    // Mirrors the addition made on pause: with 100 gold and 40 held back, the pause saves 140 and
    // the resume returns to 100. collectedGold keeps its value in between.
    player->SetGold(player->Gold() - collectedGold);
    return;
  }
  // An offer still open is paid first, so its coins are part of the gold saved below.
  CollectMoney();
  if (offerShown_) {
    offerShown_ = false;
    OnOfferClosed.Invoke();
  }
  player->SetGold(player->Gold() + collectedGold);
  SaveData();
  // The app may be ended in the background without another word: the record goes to the file now.
  player->SavePlayerData();
}

void KeeperManager::OnApplicationQuit() { SaveData(); }

std::int64_t KeeperManager::lastTimePlay() const {
  const PlayerManager* player = PlayerManager::Instance();
  return player ? player->Player().lastLogin.ticks : 0;
}

void KeeperManager::SetLastTimePlay(std::int64_t ticks) {
  if (PlayerManager* player = PlayerManager::Instance()) player->Player().lastLogin = DateTime::FromTicks(ticks);
}

std::int64_t KeeperManager::startDoubleCoinTime() const {
  const PlayerManager* player = PlayerManager::Instance();
  if (!player) return 0;
  const std::string& text = player->Player().DoubleCoinProductionData.StartDoubleCoinTime;
  char* end = nullptr;
  const long long ticks = std::strtoll(text.c_str(), &end, 10);
  // The whole text must be one positive number: "12a", an empty text and "-5" all give 0.
  return end && *end == '\0' && ticks > 0 ? ticks : 0;
}

void KeeperManager::CalculateAndDisplayMoneyInfo(std::int64_t time) {
  RetrieveData();
  CalculateTotalMoney(time);
  DisplayKeeperInfo();
}

void KeeperManager::CollectMoney() {
  PlayerManager* player = PlayerManager::Instance();
  if (!player) return;
  if (keeperMoney != 0.0f) player->SetGold(player->Gold() + keeperMoney);
  keeperMoney = 0.0f;
}

void KeeperManager::SaveData() {
  PlayerManager* player = PlayerManager::Instance();
  if (!player || PlayerPrefsManager::FIRST_PLAY() == 1) return;
  player->Player().lastLogin = DateTime::FromTicks(Clock::UtcNow());
}

void KeeperManager::RetrieveData() {
  const std::int64_t last = lastTimePlay();
  // Without a stored time the absence starts now, so a first run is not paid for all the time
  // since tick zero.
  SetLastTimePlay(last != 0 ? last : Clock::UtcNow());
  CalculateGoldPerSec();
}

void KeeperManager::CalculateGoldPerSec() {
  const PlayerManager* player = PlayerManager::Instance();
  if (!player) return;
  const std::size_t zones = player->Player().PlayerZones.size();
  // The list grows but never shrinks, which is why CalculateTotalMoney checks both its size and
  // the zone count.
  if (goldPerSec.size() < zones) goldPerSec.resize(zones, 0.0f);
  const std::vector<float> perZone = player->GoldPerSecByZone(static_cast<std::int32_t>(zones));
  for (std::size_t i = 0; i < zones; ++i) goldPerSec[i] = perZone[i];
}

float KeeperManager::GetOfflineDoubleCoinTime(float passed) const {
  const std::int64_t start = startDoubleCoinTime();
  if (start == 0) return 0.0f;
  const double duration = static_cast<double>(static_cast<std::int64_t>(doubleDuration));
  // Counts from the moment the player left. If the production began 3600 s earlier, 14400 - 3600 =
  // 10800 s are left; an absence of 7200 s returns 7200, one of 20000 s returns 10800.
  const double left = (static_cast<double>(start) + duration * kSecondTicks - static_cast<double>(lastTimePlay())) /
                      kSecondTicks;
  return static_cast<float>(std::clamp(left, 0.0, static_cast<double>(std::max(passed, 0.0f))));
}

void KeeperManager::CalculateTotalMoney(std::int64_t time) {
  const PlayerManager* player = PlayerManager::Instance();
  const ItemManager* items = ItemManager::Instance();
  if (!player || !items) return;
  // The tick counts are subtracted as 64-bit integers; rounding each to float first would lose
  // whole seconds.
  float passed = time != 0 ? static_cast<float>(time)
                           : static_cast<float>(static_cast<double>(Clock::UtcNow() - lastTimePlay()) / kSecondTicks);
  // A clock set back (or a time skip backwards) is no time away.
  passed = std::max(passed, 0.0f);
  const float d = GetOfflineDoubleCoinTime(passed);
  const std::vector<PlayerZone>& zones = player->Player().PlayerZones;
  for (std::size_t i = 0; i < goldPerSec.size() && i < zones.size(); ++i) {
    rewardTime = std::min(passed, items->GardenerSeconds(static_cast<int>(i), zones[i].gardenerLevel));
    maxRewardTime = std::max(maxRewardTime, rewardTime);
    // The doubled share cannot exceed the paid seconds. Away 10000 s with a cap of 8000 s and 3000
    // s of doubling, a zone making 2 coins per second adds 2 * (8000 + 3000) = 22000.
    keeperMoney += goldPerSec[i] * (rewardTime + std::min(d, rewardTime));
  }
}

void KeeperManager::DisplayKeeperInfo() {
  // Either condition is enough: tiny sums and short absences are paid at once. An offer already
  // open is closed too, since CollectMoney has just paid its coins.
  if (keeperMoney <= 0.5f || maxRewardTime <= minDisplayTime) {
    CollectMoney();
    if (offerShown_) {
      offerShown_ = false;
      OnOfferClosed.Invoke();
    }
    return;
  }
  Log::Info("Keeper: " + std::to_string(keeperMoney) + " coins waiting for " + std::to_string(rewardTime) + " s away");
  offerShown_ = true;
  OnOfferShown.Invoke(keeperMoney, rewardTime);
}

}  // namespace zoomix
