/*
 * Keeps the steps of a timeline and drives them from the sequence's progress. The add methods
 * extend the length, and Apply turns progress into seconds and hands each step its own local time.
 */
#include "engine/tween/SequenceBody.h"

#include <algorithm>
#include <utility>

namespace zoomix {

void SequenceBody::AddTween(float at, std::unique_ptr<TweenState> tween) {
  // A nested tween that loops forever counts as one play on the timeline.
  const int plays = std::max(1, tween->loops);
  // Delay, duration and loops are read now, so they must be set before nesting. At 0.5 with delay
  // 0.1 and two plays of 0.4, the end is 1.4.
  const float end = at + tween->delay + tween->duration * static_cast<float>(plays);
  Step step;
  step.at = at;
  step.tween = std::move(tween);
  steps_.push_back(std::move(step));
  lastStart_ = at;
  appendTime_ = std::max(appendTime_, end);
  duration_ = std::max(duration_, end);
}

void SequenceBody::AddCallback(float at, std::function<void()> fn) {
  Step step;
  step.at = at;
  step.callback = std::move(fn);
  steps_.push_back(std::move(step));
  // The append time stays put: a callback at 3 s lengthens the sequence, but the next Append
  // ignores it.
  duration_ = std::max(duration_, at);
}

void SequenceBody::AddInterval(float seconds) {
  appendTime_ += std::max(0.0f, seconds);
  duration_ = std::max(duration_, appendTime_);
}

void SequenceBody::Apply(float t, Ease /*ease*/, int /*cycle*/) {
  const float local = t * duration_;
  // At the end every step is finished in order, even if a long frame skipped it or rounding left
  // local just short of its start.
  const bool atEnd = t >= 1.0f;
  // Index loop: a callback may not add steps (the sequence has begun), but stays clear of iterators.
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    Step& step = steps_[i];
    if (local < step.at && !atEnd) continue;
    if (step.tween) {
      if (atEnd) {
        step.tween->Finish();
      } else {
        step.tween->AdvanceTo(local - step.at);
      }
    } else if (!step.fired) {
      // Set before the call, since a callback that completes the sequence enters Apply again and
      // would otherwise run twice.
      step.fired = true;
      std::function<void()> fn = step.callback;
      if (fn) fn();
    }
  }
}

bool SequenceBody::LinksAlive() const {
  for (const Step& step : steps_) {
    // An ended step no longer needs its object, but a step still to come does.
    if (step.tween && !step.tween->ended && !step.tween->LinksAlive()) return false;
  }
  return true;
}

void SequenceBody::CollectTargets(std::vector<const void*>& out) const {
  for (const Step& step : steps_) {
    if (!step.tween) continue;
    if (step.tween->target) out.push_back(step.tween->target);
    if (step.tween->body) step.tween->body->CollectTargets(out);
  }
}

void SequenceBody::Killed(bool report) {
  for (Step& step : steps_) {
    if (step.tween) step.tween->Kill(report);
  }
}

}  // namespace zoomix
