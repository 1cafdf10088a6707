#include "game/progress/TutorialManager.h"

#include "engine/core/Log.h"
#include "game/state/PlayerManager.h"
#include "game/state/PlayerPrefsManager.h"

namespace zoomix {

void TutorialManager::Awake() {
  if (!ClaimInstance()) return;
  PlayerManager* player = PlayerManager::Instance();
  if (!player) return;
  // The lessons are not built yet: the first part counts as done, in the record and the preferences.
  if (player->Player().TutorialSaveData.TUTORIAL_PART1 == 0) {
    player->Player().TutorialSaveData.TUTORIAL_PART1 = 1;
    Log::Info("Tutorial: first part marked done");
  }
  if (PlayerPrefsManager::TUTORIAL_NODRAG() != 0 && PlayerPrefsManager::TUTORIAL_PART1_3() != 0) return;
  PlayerPrefsManager::SetTUTORIAL_PART1_1(1);
  PlayerPrefsManager::SetTUTORIAL_PART1_2(1);
  PlayerPrefsManager::SetTUTORIAL_PART1_3(1);
  PlayerPrefsManager::SetTUTORIAL_NODRAG(1);
}

void TutorialManager::TutorialSpawnAnimal(const std::function<void()>& restartDelivery) {
  if (restartDelivery) restartDelivery();
}

}  // namespace zoomix
