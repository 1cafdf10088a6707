// SequenceBody: the timeline behind a Sequence. Steps (nested tweens and callbacks) run in the order
// they were added once the sequence's clock reaches their start time.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenBody.h"
#include "engine/tween/TweenState.h"

namespace zoomix {

class SequenceBody : public TweenBody {
 public:
  void AddTween(float at, std::unique_ptr<TweenState> tween);
  void AddCallback(float at, std::function<void()> fn);
  void AddInterval(float seconds);

  float Duration() const { return duration_; }
  float AppendTime() const { return appendTime_; }
  float LastStartTime() const { return lastStart_; }

  void Apply(float t, Ease ease, int cycle) override;
  bool LinksAlive() const override;
  void CollectTargets(std::vector<const void*>& out) const override;
  void Killed(bool report) override;

 private:
  struct Step {
    float at = 0.0f;
    std::unique_ptr<TweenState> tween;  // a step is a tween or a callback
    std::function<void()> callback;
    bool fired = false;
  };
  std::vector<Step> steps_;
  float duration_ = 0.0f;
  float appendTime_ = 0.0f;
  float lastStart_ = 0.0f;
};

}  // namespace zoomix
