// The trackers of the custom analytics events. Each keeps one parameter map and reuses it for every
// report (keys are overwritten, never removed) and sends through CustomVistaTracker. They are
// told by AnalyticsManager, which listens to the floor, the ads and the app's pause, or called
// one-way by the feature that has the news (a wheel spin, a shop button opened).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/rewards/AdsSource.h"

namespace zoomix {

enum class SpinMethod { SpinFree = 0, SpinByAds = 1, SpinByDiamonds = 2 };
enum class ShopIcon { Animal = 0, Upgrade = 1, Lab = 2, Bank = 3, Ads = 4, LuckySpin = 5, DiamondCounterPlus = 6 };

const char* ToString(AdsSource source);
const char* ToString(SpinMethod method);
const char* ToString(ShopIcon icon);

// "Ads": an ad reward was granted for that source.
class AdsTracker {
 public:
  static void Track(AdsSource adsSource);
};

// "Spin": a wheel spin, free, by ad or by diamonds.
class SpinTracker {
 public:
  static void Track(SpinMethod spinMethod);
};

// "ClickOpenButton": a main-screen shop button was opened (isOpen true).
class ClickOpenButtonTracker {
 public:
  static void Track(ShopIcon source, bool isOpen);
};

// "UnlockAchievement": on every achievement increment; sent only when the current step equals the
// running sum of the levels' steps at one of its levels.
class UnlockAchievementTracker {
 public:
  // Whether `currentStep` is one of the running sums of `levelSteps` (the search stops at the
  // first sum above it).
  static bool ReachesLevel(const std::vector<std::uint64_t>& levelSteps, std::uint64_t currentStep);
  static void Track(const std::string& achievementCode, const std::vector<std::uint64_t>& levelSteps,
                    std::uint64_t currentStep);
};

// "UnlockAnimal": a kind of animal the record does not list yet.
class UnlockAnimalTracker {
 public:
  // "playedTime": played seconds in minutes, hours or days by the species' place in its zone
  // (0-3 minutes, 4-5 hours, 6 and more days); the place is the species' position in the species
  // order modulo the number of species of the first zone.
  static double PlayedTime(std::int64_t playtimeSeconds, std::int32_t orderPosition, std::int32_t speciesPerZone);
  // Sends the event when the species is in `order` (the game-wide species order).
  static void Track(std::int32_t animalId, std::int32_t level, std::int64_t playtimeSeconds,
                    const std::vector<std::int32_t>& order, std::int32_t speciesPerZone);
};

// The three logouts, sent when the app goes to the background.
class LogoutTrackers {
 public:
  static void TutorialLogout(const std::string& tutorialState);
  static void AfterTutorialLogout(float time);
  static void IntroStoryLogout(std::int32_t pictureIndex);
};

}  // namespace zoomix
