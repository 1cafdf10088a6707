// Singleton<T>: the `static T* Instance()` of a manager component. Call ClaimInstance() first thing
// in Awake; when another instance already exists it removes this one (the component, or its whole
// object) and returns false, so the duplicate runs none of its other hooks (no OnEnable, Start or
// Update; its OnDestroy does run, and its ReleaseInstance leaves the first instance in place).
//
//   class PlayerManager : public Component, public Singleton<PlayerManager> {
//     void Awake() override { if (!ClaimInstance()) return; ... }
//     void OnDestroy() override { ReleaseInstance(); ... }
//   };
//
// Instance() is checked against the object registry: once the instance's memory is freed it reads as
// nullptr even if ReleaseInstance was never called. It stays readable while its object is being
// destroyed (other components' OnDestroy may still save through it). An instance whose object is
// being destroyed does not block a new one from claiming.
#pragma once
#include "engine/core/GameObject.h"

namespace zoomix {

enum class DuplicateRemoval { Component, GameObject };

template <class T>
class Singleton {
 public:
  static T* Instance() { return ObjectRegistry::Resolve(instanceId_) ? instance_ : nullptr; }

 protected:
  bool ClaimInstance(DuplicateRemoval removal = DuplicateRemoval::GameObject) {
    T* self = static_cast<T*>(this);
    T* current = Instance();
    if (current && current != self && !current->IsDestroying()) {
      if (removal == DuplicateRemoval::GameObject) {
        Destroy(&self->gameObject());
      } else {
        Destroy(static_cast<Component*>(self));
      }
      return false;
    }
    instance_ = self;
    instanceId_ = self->id();
    return true;
  }
  void ReleaseInstance() {
    if (Instance() == static_cast<T*>(this)) {
      instance_ = nullptr;
      instanceId_ = {};
    }
  }

 private:
  static inline T* instance_ = nullptr;
  static inline ObjectRegistry::Id instanceId_{};
};

}  // namespace zoomix
