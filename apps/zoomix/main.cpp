// zoomix: reads the command line, points the engine at the data, content and assets folders, and
// hands over to the command asked for (play, --check-content, and in developer builds --run-script).
#include <cstdio>

#include "apps/zoomix/AppCommands.h"
#include "engine/core/Clock.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "game/LaunchOptions.h"
#include "game/localize/LangController.h"

namespace {

void ApplyLaunchOptions(const zoomix::LaunchOptions& o) {
  using namespace zoomix;
  Paths::SetContentDir(o.contentDir.empty() ? ZOOMIX_SOURCE_CONTENT_DIR : o.contentDir);
  Paths::SetAssetsDir(ZOOMIX_BUILD_ASSETS_DIR);
  if (!o.dataDir.empty()) Paths::SetDataDir(o.dataDir);
  Prefs::Reload();
  Clock::SetOffsetSeconds(o.clockOffsetSeconds);
  // Without --seed every run differs.
  Random::InitState(o.seed ? *o.seed : static_cast<std::uint32_t>(Clock::UtcNow() / kTicksPerSecond));
  if (!o.lang.empty()) LangController::SetDeviceLanguage(o.lang);
}

}  // namespace

int main(int argc, char** argv) {
  const zoomix::LaunchParseResult parsed = zoomix::ParseLaunchOptions(argc, argv);
  if (!parsed.run) {
    std::fprintf(parsed.exitCode == 0 ? stdout : stderr, "%s\n", parsed.message.c_str());
    return parsed.exitCode;
  }
  const zoomix::LaunchOptions& options = parsed.options;
  ApplyLaunchOptions(options);
  if (options.checkContent) return zoomix::RunContentCheck(options);
#ifdef ZOOMIX_DEV_TOOLS
  if (!options.runScriptPath.empty()) return zoomix::RunScriptFile(options);
#endif
  return zoomix::RunGame(options);
}
