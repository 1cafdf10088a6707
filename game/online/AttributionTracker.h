// AttributionTracker: the milestones reported to the attribution service, each with its token.
// A watched ad (callback parameter "WatchAds" = the source), every break of a jail of world 0,
// worlds 0 to 4 shown (on every world change), zones 1 and 2 shown. The purchase event is the
// diamond store's own (IAPController::AttributionIAPLog).
#pragma once
#include <cstdint>
#include <string>

#include "game/rewards/AdsSource.h"

namespace zoomix {

class AttributionTracker {
 public:
  static constexpr const char* kWatchAdsToken = "watch_ads";
  static constexpr const char* kJailBreakToken = "jail_break_world0";

  static void WatchAds(AdsSource source);
  // Sent when jailID and the world index are both 0: every jail of world 0 (no jail sets an id).
  static void JailBreak(std::int32_t jailID, std::int32_t jailWorldIndex);
  static void WorldShown(std::int32_t worldIndex);
  static void ZoneShown(std::int32_t zoneIndex);
  // The token of a world (0 to 4) or zone (1, 2); empty for the others.
  static std::string WorldToken(std::int32_t worldIndex);
  static std::string ZoneToken(std::int32_t zoneIndex);
};

}  // namespace zoomix
