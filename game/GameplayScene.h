// The gameplay scene: its build number and the builder that creates its managers. Creation runs in
// the order built here (the catalogues read their tables, then PlayerManager reads or creates the
// record), then every start step (counters, offline earnings, daily streak, zone table, zones).
#pragma once

namespace zoomix {

class Scene;

// The scene's build number in the game's scene list (after the splash scene and the intro story).
inline constexpr int kGameplaySceneBuildIndex = 2;

// Registers the gameplay scene with the SceneManager under kGameplaySceneBuildIndex.
void RegisterGameplayScene();
// With autoplay on, the scene gets the scripted player (AutoPlayer), the wall clock follows the
// game clock from the autoplay's fixed start, and the splash leads straight to the gameplay scene
// (the scripted player does not read the intro).
void SetAutoplay(bool on);
void BuildGameplayScene(Scene& scene);
// The app's first scene: the splash (it needs only its own atlas; the loading scene loads the
// rest), or with skipSplash the gameplay scene with every atlas loaded. Registers every scene.
void LoadFirstScene(bool skipSplash);

// Reads every table the scene's creation steps need, and the default record, without a scene, so
// that a broken table stops the start with its ContentError (or PlayerParseError) before any
// manager exists and before anything is written.
void CheckStartContent();

}  // namespace zoomix
