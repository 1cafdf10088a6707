// SceneManager: scenes registered by build index with a builder function; replacing loads (the old
// scenes' objects are destroyed, so their OnDestroy runs; persistent objects stay), additive loads
// on top, unloads, and the active scene that new objects go to. Loads requested during a frame take
// effect at the end of that frame; requested outside a frame (the app's boot, or between frames of a
// test) a plain LoadScene happens at once, so a scene loaded before the first frame has all its
// Awakes done and its Starts run at the beginning of the first frame, before any Update.
//
// A replacing load destroys the loaded scenes (sceneUnloaded fires for each, after their OnDestroy),
// resets Time::timeSinceLevelLoad, builds the new scene as the active one, then fires sceneLoaded.
// An additive load builds on top; it becomes active only when no scene was. Objects created with no
// parent by a builder go to the scene being built. Async operations finish in order: one that waits
// for allowSceneActivation holds back the requests behind it. Requests for an unregistered index or an
// unloaded scene are logged errors and return nullptr (async) or do nothing.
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
  // When false, a load (replacing or additive) waits at progress 0.9 until it is set (a loading
  // screen's reveal); requests made after it wait behind it.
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

 private:
  static void FinishOperation(AsyncOperation& op);
  static void LoadNow(int buildIndex, LoadSceneMode mode);
  static void UnloadNow(Scene* scene);
};

}  // namespace zoomix
