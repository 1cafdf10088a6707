/*
 * Precomputes a decaying series of offsets around a value and plays them back as eased moves. The
 * constructor builds the swings, which do not depend on the start value; Begin reads that value,
 * and Apply adds the current offset to it. Begin must therefore run before Apply.
 */
#include "engine/tween/PunchBody.h"

#include <algorithm>
#include <utility>

namespace zoomix {
namespace {

Vector3 WithMagnitude(Vector3 direction, float magnitude) {
  const float m = direction.Magnitude();
  // A zero direction gives a zero vector instead of dividing by zero.
  return m > 0.0f ? direction * (magnitude / m) : Vector3{};
}

}  // namespace

PunchBody::PunchBody(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                     float duration, int vibrato, float elasticity)
    : getter_(std::move(getter)), setter_(std::move(setter)), duration_(duration) {
  BuildSwings(punch, duration, vibrato, elasticity, offsets_, durations_);
}

void PunchBody::BuildSwings(Vector3 punch, float duration, int vibrato, float elasticity,
                            std::vector<Vector3>& offsets, std::vector<float>& durations) {
  elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  float strength = punch.Magnitude();
  // At least out and back, even with no vibration.
  const int swings = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
  // Example: punch length 10, duration 1, vibrato 4, elasticity 0.5 give 4 swings and a decay of
  // 2.5. The offsets along the punch are 10, -3.75, 5 and 0.
  const float decay = strength / static_cast<float>(swings);
  offsets.assign(swings, Vector3{});
  durations.assign(swings, 0.0f);
  float sum = 0.0f;
  for (int i = 0; i < swings; ++i) {
    durations[i] = duration * static_cast<float>(i + 1) / static_cast<float>(swings);
    sum += durations[i];
  }
  // Scales the growing lengths to fill the duration: in that example 0.25, 0.5, 0.75 and 1 sum to
  // 2.5 and become 0.1, 0.2, 0.3 and 0.4.
  for (float& d : durations) d = sum > 0.0f ? d * duration / sum : 0.0f;
  for (int i = 0; i < swings - 1; ++i) {
    if (i == 0) {
      offsets[i] = punch;
    } else if (i % 2 == 1) {
      offsets[i] = WithMagnitude(punch, std::min(strength * elasticity, punch.Magnitude())) * -1.0f;
    } else {
      offsets[i] = WithMagnitude(punch, std::min(strength, punch.Magnitude()));
    }
    strength -= decay;
  }
  // The last swing returns to the start.
}

void PunchBody::Begin() { start_ = getter_(); }

void PunchBody::Apply(float t, Ease ease, int /*cycle*/) {
  if (t >= 1.0f || offsets_.empty()) {
    setter_(start_);
    return;
  }
  float time = t * duration_;
  Vector3 from{};
  for (std::size_t i = 0; i < offsets_.size(); ++i) {
    // Finds the swing under way by using up earlier ones: at 0.25 s the first takes 0.1, leaving
    // 0.15 of 0.2 in the second, so f is 0.75. The last swing also takes any time left over by
    // rounding.
    if (time <= durations_[i] || i + 1 == offsets_.size()) {
      const float f = durations_[i] > 0.0f ? std::min(1.0f, time / durations_[i]) : 1.0f;
      setter_(start_ + Vector3::Lerp(from, offsets_[i], EaseValue(ease, f)));
      return;
    }
    time -= durations_[i];
    from = offsets_[i];
  }
}

}  // namespace zoomix
