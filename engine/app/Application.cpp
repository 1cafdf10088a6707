// Application: SDL start-up, the window or headless target, the frame loop with pacing and idle
// frames, app notifications, the final screenshot and the orderly quit.
#include "engine/app/Application.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cmath>
#include <memory>
#include <string>

#include "engine/app/AppEvents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/ui/UiSystem.h"
#ifdef __EMSCRIPTEN__
#include "engine/web/WebStorage.h"
#endif

namespace zoomix {

namespace {

bool g_running = false;

#ifdef __EMSCRIPTEN__
// The page's canvas keeps its portrait size (the page scales it to fit); the browser paces frames.
constexpr Uint32 kWindowFlags = 0;
constexpr bool kBrowserPacesFrames = true;
#else
constexpr Uint32 kWindowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
constexpr bool kBrowserPacesFrames = false;
#endif

struct Loop {
  const AppOptions options;
  SDL_Window* window = nullptr;
  SdlRenderDevice* sdlDevice = nullptr;  // null for the null device
  std::unique_ptr<RenderDevice> device;
  AppEvents appEvents;
  bool quit = false;
  ListenerId orientationListener{};
  double freq = 1.0;
  Uint64 last = 0;
  long long frames = 0;
  double elapsed = 0;
  long long headlessFrameLimit = -1;

  explicit Loop(const AppOptions& o) : options(o) {}

  void Resized() {
    if (sdlDevice) sdlDevice->RefreshOutputSize();
    if (RenderDevice* d = RenderDevice::Current()) Screen::SetSize(d->outputWidth(), d->outputHeight());
    RenderPipeline::Invalidate();
  }

  // The window stands for the device: an orientation of the other shape swaps its sides. The
  // resize that follows sets the screen's size.
  void Reshape(ScreenOrientation o) {
    if (!window) return;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    if (ww != wh && (ww > wh) != Screen::IsLandscape(o)) SDL_SetWindowSize(window, wh, ww);
  }

  void Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT: quit = true; return;
      case SDL_APP_WILLENTERBACKGROUND: case SDL_APP_DIDENTERBACKGROUND: appEvents.EnteredBackground(); return;
      case SDL_APP_DIDENTERFOREGROUND: appEvents.EnteredForeground(); return;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST: appEvents.FocusLost(); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: appEvents.FocusGained(); break;
          case SDL_WINDOWEVENT_MINIMIZED: appEvents.EnteredBackground(); break;
          case SDL_WINDOWEVENT_RESTORED: appEvents.EnteredForeground(); RenderPipeline::Invalidate(); break;
          case SDL_WINDOWEVENT_SIZE_CHANGED: Resized(); break;
          case SDL_WINDOWEVENT_EXPOSED: RenderPipeline::Invalidate(); break;
#ifdef __EMSCRIPTEN__
          // The page was hidden (another tab, the phone's home screen) or shown again.
          case SDL_WINDOWEVENT_HIDDEN: appEvents.EnteredBackground(); break;
          case SDL_WINDOWEVENT_SHOWN: appEvents.EnteredForeground(); RenderPipeline::Invalidate(); break;
#endif
          default: break;
        }
        return;
      default: break;
    }
    if (SdlInput::IsInputEvent(e) && window) {
      int ww = 0, wh = 0;
      SDL_GetWindowSize(window, &ww, &wh);
      const RenderDevice* d = RenderDevice::Current();
      SdlInput::Feed(e, ww, wh, d ? d->outputWidth() : ww, d ? d->outputHeight() : wh);
    }
  }

  void PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
  }

  // Sleeps until `deadline` (performance counter ticks), handling events that arrive meanwhile.
  void WaitUntil(Uint64 deadline) {
    const double freq = double(SDL_GetPerformanceFrequency());
    for (;;) {
      const Uint64 now = SDL_GetPerformanceCounter();
      if (now >= deadline || quit) return;
      const int ms = static_cast<int>((deadline - now) * 1000.0 / freq);
      if (ms < 1) return;
      SDL_Event e;
      if (SDL_WaitEventTimeout(&e, ms)) Handle(e);
    }
  }
};

}  // namespace

void Application::InstallSystems() {
  Input::Install();
  RenderPipeline::Install();
  UiSystem::Install();
}

bool Application::isRunning() { return g_running; }

namespace {

// SDL start-up, the window or headless target and the boot; false (with the message logged) when
// the run cannot start.
bool Start(Loop& loop, const std::function<void()>& boot) {
  const AppOptions& o = loop.options;
  if (o.width <= 0 || o.height <= 0 || o.width > 16384 || o.height > 16384) {
    Log::Error("window size " + std::to_string(o.width) + "x" + std::to_string(o.height) + " is not usable");
    return false;
  }
  // Fingers are handled as fingers; SDL must not also make mouse clicks of them (or the reverse).
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  const Uint32 systems = SDL_INIT_EVENTS | SDL_INIT_TIMER | (o.headless ? 0u : Uint32(SDL_INIT_VIDEO));
  if (SDL_Init(systems) != 0) {
    Log::Error(std::string("cannot start SDL: ") + SDL_GetError() +
               (o.headless ? "" : "; run with --headless to play without a display"));
    return false;
  }

  std::string error;
  const bool headlessDraws = o.headless && (o.drawWhenHeadless || !o.screenshotPath.empty());
  if (o.headless) {
    if (headlessDraws) {
      auto sdl = SdlRenderDevice::CreateHeadless(o.width, o.height, &error);
      loop.sdlDevice = sdl.get();
      loop.device = std::move(sdl);
    } else {
      loop.device = std::make_unique<NullRenderDevice>(o.width, o.height);
    }
    // A screenshot-only run draws once, at the end; benchmarks draw every frame.
    RenderPipeline::SetDrawingEnabled(o.drawWhenHeadless);
  } else {
    // With no display SDL falls back to an invisible video driver; a windowed run would then play
    // unseen. Only a driver asked for by name (tests set SDL_VIDEODRIVER=dummy) is accepted.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool invisible = driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy");
    if (invisible && !(asked && std::string(asked) == driver)) {
      Log::Error("cannot open a window (no display found); run with --headless to play without a display");
      SDL_Quit();
      return false;
    }
    loop.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                   kWindowFlags);
    if (!loop.window) {
      Log::Error(std::string("cannot open a window (") + SDL_GetError() +
                 "); run with --headless to play without a display");
      SDL_Quit();
      return false;
    }
    auto sdl = SdlRenderDevice::CreateForWindow(loop.window, o.vsync, &error);
    loop.sdlDevice = sdl.get();
    loop.device = std::move(sdl);
    RenderPipeline::SetDrawingEnabled(true);
  }
  if (!loop.device) {
    Log::Error(error);
    if (loop.window) SDL_DestroyWindow(loop.window);
    SDL_Quit();
    return false;
  }
  RenderDevice::SetCurrent(loop.device.get());
  Screen::SetSize(loop.device->outputWidth(), loop.device->outputHeight());
  if (loop.window) {
    float ddpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(loop.window), &ddpi, nullptr, nullptr) == 0) Screen::SetDpi(ddpi);
  }

  loop.orientationListener =
      Screen::orientationChanged().AddListener([&loop](ScreenOrientation so) { loop.Reshape(so); });

  // Headless runs never open a sound device; a window without one plays silently.
  AudioSystem::Init(!o.headless);
  Application::InstallSystems();
  g_running = true;
  if (boot) boot();

  loop.freq = double(SDL_GetPerformanceFrequency());
  loop.last = SDL_GetPerformanceCounter();
  loop.headlessFrameLimit = o.seconds >= 0 ? std::llround(o.seconds * 60.0) : -1;
  return true;
}

// One turn of the loop: events, then a frame unless paused. False when the run should end.
bool Step(Loop& loop) {
  const AppOptions& o = loop.options;
  // Headless, events are only a quit request: looking every 16 frames is soon enough, and an
  // autoplay run goes faster.
  if (!o.headless || loop.frames % 16 == 0) loop.PumpEvents();
  if (loop.quit) return false;
  if (!o.headless && loop.appEvents.paused()) {
    // In the background nothing runs; the first frame back gets a clamped delta.
    if (!kBrowserPacesFrames) {
      SDL_Event e;
      if (SDL_WaitEventTimeout(&e, 250)) loop.Handle(e);
    }
    loop.last = SDL_GetPerformanceCounter();
    return true;
  }
  const Uint64 frameStart = o.headless ? 0 : SDL_GetPerformanceCounter();  // headless frames are 1/60 s
  float dt = 1.0f / 60.0f;
  if (!o.headless) {
    dt = static_cast<float>((frameStart - loop.last) / loop.freq);
    loop.last = frameStart;
  }
  Engine::Frame(dt);
  ++loop.frames;
  loop.elapsed += dt;
  if (RenderPipeline::drewLastFrame()) loop.device->Present();
  if (Engine::quitRequested()) return false;
  if (o.frames >= 0 && loop.frames >= o.frames) return false;
  if (o.headless ? (loop.headlessFrameLimit >= 0 && loop.frames >= loop.headlessFrameLimit)
                 : (o.seconds >= 0 && loop.elapsed >= o.seconds))
    return false;
  // The browser calls each frame itself, paced to the display.
  if (!o.headless && !kBrowserPacesFrames) {
    const int fps = Engine::targetFrameRate() > 0 ? Engine::targetFrameRate() : 60;
    loop.WaitUntil(frameStart + static_cast<Uint64>(loop.freq / fps));
  }
  return true;
}

// The final screenshot, the quit notifications (the game saves) and the shutdown; the exit code.
int Finish(Loop& loop) {
  const AppOptions& o = loop.options;
  int exitCode = 0;
  std::string error;
  if (!o.screenshotPath.empty()) {
    RenderPipeline::RenderNow();
    if (!loop.device->SaveScreenshot(o.screenshotPath, &error)) {
      Log::Error(o.headless || loop.sdlDevice ? error : "screenshot: nothing was drawn");
      exitCode = 1;
    }
  }
  g_running = false;
  Engine::SendApplicationQuit();
  Screen::orientationChanged().RemoveListener(loop.orientationListener);
  AudioSystem::Shutdown();
  RenderDevice::SetCurrent(nullptr);
  loop.device.reset();
  if (loop.window) SDL_DestroyWindow(loop.window);
  loop.window = nullptr;
  SDL_Quit();
  return exitCode;
}

}  // namespace

#ifdef __EMSCRIPTEN__
namespace {

// In the browser the page owns the loop: it calls one frame per display refresh, and Run returns
// to the page at once. The run's state lives on the heap for the page's lifetime.
Loop* g_webLoop = nullptr;
bool g_webFinished = false;

void FinishWebRun() {
  if (g_webFinished || !g_webLoop) return;
  g_webFinished = true;
  emscripten_cancel_main_loop();
  Finish(*g_webLoop);
}

void WebFrame(void* arg) {
  Loop& loop = *static_cast<Loop*>(arg);
  const bool more = Step(loop);
  static bool toldFirstFrame = false;
  if (loop.frames >= 1 && !toldFirstFrame) {
    // The browser test and the start-time figure wait for this line.
    toldFirstFrame = true;
    EM_ASM({ console.log("zoomix: first frame at " + performance.now().toFixed(0) + " ms"); });
  }
  if (!more) FinishWebRun();
}

// Hidden and closed pages get no more frames, so their notifications are handled the moment SDL
// hears of them: hiding the page pauses the game (which saves), closing or reloading it runs the
// game's quit path.
int WatchPageEvents(void* arg, SDL_Event* e) {
  Loop& loop = *static_cast<Loop*>(arg);
  if (e->type == SDL_APP_TERMINATING && !g_webFinished) {
    // Only the game's quit hooks (it saves): SDL is in the middle of sending this event, and the
    // page takes everything else with it.
    g_webFinished = true;
    emscripten_cancel_main_loop();
    g_running = false;
    Engine::SendApplicationQuit();
  } else if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_HIDDEN && !g_webFinished) {
    loop.appEvents.EnteredBackground();
  }
  return 0;
}

}  // namespace

int Application::Run(const AppOptions& o, const std::function<void()>& boot) {
  if (o.headless) {
    Loop loop(o);
    if (!Start(loop, boot)) return 1;
    while (Step(loop)) {
    }
    return Finish(loop);
  }
  web_storage::Install();
  g_webLoop = new Loop(o);
  if (!Start(*g_webLoop, boot)) return 1;
  SDL_AddEventWatch(&WatchPageEvents, g_webLoop);
  emscripten_set_main_loop_arg(&WebFrame, g_webLoop, 0, 0);
  return 0;
}
#else
int Application::Run(const AppOptions& o, const std::function<void()>& boot) {
  Loop loop(o);
  if (!Start(loop, boot)) return 1;
  while (Step(loop)) {
  }
  return Finish(loop);
}
#endif

}  // namespace zoomix
