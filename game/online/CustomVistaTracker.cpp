/*
 * Fills each analytics event with the common parameters and hands it to the service: Dispatch
 * takes the caller's map, adds the device id and names the event through ToString. The id is read
 * or made on first need, then kept in memory for later events.
 */
#include "game/online/CustomVistaTracker.h"

#include <random>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"
#include "platform/analytics/Analytics.h"

namespace zoomix {
namespace {

// Upper-case digits fail too, so DeviceId replaces a file in that form with a new id.
bool IsDeviceId(const std::string& text) {
  if (text.size() != 32) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

const char* ToString(VistaTrackerType type) {
  switch (type) {
    case VistaTrackerType::IntroStoryLogout: return "IntroStoryLogout";
    case VistaTrackerType::TutorialLogout: return "TutorialLogout";
    case VistaTrackerType::AfterTutorialLogout: return "AfterTutorialLogout";
    case VistaTrackerType::UnlockAnimal: return "UnlockAnimal";
    case VistaTrackerType::Spin: return "Spin";
    case VistaTrackerType::Ads: return "Ads";
    case VistaTrackerType::UnlockAchievement: return "UnlockAchievement";
    case VistaTrackerType::ClickOpenButton: return "ClickOpenButton";
  }
  return "Unknown";
}

const std::string& CustomVistaTracker::DeviceId() {
  // Kept per data folder (tests and a second profile each get their own).
  static std::string dataDir;
  static std::string id;
  // The cache holds for one data folder; a changed folder rewrites this same string, so references
  // returned earlier then show the new id.
  if (dataDir == Paths::DataDir() && !id.empty()) return id;
  dataDir = Paths::DataDir();
  const std::string path = Paths::InData(kDeviceIdFile);
  const std::optional<std::string> stored = Files::ReadAllText(path);
  // The stored line break must go, or the 32-character test would fail.
  id = stored ? stored->substr(0, stored->find_first_of("\r\n")) : std::string();
  if (IsDeviceId(id)) return id;
  std::random_device device;
  std::uniform_int_distribution<int> hex(0, 15);
  id.clear();
  for (int i = 0; i < 32; ++i) id += "0123456789abcdef"[hex(device)];
  if (!Files::WriteAtomically(path, id + "\n", false)) Log::Warning("analytics: cannot keep the device id in " + path);
  return id;
}

bool CustomVistaTracker::Dispatch(VistaTrackerType type, nlohmann::json& parameters) {
  // A keyed write to an array or a number would throw, so anything but an object is replaced by an
  // empty one.
  if (!parameters.is_object()) parameters = nlohmann::json::object();
  parameters["deviceId"] = DeviceId();
  parameters["userId"] = Prefs::GetString("userId", "");
#ifdef ZOOMIX_DEV_TOOLS
  parameters["testUserId"] = DeviceId();
#endif
  return Analytics::Service().CustomEvent(ToString(type), parameters);
}

}  // namespace zoomix
