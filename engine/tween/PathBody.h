// PathBody: moves a position along a Catmull-Rom curve from where it is at the start through the
// given points, by travelled length (constant pace; the tween's ease bends the pace as it would a
// straight move). A first point equal to the start position is not visited twice.
#pragma once
#include <functional>
#include <vector>

#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/TweenBody.h"

namespace zoomix {

class PathBody : public TweenBody {
 public:
  PathBody(std::function<Vector3()> getter, std::function<void(Vector3)> setter, std::vector<Vector3> points,
           int samplesPerSegment);
  void Begin() override;
  void Apply(float t, Ease ease, int cycle) override;

 private:
  std::function<Vector3()> getter_;
  std::function<void(Vector3)> setter_;
  std::vector<Vector3> points_;
  int samplesPerSegment_ = 10;
  CatmullRomPath path_;
};

}  // namespace zoomix
