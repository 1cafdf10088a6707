// The game's scenes by build number, and the three ways of switching between them. Every switch
// between full scenes goes through the loading scene: the caller stores the scene to come
// (SetNextSceneBuildIndex) and loads SceneIndex::LoadingScene, which opens it. The zone cut scenes
// are loaded on top of the gameplay scene and returned from with SwitchFromAddictiveSceneToGamePlay.
//
//   SwitchSceneManager::SetNextSceneBuildIndex(SceneIndex::Gameplay);
//   StartCoroutine(SwitchSceneManager::LoadScene(SceneIndex::LoadingScene, LoadSceneMode::Single));
#pragma once
#include <cstdint>

#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"

namespace zoomix {

enum class SceneIndex : std::int32_t {
  SplashScene = 0, IntroStory = 1, Gameplay = 2, LoadingScene = 3, CutSceneOne = 4, CutSceneTwo = 5, CutSceneThree = 6
};

class SwitchSceneManager {
 public:
  // Loads the scene in the background; ends, frame by frame, when the load is done. Replacing
  // takes the place of every loaded scene.
  static Routine LoadScene(SceneIndex sceneBuildIndex, LoadSceneMode mode);
  // Back from a scene loaded on top of the gameplay scene: the current zone's music over 0.5 s,
  // the gameplay scene active again, the scene on top unloaded; ends when the unload is done.
  static Routine SwitchFromAddictiveSceneToGamePlay(SceneIndex currentSceneIndex);
  // Stores the scene the loading scene will open (preference "Next_Scene_Build_Index").
  static void SetNextSceneBuildIndex(SceneIndex sceneBuildIndex);
  // The cut scene of a zone (1..3), or none.
  static bool CutSceneOfZone(std::int32_t zoneIndex, SceneIndex* scene);
};

}  // namespace zoomix
