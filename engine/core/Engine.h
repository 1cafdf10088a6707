// Engine: drives one frame of the game. The app's main loop (and the test harness) calls Frame(dt).
// Order within a frame: fixed steps (FixedUpdate, then WaitForFixedUpdate routines), pending Starts,
// the BeforeUpdate callbacks (input dispatch), Update, routines (NextFrame, WaitForSeconds,
// WaitUntil), the AfterUpdate callbacks (tweens), LateUpdate, the AfterLateUpdate callbacks
// (animators, particles), the Render callbacks, WaitForEndOfFrame routines, deferred destruction,
// then pending scene loads (and the destruction those leave behind).
//
// Pending Starts also run at the very beginning of the frame, so FixedUpdate never reaches a component
// before its Start. Components created during Update or later in the frame start next frame. A pause
// (true) and quit also save changed Prefs.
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

  // True while Frame runs (scene loads requested then wait for the end of the frame).
  static bool isRunningFrame();

  // Back to a blank engine: scenes unloaded (their OnDestroy runs), registered scenes and scene event
  // listeners forgotten, routines ended, callbacks removed, clocks at 0, quit flag cleared, target frame
  // rate 60 (tests). The wall Clock, Random, Prefs and Paths are left as they are.
  static void Reset();
};

}  // namespace zoomix
