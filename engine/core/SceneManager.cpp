// SceneManager: registered builders, loaded scenes, the persistent scene and the queue of loads.
#include "engine/core/SceneManager.h"

#include <deque>
#include <exception>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"

namespace zoomix {

Event<Scene*, LoadSceneMode> SceneManager::sceneLoaded;
Event<Scene*> SceneManager::sceneUnloaded;

namespace {

struct Registered {
  std::string name;
  SceneManager::Builder builder;
};

struct PendingOp {
  bool load = true;  // false: unload
  int buildIndex = -1;
  LoadSceneMode mode = LoadSceneMode::Single;
  std::shared_ptr<AsyncOperation> operation;  // null for the plain LoadScene
};

struct ScenesState {
  std::map<int, Registered> registered;
  std::vector<std::unique_ptr<Scene>> loaded;  // load order
  std::unique_ptr<Scene> persistent;
  Scene* active = nullptr;
  Scene* building = nullptr;  // the scene whose builder runs right now
  std::deque<PendingOp> pending;
  bool busy = false;  // a load or unload is being carried out
};

ScenesState& State() {
  // Never destroyed: at exit the app quits through SendApplicationQuit; static teardown order must
  // not run OnDestroy hooks against already-destroyed engine state.
  static auto* state = new ScenesState();
  return *state;
}


}  // namespace

void SceneManager::UnloadNow(Scene* scene) {
  ScenesState& s = State();
  scene->DestroyAll();
  scene->loaded_ = false;
  sceneUnloaded.Invoke(scene);
  for (auto it = s.loaded.begin(); it != s.loaded.end(); ++it) {
    if (it->get() == scene) {
      std::unique_ptr<Scene> gone = std::move(*it);
      s.loaded.erase(it);
      break;
    }
  }
  if (s.active == scene) s.active = s.loaded.empty() ? nullptr : s.loaded.front().get();
}

void SceneManager::LoadNow(int buildIndex, LoadSceneMode mode) {
  ScenesState& s = State();
  const auto reg = s.registered.find(buildIndex);
  if (reg == s.registered.end()) {
    Log::Error("LoadScene: no scene is registered with build index " + std::to_string(buildIndex));
    return;
  }
  const bool wasBusy = s.busy;
  s.busy = true;
  if (mode == LoadSceneMode::Single) {
    while (!s.loaded.empty()) UnloadNow(s.loaded.back().get());
    Lifecycle::ProcessDestroys();  // what the old scenes' OnDestroy asked to remove
  }
  s.loaded.push_back(std::make_unique<Scene>(reg->second.name, buildIndex));
  Scene* scene = s.loaded.back().get();
  if (mode == LoadSceneMode::Single || !s.active) s.active = scene;
  if (mode == LoadSceneMode::Single) Time::ResetLevelTime();
  Scene* previousBuilding = s.building;
  s.building = scene;
  {
    BuildScope scope;
    try {
      if (reg->second.builder) reg->second.builder(*scene);
    } catch (const std::exception& e) {
      Log::Write(LogType::Exception, "Scene \"" + scene->name() + "\" builder failed: " + e.what());
    }
    s.building = previousBuilding;
  }
  s.busy = wasBusy;
  sceneLoaded.Invoke(scene, mode);
}

void SceneManager::FinishOperation(AsyncOperation& op) {
  op.progress_ = 1.0f;
  op.done_ = true;
  op.completed.Invoke();
}

void SceneManager::RegisterScene(int buildIndex, std::string name, Builder builder) {
  State().registered[buildIndex] = Registered{std::move(name), std::move(builder)};
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  ScenesState& s = State();
  if (!s.registered.contains(buildIndex)) {
    Log::Error("LoadScene: no scene is registered with build index " + std::to_string(buildIndex));
    return;
  }
  // Outside a frame (the app's boot, or between frames of a test) nothing is iterating objects, so
  // the load happens at once and its Starts run at the beginning of the next frame.
  if (!Engine::isRunningFrame() && !s.busy && s.pending.empty()) {
    LoadNow(buildIndex, mode);
    Lifecycle::ProcessDestroys();
    return;
  }
  s.pending.push_back(PendingOp{true, buildIndex, mode, nullptr});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  ScenesState& s = State();
  if (!s.registered.contains(buildIndex)) {
    Log::Error("LoadSceneAsync: no scene is registered with build index " + std::to_string(buildIndex));
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  s.pending.push_back(PendingOp{true, buildIndex, mode, op});
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
  ScenesState& s = State();
  bool known = GetSceneByBuildIndex(buildIndex) != nullptr;
  for (const PendingOp& p : s.pending) known = known || (p.load && p.buildIndex == buildIndex);
  if (!known) {
    Log::Error("UnloadSceneAsync: no loaded scene has build index " + std::to_string(buildIndex));
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  s.pending.push_back(PendingOp{false, buildIndex, LoadSceneMode::Additive, op});
  return op;
}

Scene* SceneManager::GetActiveScene() { return State().active; }

bool SceneManager::SetActiveScene(Scene* scene) {
  ScenesState& s = State();
  for (const auto& loaded : s.loaded) {
    if (loaded.get() == scene) {
      s.active = scene;
      return true;
    }
  }
  return false;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
  for (const auto& scene : State().loaded) {
    if (scene->buildIndex() == buildIndex) return scene.get();
  }
  return nullptr;
}

int SceneManager::sceneCount() { return static_cast<int>(State().loaded.size()); }

Scene* SceneManager::GetSceneAt(int index) {
  const auto& loaded = State().loaded;
  if (index < 0 || index >= static_cast<int>(loaded.size())) return nullptr;
  return loaded[static_cast<std::size_t>(index)].get();
}

Scene& SceneManager::PersistentScene() {
  ScenesState& s = State();
  if (!s.persistent) s.persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  return *s.persistent;
}

void SceneManager::ProcessPending() {
  ScenesState& s = State();
  if (s.busy) return;
  // Loads asked for by the scenes being loaded run in this pass too, up to a sane number.
  for (int step = 0; step < 64 && !s.pending.empty(); ++step) {
    PendingOp op = s.pending.front();
    if (op.load && op.operation && !op.operation->allowSceneActivation) {
      op.operation->progress_ = 0.9f;  // loaded as far as it goes; waits for the reveal
      return;  // later requests queue behind it
    }
    s.pending.pop_front();
    if (op.load) {
      LoadNow(op.buildIndex, op.mode);
    } else if (Scene* scene = GetSceneByBuildIndex(op.buildIndex)) {
      s.busy = true;
      UnloadNow(scene);
      s.busy = false;
    } else {
      Log::Error("UnloadSceneAsync: no loaded scene has build index " + std::to_string(op.buildIndex));
    }
    if (op.operation) FinishOperation(*op.operation);
  }
}

void SceneManager::UnloadAll() {
  ScenesState& s = State();
  s.pending.clear();
  const bool wasBusy = s.busy;
  s.busy = true;
  while (!s.loaded.empty()) UnloadNow(s.loaded.back().get());
  if (s.persistent) {
    s.persistent->DestroyAll();
    s.persistent.reset();
  }
  Lifecycle::ProcessDestroys();
  s.active = nullptr;
  s.pending.clear();  // loads asked for by OnDestroy hooks while everything goes
  s.busy = wasBusy;
}

void SceneManager::Reset() {
  UnloadAll();
  State().registered.clear();
  sceneLoaded.RemoveAllListeners();
  sceneUnloaded.RemoveAllListeners();
}

Scene& SceneForNewRootObject() {
  ScenesState& s = State();
  if (s.building) return *s.building;
  if (s.active) return *s.active;
  s.loaded.push_back(std::make_unique<Scene>("Untitled", -1));
  s.active = s.loaded.back().get();
  return *s.active;
}

}  // namespace zoomix
