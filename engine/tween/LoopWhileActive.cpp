/*
 * Runs a looping tween while the component is active: Begin saves the local position, angles and
 * scale before the maker starts the loop, and End kills it and restores them.
 */
#include "engine/tween/LoopWhileActive.h"

#include <utility>

#include "engine/core/Transform.h"

namespace zoomix {

void LoopWhileActive::SetLoop(Maker make) {
  End();
  make_ = std::move(make);
  if (isActiveAndEnabled()) Begin();
}

void LoopWhileActive::OnEnable() { Begin(); }
void LoopWhileActive::OnDisable() { End(); }
void LoopWhileActive::OnDestroy() { End(); }

void LoopWhileActive::Begin() {
  if (!make_ || loop_.IsActive()) return;
  Transform& t = transform();
  position_ = t.localPosition();
  euler_ = t.localEulerAngles();
  scale_ = t.localScale();
  saved_ = true;
  loop_ = make_(t);
}

void LoopWhileActive::End() {
  if (loop_.IsActive()) loop_.Kill();
  loop_ = Tween{};
  // End can run twice, on disable and then destroy; the flag makes the second restore nothing.
  if (!saved_) return;
  saved_ = false;
  Transform& t = transform();
  t.SetLocalPosition(position_);
  t.SetLocalEulerAngles(euler_);
  t.SetLocalScale(scale_);
}

}  // namespace zoomix
