// ParticleController: makes the particles of its object's effect gather at a point of the main
// screen: once a particle has at most gatherTime of its life left (as a share of its starting life)
// it stops and moves the share `fraction` of the way to the point every frame. The jails point
// their zone-completion diamonds at the main screen's diamond counter.
//
// The floor does not include the screens: the main screen tells where its diamond counter stands
// (SetDiamondCounter, a source of screen pixels) and the jails take it from DiamondCounter().
#pragma once
#include <functional>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace zoomix {

class ParticleController : public Component {
 public:
  // Where a point of the main screen stands, in screen pixels (origin bottom-left).
  using ScreenPoint = std::function<Vector2()>;

  ParticleSystem* particles = nullptr;
  float fraction = 0.12f;
  float gatherTime = 0.55f;

  void Awake() override;
  void LateUpdate() override;

  // The point the particles gather at; without one, the top right of the view (where the main
  // screen keeps its diamond counter).
  void SetGatheringPoint(ScreenPoint point);
  // The gather point in world units now.
  Vector3 GatherPoint() const;

  // The main screen's diamond counter, set by the main screen (cleared with an empty function).
  static void SetDiamondCounter(ScreenPoint counter);
  static ScreenPoint DiamondCounter();

 private:
  ScreenPoint gatherPoint_;
  std::vector<Particle> buffer_;
};

}  // namespace zoomix
