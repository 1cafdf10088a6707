// GameObject: a named node of a Scene with a Transform, an active flag, a layer (0..31) and
// components. Create objects with GameObject::Create or Instantiate; remove them with Destroy, which
// takes effect at the end of the frame (children go with their parent).
//
// Destruction order: at the end of the frame every component of the destroyed tree gets OnDisable
// (parent first, then children, each object's components in order), then every component gets
// OnDestroy in the same parent-first order; then the memory is freed. Handles read as none from the
// Destroy call on, and the tree's routines end at that call. Destroying twice is harmless.
// Objects are visited each frame in creation order.
#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ChangeCounters.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace zoomix {

class Scene;

namespace detail {
// A component type keeps the base's empty hook when naming the hook on the type gives Component's
// own member. An override that cannot be named from here (private) counts as an override.
template <class T>
concept KeepsBaseFixedUpdate = std::same_as<decltype(&T::FixedUpdate), void (Component::*)()>;
template <class T>
concept KeepsBaseUpdate = std::same_as<decltype(&T::Update), void (Component::*)()>;
template <class T>
concept KeepsBaseLateUpdate = std::same_as<decltype(&T::LateUpdate), void (Component::*)()>;

template <class T>
constexpr std::uint8_t FrameHooksOf() {
  std::uint8_t hooks = 0;
  if constexpr (!KeepsBaseFixedUpdate<T>) hooks |= Component::kHookFixedUpdate;
  if constexpr (!KeepsBaseUpdate<T>) hooks |= Component::kHookUpdate;
  if constexpr (!KeepsBaseLateUpdate<T>) hooks |= Component::kHookLateUpdate;
  return hooks;
}
}  // namespace detail

class GameObject : public Object {
 public:
  // Creates an object in the parent's scene, or in the active scene when parent is null.
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  // First active object with that name in any loaded scene, or nullptr.
  static GameObject* Find(std::string_view name);

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  // A new tag counts as a structure change (what finds objects by tag may keep its answer).
  void SetTag(std::string t);

  bool activeSelf() const { return activeSelf_; }
  // Remembered until the structure change counter moves (activation and parenting move it), as
  // routines, animators and hook passes ask it of every object every frame.
  bool activeInHierarchy() const {
    const std::uint64_t now = ChangeCounters::structure();
    if (activeCheckedAt_ != now) {
      activeInHierarchy_ = ComputeActiveInHierarchy();
      activeCheckedAt_ = now;
    }
    return activeInHierarchy_;
  }
  // Activating runs the creation step of components that never had it (and of the children that
  // become active with it), then OnEnable; Start follows before their first Update. Deactivating
  // runs OnDisable and ends every routine of the object and of its children.
  void SetActive(bool active);

  int layer() const { return layer_; }
  // A layer change shows or hides the object to cameras: it counts as a change of the object tree.
  void SetLayer(int layer);
  void SetLayerRecursively(int layer);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }

  // Adds a component. Outside a scene build or Instantiate its Awake (and OnEnable) run at once if the
  // object is active; inside one they run when the build ends, after all components exist.
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c), detail::FrameHooksOf<T>());
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->IsDestroying()) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (c->IsDestroying()) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  // This object or the nearest ancestor that has a T.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    }
    return nullptr;
  }
  // Depth-first, this object first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* c = GetComponent<T>()) return c;
    for (Transform* child : transform_.children()) {
      if (T* c = child->gameObject().GetComponentInChildren<T>(includeInactive)) return c;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Rank in the creation order (larger is younger); per-frame hooks visit objects by it.
  std::uint64_t creationSequence() const { return creationSequence_; }

 private:
  bool ComputeActiveInHierarchy() const;
  friend class Scene;
  friend class Transform;
  friend class Lifecycle;
  friend void Destroy(Component*);
  GameObject(std::string name, Scene& scene);
  void AttachComponent(std::unique_ptr<Component> c, std::uint8_t frameHooks);
  // The OR of the components' per-frame hooks, after one was removed.
  void RecomputeFrameHooks();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* c : GetComponents<T>()) out.push_back(c);
    for (Transform* child : transform_.children()) child->gameObject().CollectInChildren<T>(out, includeInactive);
  }

  std::string name_;
  std::string tag_;
  Scene* scene_ = nullptr;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  // The components whose type has a per-frame hook, in the order of components_: the frame passes
  // visit these instead of every component.
  std::vector<Component*> hooked_;
  bool activeSelf_ = true;
  mutable bool activeInHierarchy_ = false;
  mutable std::uint64_t activeCheckedAt_ = ~std::uint64_t{0};  // structure count it was computed at
  int layer_ = 0;
  bool pendingFree_ = false;  // hooks ran; freed by the scene at the end of the destruction pass
  std::uint64_t creationSequence_ = 0;  // position in the creation order every frame pass follows
  std::uint8_t frameHooks_ = 0;         // per-frame hooks of any of its components
  std::uint8_t hookListed_ = 0;         // per-frame hook lists of the Lifecycle that hold it
};

// Deferred removal: the object (with its children) or the component is gone at the end of the frame;
// handles read as none from this call on. OnDisable and OnDestroy run at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Keeps a root object (and its children) alive across replacing scene loads by moving it to the
// persistent scene. A child object is left where it is (with a warning): make its root persistent.
void DontDestroyOnLoad(GameObject* object);

// A template (prefab): a function that builds an object tree under a parent and returns its root.
using Template = std::function<GameObject*(Transform* parent)>;
// Builds the template as one unit: every Awake of the new tree runs after the whole tree exists. Called
// from a scene builder, the Awakes wait for the builder to return; called from a hook during play
// (Awake, Start, Update, a routine), they run before Instantiate returns.
GameObject* Instantiate(const Template& objectTemplate, Transform* parent = nullptr);

}  // namespace zoomix
