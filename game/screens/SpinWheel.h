// SpinWheel: a plain wheel that turns when the Space key is pressed, for trying out a wheel picture
// and its easing: one to three turns over five seconds each, onto a random segment, whose
// colour name GetPrice() gives. It pays no prize, and the game does not place it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"

namespace zoomix {

class SpinWheel : public Component {
 public:
  void Awake() override;
  void Update() override;

  std::vector<std::int32_t> prize = std::vector<std::int32_t>(8, 0);
  std::vector<Ease> animationCurves{Ease::OutQuad, Ease::OutCubic, Ease::OutQuart};
  bool spinning = false;
  float anglePerItem = 45.0f;
  std::int32_t randomTime = 0;
  std::int32_t itemNumber = 0;

  // The colour name of the segment the wheel stopped on.
  std::string GetPrice() const;

 private:
  Routine SpinTheWheel(float time, float maxAngle);
};

}  // namespace zoomix
