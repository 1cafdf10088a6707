// Hook bookkeeping: build batches, Starts, per-frame calls, activation and deferred destruction.
#include "engine/core/Lifecycle.h"

#include <algorithm>
#include <memory>

#include "engine/core/ChangeCounters.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"

namespace zoomix {
namespace {

// One build: components whose creation step waits until the outermost scope of the build closes.
// A build opened while another is releasing (Instantiate from an Awake) is a batch of its own, so
// its Awakes run before that Instantiate returns.
struct Batch {
  int depth = 0;
  bool releasing = false;
  std::vector<ObjectRegistry::Id> held;
};

// The three per-frame hooks, in the order of Component's hook bits.
constexpr int kFrameHookCount = 3;
constexpr std::uint8_t HookBit(int index) { return static_cast<std::uint8_t>(1u << index); }

// A component of the object with the hook that is switched on (or not yet known to be dying).
bool HasHookSwitchedOn(const GameObject& o, std::uint8_t bits) {
  for (const auto& c : o.components()) {
    if ((c->runningFrameHooks() & bits) && c->enabled() && !c->IsDestroying()) return true;
  }
  return false;
}

// The objects that have components with one per-frame hook, in creation order. Objects that gain
// the hook wait in `pending` until the next pass of that hook starts, so a pass never sees its
// list change under it (a component added during a pass has not started and would be skipped).
struct HookList {
  std::vector<ObjectRegistry::Id> objects;
  std::vector<ObjectRegistry::Id> pending;
};

struct LifecycleState {
  std::vector<Batch> batches;
  std::vector<ObjectRegistry::Id> order;  // every object, creation order
  std::uint64_t nextCreationSequence = 0;
  HookList hooks[kFrameHookCount];
  std::vector<ObjectRegistry::Id> pendingStarts;
  std::vector<ObjectRegistry::Id> pendingDestroyObjects;
  std::vector<ObjectRegistry::Id> pendingDestroyComponents;
  int phaseDepth = 0;
  bool runningStarts = false;
  bool orderNeedsCompaction = false;
  bool hooksNeedCompaction = false;  // an object in a hook list went inactive or switched its hooks off
  // The hook pass under way (-1: none) and the creation sequence of the object it is visiting.
  int passHook = -1;
  std::uint64_t passSequence = 0;
};

LifecycleState& State() {
  static auto* state = new LifecycleState();  // never destroyed: scenes may be torn down at exit
  return *state;
}

template <class T>
T* Resolve(ObjectRegistry::Id id) {
  return static_cast<T*>(ObjectRegistry::Resolve(id));
}

void CollectTree(GameObject* object, std::vector<GameObject*>& out) {
  out.push_back(object);
  for (Transform* child : object->transform().children()) CollectTree(&child->gameObject(), out);
}

// The objects that change active-in-hierarchy with `object`: it and every descendant reached
// through children that are themselves active.
void CollectActiveTree(GameObject* object, std::vector<GameObject*>& out) {
  out.push_back(object);
  for (Transform* child : object->transform().children()) {
    if (child->gameObject().activeSelf()) CollectActiveTree(&child->gameObject(), out);
  }
}

}  // namespace

void Lifecycle::ReportException(ObjectRegistry::Id component, const char* hook, std::exception_ptr error) {
  std::string what = "unknown exception";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  const auto* c = Resolve<Component>(component);
  const std::string where = c ? "\"" + c->gameObject_->name() + "\"" : std::string("a destroyed object");
  Log::Write(LogType::Exception, std::string(hook) + " of " + where + " threw: " + what);
}

PhaseGuard::PhaseGuard() { ++State().phaseDepth; }
PhaseGuard::~PhaseGuard() { --State().phaseDepth; }
bool PhaseGuard::Active() { return State().phaseDepth > 0; }

void Lifecycle::BeginBuild() {
  auto& batches = State().batches;
  if (batches.empty() || batches.back().releasing) batches.push_back(Batch{});
  ++batches.back().depth;
}

void Lifecycle::EndBuild() {
  auto& s = State();
  if (s.batches.empty()) return;
  const std::size_t index = s.batches.size() - 1;
  if (--s.batches[index].depth > 0) return;
  s.batches[index].releasing = true;
  PhaseGuard guard;

  // Every Awake first (creation order), then every OnEnable. `batches` may grow while hooks run
  // (nested builds), so the batch is always reached by index.
  std::size_t i = 0;
  while (i < s.batches[index].held.size()) {
    Component* c = Resolve<Component>(s.batches[index].held[i++]);
    if (!c || c->awoken_ || c->destroying_ || !c->gameObject_->activeInHierarchy()) continue;
    c->awoken_ = true;
    Guarded(c, "Awake", [c] { c->Awake(); });
  }
  i = 0;
  while (i < s.batches[index].held.size()) {
    Component* c = Resolve<Component>(s.batches[index].held[i++]);
    if (!c || !c->awoken_ || c->destroying_ || c->onEnableCalled_ || !c->enabled_) continue;
    if (!c->gameObject_->activeInHierarchy()) continue;
    c->onEnableCalled_ = true;
    Guarded(c, "OnEnable", [c] { c->OnEnable(); });
    if (!c->started_) QueueStart(c);
  }
  s.batches.erase(s.batches.begin() + static_cast<std::ptrdiff_t>(index));
}

void Lifecycle::Hold(Component* component) {
  auto& batches = State().batches;
  if (!batches.empty() && !batches.back().releasing) {
    batches.back().held.push_back(component->id());
    return;
  }
  if (!component->gameObject_->activeInHierarchy()) return;  // wakes when first activated
  BeginBuild();
  State().batches.back().held.push_back(component->id());
  EndBuild();
}

void Lifecycle::RegisterObject(GameObject* object) {
  object->creationSequence_ = ++State().nextCreationSequence;
  State().order.push_back(object->id());
}

void Lifecycle::ListFrameHooks(GameObject* object) {
  auto& s = State();
  for (int k = 0; k < kFrameHookCount; ++k) {
    const std::uint8_t bit = HookBit(k);
    if (!(object->frameHooks_ & bit) || (object->hookListed_ & bit)) continue;
    object->hookListed_ |= bit;
    if (k == s.passHook && object->creationSequence_ > s.passSequence && object->activeInHierarchy()) {
      // Switched back on during this hook's pass, behind the object being visited: the pass
      // reaches it in creation order, as if it had never left the list.
      auto& objects = s.hooks[k].objects;
      auto at = objects.end();
      for (auto it = objects.begin(); it != objects.end(); ++it) {
        const auto* o = static_cast<const GameObject*>(ObjectRegistry::Resolve(*it));
        if (o && o->creationSequence_ > object->creationSequence_) {
          at = it;
          break;
        }
      }
      objects.insert(at, object->id());
      continue;
    }
    s.hooks[k].pending.push_back(object->id());
  }
}

namespace {

std::uint64_t SequenceOf(ObjectRegistry::Id id) {
  const auto* o = static_cast<const GameObject*>(ObjectRegistry::Resolve(id));
  return o ? o->creationSequence() : 0;
}

// Moves the waiting objects into the list, keeping creation order. New objects come last, so
// this is almost always an append.
void MergePending(HookList& list) {
  if (list.pending.empty()) return;
  std::vector<ObjectRegistry::Id> incoming = std::move(list.pending);
  list.pending.clear();
  std::erase_if(incoming, [](ObjectRegistry::Id id) {
    const auto* o = static_cast<const GameObject*>(ObjectRegistry::Resolve(id));
    // Inactive objects, and objects whose hooked components are off, leave at the next compaction
    // and join again when switched on.
    if (o && (!o->activeInHierarchy() || !HasHookSwitchedOn(*o, Component::kAllFrameHooks))) State().hooksNeedCompaction = true;
    return o == nullptr;
  });
  auto bySequence = [](ObjectRegistry::Id a, ObjectRegistry::Id b) { return SequenceOf(a) < SequenceOf(b); };
  std::sort(incoming.begin(), incoming.end(), bySequence);
  if (incoming.empty()) return;
  const bool appends = list.objects.empty() || (ObjectRegistry::Resolve(list.objects.back()) &&
                                                SequenceOf(list.objects.back()) < SequenceOf(incoming.front()));
  if (!appends) {
    // An older object gained the hook, or the last one is gone: drop the dead and merge.
    std::erase_if(list.objects, [](ObjectRegistry::Id id) { return ObjectRegistry::Resolve(id) == nullptr; });
    const std::size_t middle = list.objects.size();
    list.objects.insert(list.objects.end(), incoming.begin(), incoming.end());
    std::inplace_merge(list.objects.begin(), list.objects.begin() + static_cast<std::ptrdiff_t>(middle),
                       list.objects.end(), bySequence);
    return;
  }
  list.objects.insert(list.objects.end(), incoming.begin(), incoming.end());
}

}  // namespace

const std::vector<ObjectRegistry::Id>& Lifecycle::ObjectOrder() { return State().order; }

void Lifecycle::QueueStart(Component* component) { State().pendingStarts.push_back(component->id()); }

void Lifecycle::RunPendingStarts() {
  auto& s = State();
  if (s.runningStarts) return;
  s.runningStarts = true;
  PhaseGuard guard;
  // Starts may create objects whose Starts join the end of the list and run in this same pass.
  for (std::size_t i = 0; i < s.pendingStarts.size(); ++i) {
    Component* c = Resolve<Component>(s.pendingStarts[i]);
    if (!c || c->started_ || !c->awoken_ || c->destroying_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    Guarded(c, "Start", [c] { c->Start(); });
  }
  s.pendingStarts.clear();
  s.runningStarts = false;
}

void Lifecycle::CallEach(int hookIndex, void (Component::*hook)(), const char* name) {
  auto& s = State();
  HookList& list = s.hooks[hookIndex];
  MergePending(list);
  const std::uint8_t bit = HookBit(hookIndex);
  PhaseGuard guard;
  const int outerHook = s.passHook;
  const std::uint64_t outerSequence = s.passSequence;
  s.passHook = hookIndex;
  for (std::size_t i = 0; i < list.objects.size(); ++i) {
    const ObjectRegistry::Id id = list.objects[i];
    auto* object = Resolve<GameObject>(id);
    if (!object) continue;
    s.passSequence = object->creationSequence_;
    if (!(object->frameHooks_ & bit) || object->destroying_ || !object->activeInHierarchy()) continue;
    for (std::size_t k = 0; k < object->hooked_.size(); ++k) {
      Component* c = object->hooked_[k];
      if (!(c->runningFrameHooks() & bit) || c->destroying_ || !c->started_ || !c->enabled_) continue;
      Guarded(c, name, [c, hook] { (c->*hook)(); });
      // The hook may have unloaded the scene or switched the object off.
      if (Resolve<GameObject>(id) != object || !object->activeInHierarchy()) break;
    }
  }
  s.passHook = outerHook;
  s.passSequence = outerSequence;
}

void Lifecycle::CallFixedUpdate() { CallEach(0, &Component::FixedUpdate, "FixedUpdate"); }
void Lifecycle::CallUpdate() { CallEach(1, &Component::Update, "Update"); }
void Lifecycle::CallLateUpdate() { CallEach(2, &Component::LateUpdate, "LateUpdate"); }

std::vector<ObjectRegistry::Id> Lifecycle::AwokenComponents() {
  std::vector<ObjectRegistry::Id> out;
  for (const ObjectRegistry::Id id : State().order) {
    auto* object = Resolve<GameObject>(id);
    if (!object || object->destroying_) continue;
    for (const auto& c : object->components_) {
      if (c->awoken_ && !c->destroying_) out.push_back(c->id());
    }
  }
  return out;
}

void Lifecycle::OnBecameActive(GameObject* object) {
  std::vector<GameObject*> tree;
  CollectActiveTree(object, tree);
  for (GameObject* o : tree) {
    if (o->frameHooks_ & ~o->hookListed_) ListFrameHooks(o);
  }
  BeginBuild();
  auto& held = State().batches.back().held;
  for (GameObject* o : tree) {
    for (const auto& c : o->components_) held.push_back(c->id());
  }
  EndBuild();
}

void Lifecycle::OnBecameInactive(GameObject* object) {
  std::vector<GameObject*> tree;
  CollectActiveTree(object, tree);
  for (GameObject* o : tree) {
    if (o->hookListed_) State().hooksNeedCompaction = true;  // leaves its lists at the next compaction
  }
  std::vector<ObjectRegistry::Id> ids;
  for (GameObject* o : tree) {
    for (const auto& c : o->components_) ids.push_back(c->id());
  }
  // Routines end first: OnDisable may not be resumed into by a routine of the same tree.
  for (const ObjectRegistry::Id id : ids) {
    if (Component* c = Resolve<Component>(id)) RoutineScheduler::StopAllOf(c);
  }
  for (const ObjectRegistry::Id id : ids) {
    Component* c = Resolve<Component>(id);
    if (!c || !c->onEnableCalled_ || c->destroyHooksDone_) continue;
    if (c->gameObject_->activeInHierarchy()) continue;  // switched back on by an earlier OnDisable
    c->onEnableCalled_ = false;
    Guarded(c, "OnDisable", [c] { c->OnDisable(); });
  }
}

void Lifecycle::MarkTreeDestroying(GameObject* object) {
  object->transform().NoteStructureChange();
  std::vector<GameObject*> tree;
  CollectTree(object, tree);
  for (GameObject* o : tree) {
    o->destroying_ = true;
    for (const auto& c : o->components_) {
      c->destroying_ = true;
      RoutineScheduler::StopAllOf(c.get());
    }
  }
}

void Lifecycle::RequestDestroy(GameObject* object) {
  if (object->destroying_) return;
  MarkTreeDestroying(object);
  State().pendingDestroyObjects.push_back(object->id());
}

void Lifecycle::RequestDestroy(Component* component) {
  if (component->destroying_) return;
  if (component->gameObject_) {
    component->gameObject_->transform().NoteStructureChange();
  } else {
    ChangeCounters::StructureChanged();
  }
  component->destroying_ = true;
  RoutineScheduler::StopAllOf(component);
  State().pendingDestroyComponents.push_back(component->id());
}

void Lifecycle::DestroyTreesNow(const std::vector<GameObject*>& roots) {
  std::vector<ObjectRegistry::Id> objectIds;
  for (GameObject* root : roots) {
    MarkTreeDestroying(root);
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    for (GameObject* o : tree) objectIds.push_back(o->id());
  }
  std::vector<ObjectRegistry::Id> componentIds;
  for (const ObjectRegistry::Id id : objectIds) {
    if (auto* o = Resolve<GameObject>(id)) {
      for (const auto& c : o->components_) {
        if (!c->destroyHooksDone_) componentIds.push_back(c->id());
      }
    }
  }
  {
    PhaseGuard guard;
    for (const ObjectRegistry::Id id : componentIds) {
      Component* c = Resolve<Component>(id);
      if (!c || !c->onEnableCalled_) continue;
      c->onEnableCalled_ = false;
      Guarded(c, "OnDisable", [c] { c->OnDisable(); });
    }
    for (const ObjectRegistry::Id id : componentIds) {
      Component* c = Resolve<Component>(id);
      if (!c || c->destroyHooksDone_) continue;
      c->destroyHooksDone_ = true;
      if (c->awoken_) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
  }
  // Free. The tree is walked again: a hook may have added children to a dying parent.
  std::vector<Scene*> scenes;
  for (const ObjectRegistry::Id id : objectIds) {
    auto* o = Resolve<GameObject>(id);
    if (!o || o->pendingFree_) continue;
    if (std::find(roots.begin(), roots.end(), o) != roots.end()) o->transform_.DetachFromParent();
    std::vector<GameObject*> tree;
    CollectTree(o, tree);
    for (GameObject* t : tree) {
      t->pendingFree_ = true;
      if (std::find(scenes.begin(), scenes.end(), t->scene_) == scenes.end()) scenes.push_back(t->scene_);
    }
  }
  for (Scene* scene : scenes) {
    // Move the dying objects out first so their destructors never see a half-erased vector.
    std::vector<std::unique_ptr<GameObject>> dying;
    auto& objects = scene->objects_;
    for (auto& o : objects) {
      if (o->pendingFree_) dying.push_back(std::move(o));
    }
    std::erase_if(objects, [](const std::unique_ptr<GameObject>& o) { return o == nullptr; });
    while (!dying.empty()) dying.pop_back();  // children (created later) before their parents
  }
  State().orderNeedsCompaction = true;
}

void Lifecycle::ProcessDestroys() {
  auto& s = State();
  for (int pass = 0; pass < 16; ++pass) {
    if (s.pendingDestroyComponents.empty() && s.pendingDestroyObjects.empty()) break;
    const std::vector<ObjectRegistry::Id> components = std::move(s.pendingDestroyComponents);
    s.pendingDestroyComponents.clear();
    for (const ObjectRegistry::Id id : components) {
      Component* c = Resolve<Component>(id);
      if (!c) continue;
      GameObject* owner = c->gameObject_;
      if (owner->destroying_) continue;  // its object's removal handles it
      if (!c->destroyHooksDone_) {
        c->destroyHooksDone_ = true;
        if (c->onEnableCalled_) {
          c->onEnableCalled_ = false;
          Guarded(c, "OnDisable", [c] { c->OnDisable(); });
        }
        if (c->awoken_) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
      }
      RoutineScheduler::StopAllOf(c);
      if (Resolve<Component>(id) != c) continue;
      std::erase(owner->hooked_, c);
      auto& list = owner->components_;
      for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
          std::unique_ptr<Component> dying = std::move(*it);
          list.erase(it);
          break;
        }
      }
      // The object may have lost its last component with a per-frame hook: its list entries go
      // at the next compaction.
      const std::uint8_t before = owner->frameHooks_;
      owner->RecomputeFrameHooks();
      if (owner->frameHooks_ != before) s.orderNeedsCompaction = true;
    }
    const std::vector<ObjectRegistry::Id> objects = std::move(s.pendingDestroyObjects);
    s.pendingDestroyObjects.clear();
    std::vector<GameObject*> roots;
    for (const ObjectRegistry::Id id : objects) {
      auto* o = Resolve<GameObject>(id);
      if (o && !o->pendingFree_) roots.push_back(o);
    }
    if (!roots.empty()) DestroyTreesNow(roots);
  }
  if (!s.pendingDestroyComponents.empty() || !s.pendingDestroyObjects.empty()) {
    Log::Warning("Destruction hooks keep destroying objects; the rest waits for the next frame");
  }
  CompactOrder();
}

void Lifecycle::DestroySceneObjects(Scene& scene) {
  for (int pass = 0; pass < 16 && !scene.objects_.empty(); ++pass) {
    std::vector<GameObject*> roots = scene.GetRootGameObjects();
    if (roots.empty()) break;
    DestroyTreesNow(roots);
  }
  if (!scene.objects_.empty()) {
    Log::Warning("Scene \"" + scene.name_ + "\": objects created while it was unloading were dropped");
    for (auto& o : scene.objects_) o->pendingFree_ = true;
    std::vector<std::unique_ptr<GameObject>> dying = std::move(scene.objects_);
    scene.objects_.clear();
    for (auto& o : dying) o->transform_.parent_ = nullptr;
    ChangeCounters::StructureChanged();
    while (!dying.empty()) dying.pop_back();
  }
  State().orderNeedsCompaction = true;
  CompactOrder();
}

void Lifecycle::MoveTree(GameObject* root, Scene& to) {
  std::vector<GameObject*> tree;
  CollectTree(root, tree);
  for (GameObject* o : tree) {
    Scene* from = o->scene_;
    if (from == &to) continue;
    auto& objects = from->objects_;
    for (auto it = objects.begin(); it != objects.end(); ++it) {
      if (it->get() == o) {
        to.objects_.push_back(std::move(*it));
        objects.erase(it);
        break;
      }
    }
    o->scene_ = &to;
  }
}

void Lifecycle::OnHookedComponentSwitched(Component* component, bool on) {
  GameObject* object = component->gameObject_;
  if (!object || !component->frameHooks_) return;
  if (!on) {
    State().hooksNeedCompaction = true;
  } else if (object->activeInHierarchy() && (object->frameHooks_ & ~object->hookListed_)) {
    ListFrameHooks(object);
  }
}

void Lifecycle::CompactOrder() {
  auto& s = State();
  if (!(s.orderNeedsCompaction || s.hooksNeedCompaction) || s.phaseDepth > 0) return;
  if (s.orderNeedsCompaction) {
    std::erase_if(s.order, [](ObjectRegistry::Id id) { return ObjectRegistry::Resolve(id) == nullptr; });
  }
  for (int k = 0; k < kFrameHookCount; ++k) {
    const std::uint8_t bit = HookBit(k);
    std::erase_if(s.hooks[k].objects, [bit](ObjectRegistry::Id id) {
      auto* o = Resolve<GameObject>(id);
      if (!o) return true;
      if ((o->frameHooks_ & bit) && o->activeInHierarchy() && HasHookSwitchedOn(*o, bit)) return false;
      o->hookListed_ = static_cast<std::uint8_t>(o->hookListed_ & ~bit);
      return true;
    });
  }
  s.orderNeedsCompaction = false;
  s.hooksNeedCompaction = false;
}

void Lifecycle::Reset() {
  auto& s = State();
  s.pendingStarts.clear();
  s.pendingDestroyComponents.clear();
  s.pendingDestroyObjects.clear();
  s.batches.clear();
  s.orderNeedsCompaction = true;
  CompactOrder();
}

}  // namespace zoomix
