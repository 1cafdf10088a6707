// The game clock, advanced only by the Engine's frame loop (and by test harnesses through it).
// Every timer of the game reads this clock, never the system clock. frameCount() is 1 during the
// first frame (0 before any frame); deltaTime() reads fixedDeltaTime() inside FixedUpdate.
#pragma once
#include <cstdint>

namespace zoomix {

class Time {
 public:
  static float deltaTime();            // game seconds of the current frame (clamped after a resume)
  static float time();                 // game seconds since the engine started
  static float timeSinceLevelLoad();   // game seconds since the last replacing scene load
  static float fixedDeltaTime();       // the fixed step, 0.02 s
  static float unscaledDeltaTime();    // same as deltaTime: the game never scales time
  static std::int64_t frameCount();    // frames run so far
  static float realtimeSinceStartup(); // wall seconds since start (profiling only)
  // The longest frame delta the loop accepts (a stalled frame does not jump timers by minutes).
  static float maximumDeltaTime();
  // time() without float rounding; routine timers compare against it.
  static double timeAsDouble();

 private:
  friend class Engine;
  friend class SceneManager;
  static void Advance(float dt);
  // Inside FixedUpdate deltaTime() reads the fixed step.
  static void SetInFixedStep(bool inFixedStep);
  static void ResetLevelTime();
  static void ResetAll();
};

}  // namespace zoomix
