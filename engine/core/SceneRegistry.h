// Internal to engine/core: where SceneManager keeps its scenes, for the code that creates objects.
#pragma once

namespace zoomix {

class Scene;

// The scene being built when a builder runs, else the active scene; when no scene is loaded at all
// (tests, tools) an empty "Untitled" scene is made and activated.
Scene& SceneForNewRootObject();

}  // namespace zoomix
