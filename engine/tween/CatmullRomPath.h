// CatmullRomPath: a smooth curve through a list of points (uniform Catmull-Rom; the ends are
// extended by mirroring their neighbours), sampled a fixed number of times per segment and walked by
// travelled length, so a tween along it moves at a constant pace.
#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace zoomix {

class CatmullRomPath {
 public:
  CatmullRomPath() = default;
  CatmullRomPath(std::vector<Vector3> points, int samplesPerSegment);

  // The point at `fraction` (0..1) of the curve's length.
  Vector3 PointAtFraction(float fraction) const;
  float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
  const std::vector<Vector3>& points() const { return points_; }
  // The curve's own parameter: segment i at local parameter u (0..1).
  Vector3 Evaluate(int segment, float u) const;

 private:
  std::vector<Vector3> points_;
  std::vector<Vector3> samples_;  // polyline through the curve, points included
  std::vector<float> lengths_;    // length travelled at each sample
};

}  // namespace zoomix
