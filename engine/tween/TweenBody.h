// TweenBody: what one tween changes. The tween runner owns the timing (delay, loops, ease, callbacks)
// and asks its body to read its start values once (Begin, when the delay has passed, so tweens chained
// one after another start where the previous one ended) and to show linear progress t of the current
// play (Apply). ValueBody<V> is the common body: a value read and written through a getter and setter.
#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace zoomix {

class TweenBody {
 public:
  virtual ~TweenBody() = default;
  virtual void Begin() {}
  // t: linear progress 0..1 of the current play (already reversed on a yoyo's way back);
  // cycle: how many whole plays an incremental loop has added so far (0 otherwise).
  virtual void Apply(float t, Ease ease, int cycle) = 0;
  // Value bodies treat their end value as an offset from the start value.
  virtual void SetRelative(bool /*relative*/) {}
  // False once an object the body writes to is gone (bodies with nested tweens ask them).
  virtual bool LinksAlive() const { return true; }
  // The targets a Kill(target) or Complete(target) reaches through this body (nested tweens).
  virtual void CollectTargets(std::vector<const void*>& /*out*/) const {}
  // The tween was killed: nested tweens that have not ended are killed with it.
  virtual void Killed(bool /*report*/) {}
};

// Arithmetic the value bodies need, for each value type a tween can drive.
inline float TweenLerp(float a, float b, float f) { return a + (b - a) * f; }
inline Vector2 TweenLerp(Vector2 a, Vector2 b, float f) { return a + (b - a) * f; }
inline Vector3 TweenLerp(Vector3 a, Vector3 b, float f) { return a + (b - a) * f; }
inline Color TweenLerp(Color a, Color b, float f) {
  return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}
inline float TweenAdd(float a, float b) { return a + b; }
inline Vector2 TweenAdd(Vector2 a, Vector2 b) { return a + b; }
inline Vector3 TweenAdd(Vector3 a, Vector3 b) { return a + b; }
inline Color TweenAdd(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

template <class V>
class ValueBody : public TweenBody {
 public:
  ValueBody(std::function<V()> getter, std::function<void(V)> setter, V to)
      : getter_(std::move(getter)), setter_(std::move(setter)), to_(to), endArg_(to) {}

  void Begin() override {
    from_ = getter_();
    to_ = relative_ ? TweenAdd(from_, endArg_) : endArg_;
  }
  void Apply(float t, Ease ease, int cycle) override {
    // Incremental loops go on from where the previous play ended: progress cycle + eased t.
    setter_(TweenLerp(from_, to_, static_cast<float>(cycle) + EaseValue(ease, t)));
  }
  void SetRelative(bool relative) override { relative_ = relative; }

 private:
  std::function<V()> getter_;
  std::function<void(V)> setter_;
  V from_{};
  V to_{};
  V endArg_{};
  bool relative_ = false;
};

}  // namespace zoomix
