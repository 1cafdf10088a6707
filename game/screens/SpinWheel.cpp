/*
 * Waits for the Space key, draws a number of turns and a segment, and turns the object's z angle
 * to that segment in a coroutine. The spinning flag blocks a new key press until the coroutine
 * ends, and itemNumber stays set for GetPrice.
 */
#include "game/screens/SpinWheel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace zoomix {

void SpinWheel::Awake() {
  const int segments = static_cast<int>(prize.size());
  anglePerItem = segments > 0 ? static_cast<float>(360 / segments) : 0.0f;
}

void SpinWheel::Update() {
  if (spinning || prize.empty() || !Input::GetKeyDown(KeyCode::Space)) return;
  randomTime = Random::Range(1, 4);
  itemNumber = Random::Range(0, static_cast<int>(prize.size()));
  const float maxAngle = 360.0f * static_cast<float>(randomTime) + static_cast<float>(itemNumber) * anglePerItem;
  StartCoroutine(SpinTheWheel(static_cast<float>(randomTime) * 5.0f, maxAngle));
}

Routine SpinWheel::SpinTheWheel(float time, float maxAngle) {
  spinning = true;
  const float start = transform().localEulerAngles().z;
  // Makes the end angle absolute, whatever angle the wheel starts from: with start 90 and a target
  // of 765, it turns 675 and stops at 765, which is segment 1 of eight.
  maxAngle -= start;
  const Ease curve = animationCurves.empty()
                         ? kDefaultEase
                         : animationCurves[static_cast<std::size_t>(Random::Range(0, static_cast<int>(animationCurves.size())))];
  for (float t = 0.0f; t < time; t += Time::deltaTime()) {
    Vector3 e = transform().localEulerAngles();
    e.z = start + maxAngle * EaseValue(curve, t / time);
    transform().SetLocalEulerAngles(e);
    co_await NextFrame{};
  }
  // The last frame falls short of the end, so the exact angle is set here.
  Vector3 e = transform().localEulerAngles();
  e.z = start + maxAngle;
  transform().SetLocalEulerAngles(e);
  spinning = false;
}

std::string SpinWheel::GetPrice() const {
  static const char* const kNames[] = {"Green", "Yellow", "Orange", "Red", "Magenta", "Dark Purple", "Blue", "Cyan"};
  return itemNumber >= 0 && itemNumber < 8 ? kNames[itemNumber] : "not found";
}

}  // namespace zoomix
