// Internal to engine/core: the bookkeeping behind component hooks. Build batches (held creation
// steps), pending Starts, the per-frame hook calls in creation order, activation and deactivation of
// trees, and deferred destruction. Game code never includes this; it uses GameObject and Component.
#pragma once
#include <cstddef>
#include <exception>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace zoomix {

class Component;
class GameObject;
class Scene;
class Lifecycle {
 public:
  // Runs one hook of a component. An exception escaping game code is logged with the hook and the
  // object's name and the frame goes on, as a hook that fails must not take the whole game down.
  template <class F>
  static void Guarded(Component* component, const char* hook, F&& call) {
    const ObjectRegistry::Id id = component->id();
    try {
      call();
    } catch (...) {
      ReportException(id, hook, std::current_exception());
    }
  }
  static void ReportException(ObjectRegistry::Id component, const char* hook, std::exception_ptr error);

  // Build scopes (BuildScope, Instantiate, scene builders, activations).
  static void BeginBuild();
  static void EndBuild();
  // A component whose creation step may be due (just added, or its object just became active).
  static void Hold(Component* component);

  // Objects in creation order (the order every per-frame hook follows).
  static void RegisterObject(GameObject* object);
  static const std::vector<ObjectRegistry::Id>& ObjectOrder();
  // The object has per-frame hooks it had not before: it joins the lists of those hooks (at the
  // start of the next pass of each, in creation order).
  static void ListFrameHooks(GameObject* object);

  static void QueueStart(Component* component);
  static void RunPendingStarts();
  static void CallFixedUpdate();
  static void CallUpdate();
  static void CallLateUpdate();
  // Every live component that had its Awake, in creation order (app notifications).
  static std::vector<ObjectRegistry::Id> AwokenComponents();

  // Active-in-hierarchy changes of a tree rooted at `object`.
  static void OnBecameActive(GameObject* object);
  static void OnBecameInactive(GameObject* object);
  // A component with per-frame hooks was switched on or off: an object whose hooked components are
  // all off leaves the hook lists at the next compaction, and joins again when one is back on.
  static void OnHookedComponentSwitched(Component* component, bool on);

  static void RequestDestroy(GameObject* object);
  static void RequestDestroy(Component* component);
  // The end-of-frame pass: runs the hooks of everything destroyed and frees it.
  static void ProcessDestroys();
  // Destroys every object of the scene at once (unloads).
  static void DestroySceneObjects(Scene& scene);
  // Moves the tree rooted at `root` into another scene's ownership.
  static void MoveTree(GameObject* root, Scene& to);

  static void Reset();

 private:
  static void CallEach(int hookIndex, void (Component::*hook)(), const char* name);
  static void DestroyTreesNow(const std::vector<GameObject*>& roots);
  static void MarkTreeDestroying(GameObject* object);
  static void CompactOrder();
};

// Keeps the per-frame hook loops from compacting the object list under their feet.
class PhaseGuard {
 public:
  PhaseGuard();
  ~PhaseGuard();
  PhaseGuard(const PhaseGuard&) = delete;
  PhaseGuard& operator=(const PhaseGuard&) = delete;
  static bool Active();
};

}  // namespace zoomix
