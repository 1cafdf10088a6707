// --check-content [DIR]: checks every content table and the agreements between them. Prints one
// line per failure and exits 1, or one OK line and exits 0.
#include <cstdio>

#include "apps/zoomix/AppCommands.h"
#include "engine/core/Paths.h"
#include "game/content_check/ContentChecker.h"

namespace zoomix {

int RunContentCheck(const LaunchOptions& options) {
  const std::string dir = options.checkContentDir.empty() ? Paths::ContentDir() : options.checkContentDir;
  const std::vector<std::string> failures = CheckContent(dir);
  for (const std::string& line : failures) std::printf("%s\n", line.c_str());
  if (!failures.empty()) return 1;
  std::printf("content OK: %s\n", dir.c_str());
  return 0;
}

}  // namespace zoomix
