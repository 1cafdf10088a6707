// Component: behaviour attached to a GameObject. Override the hooks you need; the engine calls them
// in this order: Awake (creation), OnEnable, Start (before the first Update), then every frame
// FixedUpdate (per fixed step), Update, LateUpdate; OnDisable, OnDestroy at the end. The app hooks
// reach every live component. Routines started here end when the object is deactivated or destroyed.
#pragma once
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

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;  // OnEnable ran and no OnDisable since
};

}  // namespace zoomix
