// LuckySpin: the lucky wheel itself, on the wheel's picture. Spin() picks a segment at random, has
// the wheel manager pay its prize at once, then turns the wheel over timeOfRotation x speed seconds
// through timeOfRotation full turns onto that segment along one of its easing curves, ticking
// once per 45 degrees; at rest it hands the segment to the manager's prize display. The wheel's
// picture has segment 0 at the top and the others clockwise, so an angle of n x anglePerItem
// (counterclockwise) brings segment n under the pointer.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"

namespace zoomix {

class LuckyWheelManager;

class LuckySpin : public Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  std::vector<std::int32_t> prize = std::vector<std::int32_t>(8, 0);  // only its length counts
  std::vector<Ease> animationCurves{Ease::OutQuad, Ease::OutCubic, Ease::OutQuart, Ease::InOutSine};
  std::int32_t timeOfRotation = 2;
  std::int32_t speed = 1;
  float anglePerItem = 45.0f;
  std::int32_t itemNumber = 0;
  LuckyWheelManager* manager = nullptr;

  void Spin();
  Routine SpinTheWheel(float time, float maxAngle);

  bool turning() const { return turning_; }

 private:
  RoutineHandle routine_;
  bool turning_ = false;
};

}  // namespace zoomix
