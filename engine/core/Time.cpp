// The game clock's state, advanced by Engine::Frame.
#include "engine/core/Time.h"

#include <chrono>

namespace zoomix {
namespace {

constexpr float kFixedDeltaTime = 0.02f;
constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

struct TimeState {
  float deltaTime = 0.0f;
  double time = 0.0;  // double: a float sum drifts after hours of frames
  double levelStart = 0.0;
  std::int64_t frameCount = 0;
  bool inFixedStep = false;
};

TimeState& State() {
  static TimeState state;
  return state;
}

// The first call fixes the start point and later calls return that same value.
const std::chrono::steady_clock::time_point& StartupPoint() {
  static const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  return start;
}

}  // namespace

float Time::deltaTime() { return State().inFixedStep ? kFixedDeltaTime : State().deltaTime; }
float Time::time() { return static_cast<float>(State().time); }
// Subtracts as doubles and narrows last: time 20000000.5 with levelStart 20000000 gives 0.5, while
// floats of that size are 2 apart.
float Time::timeSinceLevelLoad() { return static_cast<float>(State().time - State().levelStart); }
float Time::fixedDeltaTime() { return kFixedDeltaTime; }
float Time::unscaledDeltaTime() { return deltaTime(); }
std::int64_t Time::frameCount() { return State().frameCount; }
float Time::maximumDeltaTime() { return kMaximumDeltaTime; }
double Time::timeAsDouble() { return State().time; }

float Time::realtimeSinceStartup() {
  return std::chrono::duration<float>(std::chrono::steady_clock::now() - StartupPoint()).count();
}

// Takes dt as given; kMaximumDeltaTime is not applied here.
void Time::Advance(float dt) {
  TimeState& s = State();
  s.deltaTime = dt;
  s.time += dt;
  ++s.frameCount;
}

void Time::SetInFixedStep(bool inFixedStep) { State().inFixedStep = inFixedStep; }

// Moves only the baseline, so time() runs on and timers that compare against it are not disturbed.
void Time::ResetLevelTime() { State().levelStart = State().time; }

void Time::ResetAll() {
  // Clears the clock, frame count and fixed-step flag together. The startup point is a separate
  // static, so realtimeSinceStartup() does not restart.
  State() = TimeState{};
  (void)StartupPoint();
}

}  // namespace zoomix
