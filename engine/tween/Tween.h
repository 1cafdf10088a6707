// Tween: a handle to one running tween, built fluently and safe to keep after the tween has ended
// (every call on an ended tween does nothing; IsActive says false).
//
//   Tween t = Tweens::Move(transform, {0, -5, 0}, 0.4f).SetEase(Ease::OutBounce).SetDelay(0.2f)
//                 .OnComplete([this] { Land(); });
//   t.Kill();      // stops where it is; OnComplete does not run (OnKill does)
//   t.Complete();  // jumps to the end and runs OnComplete, once
//
// OnKill hears every end that is not a completion: Kill, Kill(target), and the death of the object
// the tween is linked to (a transform tween is linked to its object). Start values are read when the
// delay has passed. Defaults: ease OutQuad, no delay, one play.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenState.h"

namespace zoomix {

class Object;

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::uint64_t id) : id_(id) {}

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // loops = plays in all (-1 = forever).
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // The end value given is an offset from the start value.
  Tween& SetRelative(bool relative = true);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnKill(std::function<void()> fn);
  Tween& SetId(std::string id);
  Tween& SetTarget(const void* target);
  // The tween dies with `object` (its OnKill runs); tweens made for a transform or a graphic are
  // linked to it already.
  Tween& SetLink(Object* object);

  void Kill();
  void Complete();
  bool IsActive() const;
  float Duration() const;  // one play, without the delay
  std::uint64_t id() const { return id_; }
  explicit operator bool() const { return IsActive(); }

 protected:
  TweenState* State() const;  // nullptr once ended

 private:
  std::uint64_t id_ = 0;
};

}  // namespace zoomix
