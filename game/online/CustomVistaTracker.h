// CustomVistaTracker: the one door of the game's custom analytics events. Dispatch adds the common
// parameters to the tracker's map ("deviceId", "userId" from the preference "userId" or "", and in
// developer builds "testUserId") and sends the event named after its type to the analytics service.
// Every report is one-way: nothing in the game uses its result.
#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace zoomix {

enum class VistaTrackerType {
  IntroStoryLogout = 0,
  TutorialLogout = 1,
  AfterTutorialLogout = 2,
  UnlockAnimal = 3,
  Spin = 4,
  Ads = 5,
  UnlockAchievement = 6,
  ClickOpenButton = 7,
};

const char* ToString(VistaTrackerType type);

class CustomVistaTracker {
 public:
  static constexpr const char* kDeviceIdFile = "device_id";

  // Adds the common parameters to `parameters` (kept: each tracker reuses its map) and sends the
  // event; whether the service accepted it.
  static bool Dispatch(VistaTrackerType type, nlohmann::json& parameters);
  // This installation's identifier: made once at random and kept in the data folder.
  static const std::string& DeviceId();
};

}  // namespace zoomix
