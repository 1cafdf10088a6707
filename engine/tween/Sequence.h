// Sequence: tweens and callbacks on one timeline. Append puts a tween after everything so far, Join
// runs it with the last appended one, Insert at a given time; a tween's start values are read when
// the sequence reaches it, so each step starts where the previous one ended. The sequence plays once
// (SetLoops is ignored) on a linear clock; its delay, callbacks and the three verbs work like any
// tween's. A nested tween belongs to its sequence: Kill or Complete on it acts on the whole sequence,
// and Tweens::Kill(target) reaches a sequence that holds a tween of the target. Only tweens that have
// not started yet can be put in a sequence.
//
//   Sequence s = Tweens::NewSequence();
//   s.Append(Tweens::ScaleXY(t, {1.2f, 0.8f}, 0.2f)).Append(Tweens::ScaleXY(t, {1, 1}, 0.2f));
#pragma once
#include <functional>

#include "engine/tween/Tween.h"

namespace zoomix {

class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::uint64_t id) : Tween(id) {}

  Sequence& Append(Tween tween);
  Sequence& Join(Tween tween);
  Sequence& Insert(float atSeconds, Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atSeconds, std::function<void()> fn);
};

}  // namespace zoomix
