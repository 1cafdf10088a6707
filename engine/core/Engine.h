// Engine: drives one frame of the game. The app's main loop (and the test harness) calls Frame(dt).
// Order within a frame: fixed steps (FixedUpdate, then WaitForFixedUpdate routines), pending Starts,
// the BeforeUpdate callbacks (input dispatch), Update, routines (NextFrame, WaitForSeconds,
// WaitUntil), the AfterUpdate callbacks (tweens), LateUpdate, the AfterLateUpdate callbacks
// (animators, particles), the Render callbacks, WaitForEndOfFrame routines, deferred destruction,
// then pending scene loads.
#pragma once
#include <cstdint>
#include <functional>

namespace zoomix {

enum class FramePhase { BeforeUpdate, AfterUpdate, AfterLateUpdate, Render };

class Engine {
 public:
  using CallbackId = std::uint64_t;

  // Runs one frame of dt game seconds (clamped to Time::maximumDeltaTime(), and to one nominal
  // frame after a resume from the background).
  static void Frame(float dt);
  // Runs frames of `step` seconds until `seconds` of game time have passed (headless runs, tests).
  static void Run(float seconds, float step = 1.0f / 60.0f);

  // Engine subsystems hook in here; lower order runs first within a phase.
  static CallbackId AddFrameCallback(FramePhase phase, std::function<void()> fn, int order = 0);
  static void RemoveFrameCallback(CallbackId id);

  // App notifications, broadcast to every live component of every loaded scene. Focus lost comes
  // before pause; resume comes before focus gained (the platform layer keeps that order).
  static void SendApplicationPause(bool paused);
  static void SendApplicationFocus(bool focused);
  // Quit: OnApplicationQuit everywhere, then every scene is unloaded (OnDestroy runs; the game saves).
  static void SendApplicationQuit();
  static bool quitRequested();
  static void RequestQuit();  // Application.Quit: the main loop ends after this frame

  // Target frame rate of the main loop (60 by default).
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);

  // Back to a blank engine: scenes unloaded, callbacks removed, clocks at 0 (tests).
  static void Reset();
};

}  // namespace zoomix
