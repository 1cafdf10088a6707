#include "game/screens/LuckySpin.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/audio/AudioManager.h"
#include "game/rewards/LuckyWheelRules.h"
#include "game/screens/LuckyWheelManager.h"

namespace zoomix {

namespace {
void PlaySound(const char* name) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(name);
}
void SetAngle(Transform& t, float z) {
  Vector3 e = t.localEulerAngles();
  e.z = z;
  t.SetLocalEulerAngles(e);
}
}  // namespace

void LuckySpin::Awake() {
  const int segments = static_cast<int>(prize.size());
  anglePerItem = segments > 0 ? static_cast<float>(360 / segments) : 0.0f;
}

void LuckySpin::OnEnable() {
  // The wheel shows from its start each time it is shown.
  SetAngle(transform(), 0.0f);
}

void LuckySpin::OnDisable() {
  // Hiding the wheel ends its turn; the prize is paid already, so only the display is left.
  if (!turning_) return;
  turning_ = false;
  // At the scene's end the manager may be gone already.
  if (manager && LuckyWheelManager::Instance() == manager) manager->OnWheelStopped(itemNumber);
}

void LuckySpin::Spin() {
  const int segments = static_cast<int>(prize.size());
  if (segments <= 0) return;
  itemNumber = LuckyWheelRules::ClampSegment(Random::Range(0, segments), segments);
  // The prize is paid before the wheel turns.
  if (manager) manager->GetPrice(itemNumber);
  const float time = static_cast<float>(timeOfRotation * speed);
  const float maxAngle = static_cast<float>(timeOfRotation) * 360.0f + static_cast<float>(itemNumber) * anglePerItem;
  StopCoroutine(routine_);
  routine_ = StartCoroutine(SpinTheWheel(time, maxAngle));
}

Routine LuckySpin::SpinTheWheel(float time, float maxAngle) {
  turning_ = true;
  if (manager) {
    manager->spinning = true;
    manager->CheckButtonStatus();
  }
  const float start = transform().localEulerAngles().z;
  const float target = maxAngle;
  maxAngle -= start;
  const Ease curve = animationCurves.empty()
                         ? kDefaultEase
                         : animationCurves[static_cast<std::size_t>(Random::Range(0, static_cast<int>(animationCurves.size())))];
  float last = 0.0f;
  for (float t = 0.0f; t < time;) {
    const float angle = maxAngle * EaseValue(curve, t / time);
    SetAngle(transform(), start + angle);
    t += Time::deltaTime();
    const float step = std::fmod(angle, 45.0f);
    if (last > step) PlaySound("LUCKYWHEEL");
    last = step;
    co_await NextFrame{};
  }
  SetAngle(transform(), std::fmod(target, 360.0f));
  PlaySound("LUCKYWHEELSTOP");
  turning_ = false;
  if (manager) manager->OnWheelStopped(itemNumber);
}

}  // namespace zoomix
