// GameObject: creation, activation, components, destruction requests, persistence, templates.
#include "engine/core/GameObject.h"

#include "engine/core/ChangeCounters.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"

namespace zoomix {

GameObject::GameObject(std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() {
  // Components go in reverse order of addition, like members of a class.
  hooked_.clear();
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Scene& scene = parent ? parent->gameObject().scene() : SceneForNewRootObject();
  // The constructor is private, so std::make_unique cannot reach it.
  auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
  GameObject* raw = object.get();
  scene.objects_.push_back(std::move(object));
  Lifecycle::RegisterObject(raw);
  if (parent) raw->transform_.SetParent(parent, false);
  return raw;
}

// Walks the creation order, so the oldest active object wins when several share the name. Ids of
// freed objects can stay in that list until it is compacted; they resolve to nullptr.
GameObject* GameObject::Find(std::string_view name) {
  for (const ObjectRegistry::Id id : Lifecycle::ObjectOrder()) {
    auto* o = static_cast<GameObject*>(ObjectRegistry::Resolve(id));
    if (o && !o->destroying_ && o->name_ == name && o->activeInHierarchy()) return o;
  }
  return nullptr;
}

bool GameObject::ComputeActiveInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (!t->gameObject().activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  ChangeCounters::StructureChanged();
  // Must be read before the flag flips. activeInHierarchy() caches its answer per structure count,
  // so the count has to move again after the flip, or nowActive would just repeat this value.
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  ChangeCounters::ActivationChanged();
  transform_.NoteStructureChange();
  const bool nowActive = activeInHierarchy();
  // Under an inactive parent both values are false, so only the flag changes and no hooks run.
  if (!wasActive && nowActive) Lifecycle::OnBecameActive(this);
  if (wasActive && !nowActive) Lifecycle::OnBecameInactive(this);
}

void GameObject::SetTag(std::string t) {
  if (t == tag_) return;
  tag_ = std::move(t);
  transform_.NoteStructureChange();
}

void GameObject::SetLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  transform_.NoteStructureChange();
}

void GameObject::SetLayerRecursively(int layer) {
  // The early return in SetLayer ends only that call: children are still visited when this object
  // already has the layer.
  SetLayer(layer);
  for (Transform* child : transform_.children()) child->gameObject().SetLayerRecursively(layer);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c, std::uint8_t frameHooks) {
  Component* raw = c.get();
  transform_.NoteStructureChange();
  raw->gameObject_ = this;
  raw->frameHooks_ = frameHooks;
  if (destroying_) raw->destroying_ = true;  // a dying object takes no new life
  components_.push_back(std::move(c));
  if (frameHooks) hooked_.push_back(raw);
  // Only a hook bit new to the object needs listing: with Update (2) present, adding LateUpdate
  // (4) gives 6 and lists it, while a second Update component leaves 2 and does not.
  if ((frameHooks_ | frameHooks) != frameHooks_) {
    frameHooks_ |= frameHooks;
    Lifecycle::ListFrameHooks(this);
  }
  // Comes last because it may run Awake and OnEnable at once, and those need the owner set and the
  // component findable through GetComponent.
  Lifecycle::Hold(raw);
}

// AttachComponent only ever adds bits, so a removed component's bits go away by rebuilding the OR.
// hookListed_ is left alone; Lifecycle::CompactOrder clears it when it drops the list entry.
void GameObject::RecomputeFrameHooks() {
  std::uint8_t hooks = 0;
  for (const auto& c : components_) hooks |= c->frameHooks_;
  frameHooks_ = hooks;
}

void Destroy(GameObject* object) {
  if (object) Lifecycle::RequestDestroy(object);
}

void Destroy(Component* component) {
  if (component) Lifecycle::RequestDestroy(component);
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object || object->IsDestroying()) return;
  if (object->transform().parent()) {
    Log::Warning("DontDestroyOnLoad(\"" + object->name() + "\") ignored: only a root object can be persistent");
    return;
  }
  Scene& persistent = SceneManager::PersistentScene();
  if (&object->scene() == &persistent) return;
  Lifecycle::MoveTree(object, persistent);
}

GameObject* Instantiate(const Template& objectTemplate, Transform* parent) {
  if (!objectTemplate) {
    Log::Error("Instantiate: empty template");
    return nullptr;
  }
  // Stays open past the SetParent below, so held Awakes already see the final parent.
  BuildScope scope;
  GameObject* root = objectTemplate(parent);
  if (root && parent && root->transform().parent() != parent) root->transform().SetParent(parent, false);
  return root;
}

}  // namespace zoomix
