/*
 * Wraps the scene loads and unloads in routines that wait a frame at a time until the operation is
 * done, and end at once if no operation was started.
 */
#include "game/screens/SwitchSceneManager.h"

#include <memory>

#include "engine/core/Scene.h"
#include "game/audio/AudioManager.h"
#include "game/catalog/ZoneManager.h"
#include "game/state/PlayerPrefsManager.h"

namespace zoomix {

Routine SwitchSceneManager::LoadScene(SceneIndex sceneBuildIndex, LoadSceneMode mode) {
  std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync(static_cast<int>(sceneBuildIndex), mode);
  if (!op) co_return;
  while (!op->isDone()) co_await NextFrame{};
}

Routine SwitchSceneManager::SwitchFromAddictiveSceneToGamePlay(SceneIndex currentSceneIndex) {
  if (AudioManager* audio = AudioManager::Instance()) {
    // Without a ZoneManager the music of zone 0 is used.
    const ZoneManager* zones = ZoneManager::Instance();
    const int zone = zones ? zones->GetZoneIndexOfWorld(zones->GetCurrentWorldIndex()) : 0;
    audio->TransitionToMusic(audio->GetZoneBGM(zone), 0.5f);
  }
  // Gameplay becomes the active scene before the unload begins, so the scene being removed is no
  // longer the active one.
  if (Scene* gameplay = SceneManager::GetSceneByBuildIndex(static_cast<int>(SceneIndex::Gameplay)))
    SceneManager::SetActiveScene(gameplay);
  std::shared_ptr<AsyncOperation> op = SceneManager::UnloadSceneAsync(static_cast<int>(currentSceneIndex));
  if (!op) co_return;
  while (!op->isDone()) co_await NextFrame{};
}

void SwitchSceneManager::SetNextSceneBuildIndex(SceneIndex sceneBuildIndex) {
  PlayerPrefsManager::SetNEXT_SCENE_BUILD_INDEX(static_cast<int>(sceneBuildIndex));
}

// On false `*scene` is left untouched. Zone 2 gives 4 + 2 - 1 = 5, which relies on the cut scenes
// having consecutive numbers.
bool SwitchSceneManager::CutSceneOfZone(std::int32_t zoneIndex, SceneIndex* scene) {
  if (zoneIndex < 1 || zoneIndex > 3) return false;
  *scene = static_cast<SceneIndex>(static_cast<int>(SceneIndex::CutSceneOne) + zoneIndex - 1);
  return true;
}

}  // namespace zoomix
