/*
 * Maps game milestones to attribution tokens and sends them through the Analytics attribution
 * service; a world or zone index without a token becomes an empty string, which the shared send
 * helper drops.
 */
#include "game/online/AttributionTracker.h"

#include "game/online/AnalyticsTrackers.h"
#include "platform/analytics/Analytics.h"

namespace zoomix {
namespace {

void Send(const std::string& token) {
  // World 5 or zone 0 ends here: their token is empty, so callers need not check the index first.
  if (token.empty()) return;
  AttributionEvent event;
  event.token = token;
  Analytics::Attribution().TrackEvent(event);
}

}  // namespace

std::string AttributionTracker::WorldToken(std::int32_t worldIndex) {
  return worldIndex >= 0 && worldIndex <= 4 ? "world_shown_" + std::to_string(worldIndex) : std::string();
}

std::string AttributionTracker::ZoneToken(std::int32_t zoneIndex) {
  return zoneIndex == 1 || zoneIndex == 2 ? "zone_shown_" + std::to_string(zoneIndex) : std::string();
}

void AttributionTracker::WatchAds(AdsSource source) {
  // Built here and not through Send, because this event also carries a callback parameter.
  AttributionEvent event;
  event.token = kWatchAdsToken;
  event.callbackParameters["WatchAds"] = ToString(source);
  Analytics::Attribution().TrackEvent(event);
}

void AttributionTracker::JailBreak(std::int32_t jailID, std::int32_t jailWorldIndex) {
  if (jailID == 0 && jailWorldIndex == 0) Send(kJailBreakToken);
}

void AttributionTracker::WorldShown(std::int32_t worldIndex) { Send(WorldToken(worldIndex)); }
void AttributionTracker::ZoneShown(std::int32_t zoneIndex) { Send(ZoneToken(zoneIndex)); }

}  // namespace zoomix
