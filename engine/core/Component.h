// Component: behaviour attached to a GameObject. Override the hooks you need; the engine calls them
// in this order: Awake (creation), OnEnable, Start (before the first Update), then every frame
// FixedUpdate (per fixed step), Update, LateUpdate; OnDisable, OnDestroy at the end. The app hooks
// reach every live component that had its Awake. Routines started here end when the object is
// deactivated or destroyed (or the component destroyed); disabling only the component does not end them.
//
// Details users rely on:
// - Awake runs once, when the object is first active in the hierarchy (even if the component itself is
//   disabled). Within one build (a scene builder, Instantiate, an activation) every Awake runs first,
//   in creation order, then every OnEnable.
// - Start runs once, before the component's first FixedUpdate/Update, and only while it is enabled and
//   its object active. A component made during Update starts at the beginning of the next frame.
// - OnDestroy runs only for components that had their Awake; OnDisable only if OnEnable ran last.
#pragma once
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace zoomix {

class GameObject;
class Transform;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;

  // The component's own switch. Hooks other than Awake and OnDestroy run only while it is enabled
  // and its object is active in the hierarchy.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  // Starts a routine; it runs at once up to its first wait. The handle stops it.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  // The per-frame hooks (FixedUpdate, Update, LateUpdate) the component's type overrides, found from
  // its type when it is added, so the frame passes visit only components with something to do.
  static constexpr std::uint8_t kHookFixedUpdate = 1u << 0;
  static constexpr std::uint8_t kHookUpdate = 1u << 1;
  static constexpr std::uint8_t kHookLateUpdate = 1u << 2;
  static constexpr std::uint8_t kAllFrameHooks = kHookFixedUpdate | kHookUpdate | kHookLateUpdate;
  std::uint8_t frameHooks() const { return frameHooks_; }
  // The per-frame hooks that run now: frameHooks() less a paused Update.
  std::uint8_t runningFrameHooks() const { return static_cast<std::uint8_t>(frameHooks_ & ~pausedHooks_); }

  // Engine base classes that per-frame passes look for mark their components, so a pass tells
  // them apart by a flag instead of a dynamic_cast per component per frame.
  enum class Kind : std::uint8_t { Plain, Ui };
  Kind kind() const { return kind_; }

 protected:
  // Takes the component out of the Update pass until ResumeUpdate, without OnDisable and with its
  // routines running on: for a component whose Update has nothing to do until something it hears
  // of arrives (a new value to count to). Resumed during the pass, it is still reached in that pass
  // when it stands behind the object being visited, as a component switched on would be; so a
  // paused Update runs in exactly the frames where an Update that returned at once would have
  // found work.
  void PauseUpdate();
  void ResumeUpdate();

  void SetKind(Kind kind) { kind_ = kind; }
  // Counts a UI change that can size or place a box, stamped on this object's tree
  // (Transform::NoteUiLayoutChange); only counted while the component has no object yet.
  void NoteUiLayoutChange();

 private:
  friend class GameObject;
  friend class Scene;
  friend class Lifecycle;
  friend class RoutineScheduler;
  GameObject* gameObject_ = nullptr;
  int routineCount_ = 0;  // running routines owned by this component (lets stops skip the search)
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;  // OnEnable ran and no OnDisable since
  bool destroyHooksDone_ = false;  // OnDisable/OnDestroy of the removal already ran
  std::uint8_t frameHooks_ = kAllFrameHooks;  // until AddComponent tells otherwise
  std::uint8_t pausedHooks_ = 0;              // kHookUpdate while PauseUpdate holds
  Kind kind_ = Kind::Plain;
};

}  // namespace zoomix
