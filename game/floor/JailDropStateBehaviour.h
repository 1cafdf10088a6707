// JailDropStateBehaviour: the hook on the "drop" state of a jail's animation. Entering the state it
// remembers the jail's local position and lifts the jail above the view; while the state plays it
// brings the jail down with a bounce; leaving the state puts the jail back where it was and ends
// the jail's drop (Jail::isDropping).
#pragma once
#include "engine/anim/StateBehaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace zoomix {

class Jail;
class Transform;

class JailDropStateBehaviour : public StateBehaviour {
 public:
  static constexpr float kLiftedY = 18.48251f;

  JailDropStateBehaviour(Transform* jailTransform, Jail* jailComponent);

  Vector3 origPos{};
  Transform* transform = nullptr;
  Handle<Jail> jail;

  void OnStateEnter(Animator& animator) override;
  void OnStateUpdate(Animator& animator) override;
  void OnStateExit(Animator& animator) override;
};

}  // namespace zoomix
