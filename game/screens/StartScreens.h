// The builders of the scenes around the gameplay scene: the splash, the loading scene, the intro
// story and the three zone cut scenes, and their registration under their SceneIndex numbers.
#pragma once

namespace zoomix {

class Scene;

void BuildSplashScene(Scene& scene);
void BuildLoadingScene(Scene& scene);
// The story of scene 1 (intro, landscape, ends into the gameplay scene through the loading scene)
// or 4..6 (zone cut scenes over the gameplay scene, ending back into it).
void BuildStoryScene(int sceneIndex);
// Registers splash, intro, loading and cut scenes (the gameplay scene registers itself).
void RegisterStartScenes();

}  // namespace zoomix
