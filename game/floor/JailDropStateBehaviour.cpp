/*
 * Lowers the jail from kLiftedY to the height saved on entry, so update and exit rely on
 * OnStateEnter having run first.
 */
#include "game/floor/JailDropStateBehaviour.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "game/floor/Jail.h"

namespace zoomix {

JailDropStateBehaviour::JailDropStateBehaviour(Transform* jailTransform, Jail* jailComponent)
    : transform(jailTransform), jail(jailComponent) {}

void JailDropStateBehaviour::OnStateEnter(Animator&) {
  if (!transform) return;
  origPos = transform->localPosition();
  transform->SetLocalPosition(Vector3(origPos.x, kLiftedY, 0.0f));
}

void JailDropStateBehaviour::OnStateUpdate(Animator& animator) {
  if (!transform) return;
  const float t = std::clamp(animator.normalizedTime(), 0.0f, 1.0f);
  // Ease 0 gives kLiftedY and ease 1 gives origPos.y; the clamp holds the jail at its end height
  // once the state's time passes 1.
  const float y = kLiftedY + (origPos.y - kLiftedY) * EaseValue(Ease::OutBounce, t);
  transform->SetLocalPosition(Vector3(origPos.x, y, 0.0f));
}

void JailDropStateBehaviour::OnStateExit(Animator&) {
  // Also restores z, which the steps above set to 0.
  if (transform) transform->SetLocalPosition(origPos);
  if (Jail* j = jail.Get()) j->isDropping = false;
}

}  // namespace zoomix
