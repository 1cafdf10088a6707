/*
 * Reads the start position in Begin, builds the curve from it, and then in Apply sets the point at
 * the eased fraction of that curve.
 */
#include "engine/tween/PathBody.h"

#include <utility>

namespace zoomix {

PathBody::PathBody(std::function<Vector3()> getter, std::function<void(Vector3)> setter, std::vector<Vector3> points,
                   int samplesPerSegment)
    : getter_(std::move(getter)), setter_(std::move(setter)), points_(std::move(points)),
      samplesPerSegment_(samplesPerSegment) {}

void PathBody::Begin() {
  const Vector3 start = getter_();
  std::vector<Vector3> all{start};
  for (const Vector3& p : points_) {
    // A zero-length segment would stall the pace for its share of samples.
    if (Vector3::Distance(p, all.back()) > 1e-5f) all.push_back(p);
  }
  path_ = CatmullRomPath(std::move(all), samplesPerSegment_);
}

void PathBody::Apply(float t, Ease ease, int cycle) {
  Vector3 p = path_.PointAtFraction(EaseValue(ease, t));
  // Incremental loops shift the curve by its start-to-end offset per finished play: from (0,0,0)
  // to (3,0,0), cycle 2 adds (6,0,0), so plays join.
  if (cycle > 0 && !path_.points().empty()) {
    p += (path_.points().back() - path_.points().front()) * static_cast<float>(cycle);
  }
  setter_(p);
}

}  // namespace zoomix
