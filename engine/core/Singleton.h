// Singleton<T>: the `static T* Instance()` of a manager component. Call ClaimInstance() first thing
// in Awake; when another instance already exists it removes this one (the component, or its whole
// object) and returns false, so the duplicate runs none of its other hooks. The instance is released
// when the component is destroyed.
//
//   class PlayerManager : public Component, public Singleton<PlayerManager> {
//     void Awake() override { if (!ClaimInstance()) return; ... }
//     void OnDestroy() override { ReleaseInstance(); ... }
//   };
#pragma once
#include "engine/core/GameObject.h"

namespace zoomix {

enum class DuplicateRemoval { Component, GameObject };

template <class T>
class Singleton {
 public:
  static T* Instance() { return instance_; }

 protected:
  bool ClaimInstance(DuplicateRemoval removal = DuplicateRemoval::GameObject) {
    T* self = static_cast<T*>(this);
    if (instance_ && instance_ != self) {
      if (removal == DuplicateRemoval::GameObject) {
        Destroy(&self->gameObject());
      } else {
        Destroy(static_cast<Component*>(self));
      }
      return false;
    }
    instance_ = self;
    return true;
  }
  void ReleaseInstance() {
    if (instance_ == static_cast<T*>(this)) instance_ = nullptr;
  }

 private:
  static inline T* instance_ = nullptr;
};

}  // namespace zoomix
