// The three things the zoomix executable can do after its command line is read: play (a window or
// headless), check the content tables, and (developer builds) run one script against the saved
// record. Each returns the process exit code.
#pragma once

#include "game/LaunchOptions.h"

namespace zoomix {

int RunGame(const LaunchOptions& options);
int RunContentCheck(const LaunchOptions& options);
#ifdef ZOOMIX_DEV_TOOLS
int RunScriptFile(const LaunchOptions& options);
#endif

}  // namespace zoomix
