// Application: SDL start-up, the window or headless target, the frame loop with pacing and idle
// frames, app notifications, the final screenshot and the orderly quit.
#include "engine/app/Application.h"

#include <SDL.h>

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

namespace zoomix {

namespace {

bool g_running = false;

struct Loop {
  const AppOptions& options;
  SDL_Window* window = nullptr;
  SdlRenderDevice* sdlDevice = nullptr;  // null for the null device
  AppEvents appEvents;
  bool quit = false;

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

int Application::Run(const AppOptions& o, const std::function<void()>& boot) {
  if (o.width <= 0 || o.height <= 0 || o.width > 16384 || o.height > 16384) {
    Log::Error("window size " + std::to_string(o.width) + "x" + std::to_string(o.height) + " is not usable");
    return 1;
  }
  // Fingers are handled as fingers; SDL must not also make mouse clicks of them (or the reverse).
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  const Uint32 systems = SDL_INIT_EVENTS | SDL_INIT_TIMER | (o.headless ? 0u : Uint32(SDL_INIT_VIDEO));
  if (SDL_Init(systems) != 0) {
    Log::Error(std::string("cannot start SDL: ") + SDL_GetError() +
               (o.headless ? "" : "; run with --headless to play without a display"));
    return 1;
  }

  Loop loop(o);
  std::unique_ptr<RenderDevice> device;
  std::string error;
  const bool headlessDraws = o.headless && (o.drawWhenHeadless || !o.screenshotPath.empty());
  if (o.headless) {
    if (headlessDraws) {
      auto sdl = SdlRenderDevice::CreateHeadless(o.width, o.height, &error);
      loop.sdlDevice = sdl.get();
      device = std::move(sdl);
    } else {
      device = std::make_unique<NullRenderDevice>(o.width, o.height);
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
      return 1;
    }
    loop.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!loop.window) {
      Log::Error(std::string("cannot open a window (") + SDL_GetError() +
                 "); run with --headless to play without a display");
      SDL_Quit();
      return 1;
    }
    auto sdl = SdlRenderDevice::CreateForWindow(loop.window, o.vsync, &error);
    loop.sdlDevice = sdl.get();
    device = std::move(sdl);
    RenderPipeline::SetDrawingEnabled(true);
  }
  if (!device) {
    Log::Error(error);
    if (loop.window) SDL_DestroyWindow(loop.window);
    SDL_Quit();
    return 1;
  }
  RenderDevice::SetCurrent(device.get());
  Screen::SetSize(device->outputWidth(), device->outputHeight());
  if (loop.window) {
    float ddpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(loop.window), &ddpi, nullptr, nullptr) == 0) Screen::SetDpi(ddpi);
  }

  const ListenerId orientationListener =
      Screen::orientationChanged().AddListener([&loop](ScreenOrientation so) { loop.Reshape(so); });

  // Headless runs never open a sound device; a window without one plays silently.
  AudioSystem::Init(!o.headless);
  InstallSystems();
  g_running = true;
  if (boot) boot();

  const double freq = double(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  long long frames = 0;
  double elapsed = 0;
  const long long headlessFrameLimit = o.seconds >= 0 ? std::llround(o.seconds * 60.0) : -1;
  while (!loop.quit) {
    // Headless, events are only a quit request: looking every 16 frames is soon enough, and an
    // autoplay run goes faster.
    if (!o.headless || frames % 16 == 0) loop.PumpEvents();
    if (loop.quit) break;
    if (!o.headless && loop.appEvents.paused()) {
      // In the background nothing runs; the first frame back gets a clamped delta.
      SDL_Event e;
      if (SDL_WaitEventTimeout(&e, 250)) loop.Handle(e);
      last = SDL_GetPerformanceCounter();
      continue;
    }
    const Uint64 frameStart = o.headless ? 0 : SDL_GetPerformanceCounter();  // headless frames are 1/60 s
    float dt = 1.0f / 60.0f;
    if (!o.headless) {
      dt = static_cast<float>((frameStart - last) / freq);
      last = frameStart;
    }
    Engine::Frame(dt);
    ++frames;
    elapsed += dt;
    if (RenderPipeline::drewLastFrame()) device->Present();
    if (Engine::quitRequested()) break;
    if (o.frames >= 0 && frames >= o.frames) break;
    if (o.headless ? (headlessFrameLimit >= 0 && frames >= headlessFrameLimit) : (o.seconds >= 0 && elapsed >= o.seconds))
      break;
    if (!o.headless) {
      const int fps = Engine::targetFrameRate() > 0 ? Engine::targetFrameRate() : 60;
      loop.WaitUntil(frameStart + static_cast<Uint64>(freq / fps));
    }
  }

  int exitCode = 0;
  if (!o.screenshotPath.empty()) {
    RenderPipeline::RenderNow();
    if (!device->SaveScreenshot(o.screenshotPath, &error)) {
      Log::Error(o.headless || loop.sdlDevice ? error : "screenshot: nothing was drawn");
      exitCode = 1;
    }
  }
  g_running = false;
  Engine::SendApplicationQuit();
  Screen::orientationChanged().RemoveListener(orientationListener);
  AudioSystem::Shutdown();
  RenderDevice::SetCurrent(nullptr);
  device.reset();
  if (loop.window) SDL_DestroyWindow(loop.window);
  SDL_Quit();
  return exitCode;
}

}  // namespace zoomix
