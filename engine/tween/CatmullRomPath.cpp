/*
 * Turns a list of points into a smooth curve that can be walked at an even pace. The constructor
 * samples each segment through Evaluate and stores the running length beside each sample;
 * PointAtFraction then searches those lengths and blends two neighbouring samples. The two lists
 * must stay equally long, because one index serves both.
 */
#include "engine/tween/CatmullRomPath.h"

#include <algorithm>
#include <utility>

namespace zoomix {

CatmullRomPath::CatmullRomPath(std::vector<Vector3> points, int samplesPerSegment) : points_(std::move(points)) {
  const int samples = std::max(1, samplesPerSegment);
  if (points_.empty()) return;
  samples_.push_back(points_.front());
  lengths_.push_back(0.0f);
  const int segments = static_cast<int>(points_.size()) - 1;
  for (int i = 0; i < segments; ++i) {
    for (int k = 1; k <= samples; ++k) {
      // The last sample of a segment is its end point exactly, so the curve passes through it.
      const Vector3 p = k == samples ? points_[i + 1] : Evaluate(i, static_cast<float>(k) / samples);
      lengths_.push_back(lengths_.back() + Vector3::Distance(samples_.back(), p));
      samples_.push_back(p);
    }
  }
}

Vector3 CatmullRomPath::Evaluate(int segment, float u) const {
  const int n = static_cast<int>(points_.size());
  const Vector3 p1 = points_[segment];
  const Vector3 p2 = points_[segment + 1];
  // An end segment lacks a neighbour, so one is mirrored: points 0 and 10 give -10 before them.
  const Vector3 p0 = segment > 0 ? points_[segment - 1] : p1 * 2.0f - p2;
  const Vector3 p3 = segment + 2 < n ? points_[segment + 2] : p2 * 2.0f - p1;
  const float u2 = u * u;
  const float u3 = u2 * u;
  return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) * 0.5f;
}

Vector3 CatmullRomPath::PointAtFraction(float fraction) const {
  if (samples_.empty()) return {};
  const float total = Length();
  if (total <= 0.0f || fraction <= 0.0f) return samples_.front();
  if (fraction >= 1.0f) return samples_.back();
  const float distance = fraction * total;
  const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
  // With lengths 0, 10, 30 and fraction 0.5, the distance 15 gives hi 2, lo 1 and f 0.25. The
  // first length is 0 and the distance is positive, so hi is at least 1; the cap covers rounding
  // up to the total.
  const std::size_t hi = std::min<std::size_t>(static_cast<std::size_t>(it - lengths_.begin()), samples_.size() - 1);
  const std::size_t lo = hi - 1;
  const float span = lengths_[hi] - lengths_[lo];
  const float f = span > 0.0f ? (distance - lengths_[lo]) / span : 0.0f;
  return Vector3::Lerp(samples_[lo], samples_[hi], f);
}

}  // namespace zoomix
