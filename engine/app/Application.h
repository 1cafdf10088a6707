// Application: the window (or the headless target) and the main loop.
//
//   AppOptions o; o.headless = true; o.seconds = 2; o.screenshotPath = "out.png";
//   return Application::Run(o, [] { RegisterScenes(); SceneManager::LoadScene(0); });
//
// Run initialises SDL (video only with a window; a headless run needs no display and no sound
// device), creates the window and its renderer or the headless target, installs the engine's frame
// hooks (input, drawing), calls boot(), then loops Engine::Frame: with a window on real time deltas
// paced to Engine::targetFrameRate(), headless with a fixed 1/60 s step as fast as it can. The loop
// ends on window close, Engine::RequestQuit(), or when `seconds` (game time) or `frames` are
// reached. The screenshot is taken of the last frame; then Engine::SendApplicationQuit() runs the
// scenes' destruction hooks (the game saves). Window focus and minimise become focus and pause
// notifications (focus lost, then pause; resume, then focus gained; none at launch).
//
// When nothing on screen changed and no input arrived the frame is not drawn and the loop sleeps
// in SDL_WaitEventTimeout until the next frame is due or an event arrives; game time still follows
// real time and every frame still runs its logic, so frame-counted timers keep their pace.
#pragma once
#include <functional>
#include <string>

namespace zoomix {

struct AppOptions {
  bool headless = false;
  double seconds = -1;          // stop after this much game time (< 0: no limit)
  long long frames = -1;        // stop after this many frames (< 0: no limit)
  std::string screenshotPath;   // PNG of the last frame, written before quitting
  int width = 540;              // window or headless target size in pixels
  int height = 960;
  std::string title = "Zoomix";
  bool vsync = true;            // windowed only
  bool drawWhenHeadless = false;  // draw every headless frame with the software renderer (benchmarks)
};

class Application {
 public:
  // Returns the process exit code: 0 after a normal end, 1 when the window, the renderer or the
  // screenshot failed (a one-line message is logged; no window suggests --headless).
  static int Run(const AppOptions& options, const std::function<void()>& boot);

  // The engine's frame hooks (input dispatch, the render pipeline, the UI). Run calls it; a test
  // harness calls it after Engine::Reset. Tweens, animators and audio hook themselves in.
  static void InstallSystems();

  // True while Run is looping.
  static bool isRunning();
};

}  // namespace zoomix
