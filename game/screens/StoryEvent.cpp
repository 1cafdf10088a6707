/*
 * Turns the end of a story into a scene change by starting a SwitchSceneManager routine on this
 * component.
 */
#include "game/screens/StoryEvent.h"

#include "game/audio/AudioManager.h"
#include "game/screens/SwitchSceneManager.h"

namespace zoomix {

void StoryEvent::LoadSceneAsync(std::int32_t index) {
  if (AudioManager* audio = AudioManager::Instance()) audio->Stop(audio->CurrentBGM());
  // Stored before the load starts, since the loading scene opens whatever is stored.
  SwitchSceneManager::SetNextSceneBuildIndex(static_cast<SceneIndex>(index));
  StartCoroutine(SwitchSceneManager::LoadScene(SceneIndex::LoadingScene, LoadSceneMode::Single));
}

void StoryEvent::LoadGameplayFromAddictiveScene(std::int32_t zoneIndex) {
  SceneIndex scene{};
  if (!SwitchSceneManager::CutSceneOfZone(zoneIndex, &scene)) return;
  StartCoroutine(SwitchSceneManager::SwitchFromAddictiveSceneToGamePlay(scene));
}

}  // namespace zoomix
