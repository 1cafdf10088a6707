// SceneManager: scenes registered by build index with a builder function; replacing loads (the old
// scenes' objects are destroyed, so their OnDestroy runs; persistent objects stay), additive loads
// on top, unloads, and the active scene that new objects go to. Loads requested during a frame take
// effect at the end of that frame.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace zoomix {

class Scene;

enum class LoadSceneMode { Single, Additive };

// Progress of an asynchronous load or unload: done at the end of the frame that carries it out.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  // When false, a replacing load waits at progress 0.9 until it is set (a loading screen's reveal).
  bool allowSceneActivation = true;
  Event<> completed;

 private:
  friend class SceneManager;
  float progress_ = 0.0f;
  bool done_ = false;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  static void RegisterScene(int buildIndex, std::string name, Builder builder);
  static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);

  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* scene);
  static Scene* GetSceneByBuildIndex(int buildIndex);
  static int sceneCount();
  static Scene* GetSceneAt(int index);
  // The scene that holds DontDestroyOnLoad objects.
  static Scene& PersistentScene();

  // Carries out pending loads and unloads; the Engine calls it at the end of each frame.
  static void ProcessPending();
  // Unloads every scene (persistent one included), running destruction hooks. Used at quit and by tests.
  static void UnloadAll();
  // Forgets the registered builders too (tests).
  static void Reset();

  static Event<Scene*, LoadSceneMode> sceneLoaded;
  static Event<Scene*> sceneUnloaded;
};

}  // namespace zoomix
