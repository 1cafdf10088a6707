/*
 * Builds the payload of each analytics event and passes it to CustomVistaTracker. A Track call
 * takes the kept map of its event type, overwrites its values and dispatches it. Some events are
 * filtered first: achievements must hit a level exactly, animals must be in the given order and
 * button clicks must open something. Enum values are sent as text through the ToString overloads.
 */
#include "game/online/AnalyticsTrackers.h"

#include <algorithm>

#include "game/online/CustomVistaTracker.h"

namespace zoomix {
namespace {

// One kept map per tracker, as the trackers reuse theirs.
nlohmann::json& Map(VistaTrackerType type) {
  // The type's numeric value is the index, so it must stay within 0 to 7; an additional type needs
  // a larger array. Entries persist between calls, so a tracker has to write all its keys each
  // time or old values would be sent again.
  static nlohmann::json maps[8];
  nlohmann::json& map = maps[static_cast<int>(type)];
  // A default-constructed json value is null, so the first use turns it into an empty object.
  if (!map.is_object()) map = nlohmann::json::object();
  return map;
}

}  // namespace

// These texts become the reported values, so changing one changes the data sent. A value outside
// the enumeration gives "Unknown".
const char* ToString(AdsSource source) {
  switch (source) {
    case AdsSource::AnimalShop: return "AnimalShop";
    case AdsSource::DoubleIdleCoin: return "DoubleIdleCoin";
    case AdsSource::DoubleCoinProduction: return "DoubleCoinProduction";
    case AdsSource::FreeDiamond: return "FreeDiamond";
    case AdsSource::LuckySpin: return "LuckySpin";
    case AdsSource::BankFreeDiamond: return "BankFreeDiamond";
    case AdsSource::PopupFreeDiamond: return "PopupFreeDiamond";
  }
  return "Unknown";
}

const char* ToString(SpinMethod method) {
  switch (method) {
    case SpinMethod::SpinFree: return "SpinFree";
    case SpinMethod::SpinByAds: return "SpinByAds";
    case SpinMethod::SpinByDiamonds: return "SpinByDiamonds";
  }
  return "Unknown";
}

const char* ToString(ShopIcon icon) {
  switch (icon) {
    case ShopIcon::Animal: return "Animal";
    case ShopIcon::Upgrade: return "Upgrade";
    case ShopIcon::Lab: return "Lab";
    case ShopIcon::Bank: return "Bank";
    case ShopIcon::Ads: return "Ads";
    case ShopIcon::LuckySpin: return "LuckySpin";
    case ShopIcon::DiamondCounterPlus: return "DiamondCounterPlus";
  }
  return "Unknown";
}

void AdsTracker::Track(AdsSource adsSource) {
  nlohmann::json& map = Map(VistaTrackerType::Ads);
  map["adsSource"] = ToString(adsSource);
  CustomVistaTracker::Dispatch(VistaTrackerType::Ads, map);
}

void SpinTracker::Track(SpinMethod spinMethod) {
  nlohmann::json& map = Map(VistaTrackerType::Spin);
  map["spinMethod"] = ToString(spinMethod);
  CustomVistaTracker::Dispatch(VistaTrackerType::Spin, map);
}

void ClickOpenButtonTracker::Track(ShopIcon source, bool isOpen) {
  // Only opening is reported; a click that closes the screen sends nothing.
  if (!isOpen) return;
  nlohmann::json& map = Map(VistaTrackerType::ClickOpenButton);
  map["source"] = ToString(source);
  CustomVistaTracker::Dispatch(VistaTrackerType::ClickOpenButton, map);
}

// The steps are increments, so the running sum gives the level thresholds: {10, 20, 30} means 10,
// 30 and 60. Step 30 returns true; step 25 returns false once the sum reaches 30. An empty list
// returns false.
bool UnlockAchievementTracker::ReachesLevel(const std::vector<std::uint64_t>& levelSteps, std::uint64_t currentStep) {
  std::uint64_t sum = 0;
  for (std::uint64_t step : levelSteps) {
    sum += step;
    if (sum == currentStep) return true;
    if (sum > currentStep) return false;
  }
  return false;
}

void UnlockAchievementTracker::Track(const std::string& achievementCode, const std::vector<std::uint64_t>& levelSteps,
                                     std::uint64_t currentStep) {
  // Because only an exact hit counts, the steps between two thresholds send no event.
  if (!ReachesLevel(levelSteps, currentStep)) return;
  nlohmann::json& map = Map(VistaTrackerType::UnlockAchievement);
  map["achievementCode"] = achievementCode;
  map["achievementStep"] = currentStep;
  CustomVistaTracker::Dispatch(VistaTrackerType::UnlockAchievement, map);
}

double UnlockAnimalTracker::PlayedTime(std::int64_t playtimeSeconds, std::int32_t orderPosition,
                                       std::int32_t speciesPerZone) {
  // Turns the position in the overall order into a place within its zone; with 8 species per zone,
  // position 12 is place 4. A size of 0 or less keeps the position and avoids a division by zero.
  const std::int32_t place = speciesPerZone > 0 ? orderPosition % speciesPerZone : orderPosition;
  // The unit depends on the place: minutes for 0 to 3, hours for 4 and 5, days from 6 on. At place
  // 4, 7200 seconds give 2.0, at place 3 they give 120.0.
  const double unit = place <= 3 ? 60.0 : place <= 5 ? 3600.0 : 86400.0;
  return static_cast<double>(playtimeSeconds) / unit;
}

void UnlockAnimalTracker::Track(std::int32_t animalId, std::int32_t level, std::int64_t playtimeSeconds,
                                const std::vector<std::int32_t>& order, std::int32_t speciesPerZone) {
  const auto at = std::find(order.begin(), order.end(), animalId);
  // Without a position there is no unit for the time, so an animal missing from the order is not
  // reported.
  if (at == order.end()) return;
  nlohmann::json& map = Map(VistaTrackerType::UnlockAnimal);
  // The distance from the start of the list is the zero-based position that PlayedTime expects.
  map["playedTime"] = PlayedTime(playtimeSeconds, static_cast<std::int32_t>(at - order.begin()), speciesPerZone);
  map["animalId"] = animalId;
  map["animalLevel"] = level;
  CustomVistaTracker::Dispatch(VistaTrackerType::UnlockAnimal, map);
}

// The three logout events use separate maps, so the value of one does not end up in the payload of
// another.
void LogoutTrackers::TutorialLogout(const std::string& tutorialState) {
  nlohmann::json& map = Map(VistaTrackerType::TutorialLogout);
  map["tutorialState"] = tutorialState;
  CustomVistaTracker::Dispatch(VistaTrackerType::TutorialLogout, map);
}

void LogoutTrackers::AfterTutorialLogout(float time) {
  nlohmann::json& map = Map(VistaTrackerType::AfterTutorialLogout);
  map["time"] = time;
  CustomVistaTracker::Dispatch(VistaTrackerType::AfterTutorialLogout, map);
}

void LogoutTrackers::IntroStoryLogout(std::int32_t pictureIndex) {
  nlohmann::json& map = Map(VistaTrackerType::IntroStoryLogout);
  map["pictureIndex"] = pictureIndex;
  CustomVistaTracker::Dispatch(VistaTrackerType::IntroStoryLogout, map);
}

}  // namespace zoomix
