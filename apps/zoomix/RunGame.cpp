// Playing: the start content is checked first (a broken table stops here, before anything is
// written), then the application runs from the splash scene (the loading scene loads the other
// atlases and opens the intro story on a first start, the gameplay scene otherwise) until quit,
// --seconds or --frames. --skip-splash starts in the gameplay scene with every atlas loaded; the
// scripted player never sees the intro.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "apps/zoomix/AppCommands.h"
#include "engine/app/Application.h"
#include "game/GameplayScene.h"
#include "game/progress/TutorialManager.h"
#include "game/online/OnlineSettings.h"

namespace zoomix {

bool CheckStartContentOrReport() {
  try {
    CheckStartContent();
    return true;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zoomix: %s\n", e.what());
    return false;
  }
}

int RunGame(const LaunchOptions& options) {
  if (!CheckStartContentOrReport()) return 1;
  AppOptions app;
  app.headless = options.headless;
  app.seconds = options.seconds > 0.0 ? options.seconds : -1.0;
  app.frames = options.frames > 0 ? static_cast<long long>(options.frames) : -1;
  app.screenshotPath = options.screenshotPath;
  SetAutoplay(options.autoplay);
  TutorialManager::skipLessons = options.skipTutorial;
  OnlineSettings online;
  online.backendUrl = options.backendUrl;
  online.caCertFile = options.backendCaFile;
  online.account = options.account;
  if (!options.account.empty()) {
    // The password comes from the environment only, never the command line (checked when parsed).
    if (const char* password = std::getenv("ZOOMIX_PASSWORD")) online.password = password;
  }
  OnlineSettings::Set(std::move(online));
  const bool skipSplash = options.skipSplash;
  return Application::Run(app, [skipSplash] { LoadFirstScene(skipSplash); });
}

}  // namespace zoomix
