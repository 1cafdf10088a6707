// AchievementData: one achievement as the content table "achievementData" defines it, together
// with the player's progress on it (currentStep and each level's isClaimed), and the values the
// panel and the manager derive from them. The level targets are running sums: level k is reached
// at the sum of `step` over levels 0..k.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zoomix {

struct AchievementLevel {
  std::uint64_t step = 0;
  std::string animalNameToUnlock;  // the species-unlock family ("AC09" codes); empty otherwise
  std::int32_t reward = 0;         // diamonds
  bool isClaimed = false;
};

struct Achievement {
  std::string ShortCode;
  std::string aName;        // text id of the title
  std::string description;  // text id of the description; a capital X is filled with a number
  bool hidden = false;      // not listed while its step is 0
  std::string previousAchievement;  // code of the predecessor in a chain; empty for none
  std::uint64_t currentStep = 0;
  std::vector<AchievementLevel> achievementLevel;

  // The first unclaimed level; the number of levels when all are claimed.
  std::int32_t GetCurrentLevel() const;
  bool IsCompleted() const { return GetCurrentLevel() >= LevelCount(); }
  bool HasUnclaimedReward() const;
  std::int32_t GetCurrentReward() const;
  std::string GetCurrentAnimalName() const;
  void SetClaimed();
  // Sum of `step` over levels 0..level-1 (levels beyond the list are ignored), wrapping.
  std::uint64_t StepsBefore(std::int32_t level) const;
  std::uint64_t ClaimedSum() const { return StepsBefore(GetCurrentLevel()); }
  // Target of the first unclaimed level (the claimed sum when all are claimed).
  std::uint64_t CurrentTarget() const;
  std::int32_t LevelCount() const { return static_cast<std::int32_t>(achievementLevel.size()); }
  std::string ToString() const;
};

}  // namespace zoomix
