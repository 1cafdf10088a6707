/*
 * Keeps one process-wide settings value, made with its defaults on first use and replaced whole by
 * Set.
 */
#include "game/online/OnlineSettings.h"

namespace zoomix {
namespace {
OnlineSettings& Current() {
  static OnlineSettings settings;
  return settings;
}
}  // namespace

const OnlineSettings& OnlineSettings::Get() { return Current(); }
void OnlineSettings::Set(OnlineSettings settings) { Current() = std::move(settings); }

}  // namespace zoomix
