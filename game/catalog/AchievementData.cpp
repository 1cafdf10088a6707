/*
 * Derives an achievement's level, target and reward from two pieces of stored progress:
 * currentStep and the isClaimed marks. The current level is the first unclaimed one, and the other
 * values follow from it, so SetClaimed moves them all on by one level.
 */
#include "game/catalog/AchievementData.h"

namespace zoomix {

std::int32_t Achievement::GetCurrentLevel() const {
  for (std::size_t i = 0; i < achievementLevel.size(); ++i) {
    if (!achievementLevel[i].isClaimed) return static_cast<std::int32_t>(i);
  }
  return LevelCount();
}

std::uint64_t Achievement::StepsBefore(std::int32_t level) const {
  std::uint64_t sum = 0;
  for (std::int32_t i = 0; i < level && i < LevelCount(); ++i) sum += achievementLevel[static_cast<std::size_t>(i)].step;
  return sum;
}

std::uint64_t Achievement::CurrentTarget() const {
  const std::int32_t level = GetCurrentLevel();
  // StepsBefore leaves out the level it is given, hence the + 1. With steps 10, 20, 30 and the
  // first level claimed, level is 1 and the target is 10 + 20 = 30.
  return StepsBefore(level < LevelCount() ? level + 1 : level);
}

bool Achievement::HasUnclaimedReward() const {
  // CurrentTarget() of the first unclaimed level, summed on the way to it: one walk of the levels
  // (the marks and the scripted player ask this of every achievement often).
  std::uint64_t target = 0;
  for (const auto& level : achievementLevel) {
    target += level.step;
    if (!level.isClaimed) return currentStep >= target;
  }
  return false;
}

std::int32_t Achievement::GetCurrentReward() const {
  const std::int32_t level = GetCurrentLevel();
  return level < LevelCount() ? achievementLevel[static_cast<std::size_t>(level)].reward : 0;
}

std::string Achievement::GetCurrentAnimalName() const {
  const std::int32_t level = GetCurrentLevel();
  return level < LevelCount() ? achievementLevel[static_cast<std::size_t>(level)].animalNameToUnlock : std::string();
}

// Marks one level per call and does not compare currentStep with the target; HasUnclaimedReward
// answers that. Does nothing once all are claimed.
void Achievement::SetClaimed() {
  const std::int32_t level = GetCurrentLevel();
  if (level < LevelCount()) achievementLevel[static_cast<std::size_t>(level)].isClaimed = true;
}

std::string Achievement::ToString() const {
  return "Code: " + ShortCode + ", Name: " + aName + ", Current step: " + std::to_string(currentStep);
}

}  // namespace zoomix
