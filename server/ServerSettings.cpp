/*
 * Tells the time from the injected clock or else the system's, and cuts it to whole seconds, 12.9
 * to 12.
 */
#include "server/ServerSettings.h"

#include <chrono>

namespace zoomix::cloud {

double ServerSettings::Now() const {
  if (now) return now();
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::int64_t ServerSettings::UnixNow() const { return static_cast<std::int64_t>(Now()); }

}  // namespace zoomix::cloud
