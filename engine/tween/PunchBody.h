// PunchBody: a punch of a value (position or scale) that springs back to where it started. The
// value jumps out by `punch`, swings back past the start by up to `elasticity` of the remaining
// strength, and so on for about `vibrato` swings per second with a strength that decays to nothing;
// it always ends exactly at the start value. Each swing is eased with the tween's ease; later swings
// last longer, and the durations add up to the tween's duration.
#pragma once
#include <functional>
#include <vector>

#include "engine/tween/TweenBody.h"

namespace zoomix {

class PunchBody : public TweenBody {
 public:
  PunchBody(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch, float duration,
            int vibrato, float elasticity);
  void Begin() override;
  void Apply(float t, Ease ease, int cycle) override;

  // The offsets of the swings and their share of the duration (seconds), for the given settings.
  static void BuildSwings(Vector3 punch, float duration, int vibrato, float elasticity, std::vector<Vector3>& offsets,
                          std::vector<float>& durations);

 private:
  std::function<Vector3()> getter_;
  std::function<void(Vector3)> setter_;
  Vector3 start_{};
  float duration_ = 0.0f;
  std::vector<Vector3> offsets_;
  std::vector<float> durations_;
};

}  // namespace zoomix
