// AchievementManager: the achievement counters of the gameplay scene, reached through Instance().
// For now it keeps each code's step in memory (created on first use) and offers the calls the rest
// of the game makes: Increment, GetAchievementStep, GetAchievementLevel, ResetAchievement,
// ResetAllAchievements and CheckAnimalUnlock. The definitions, levels, rewards, the progress file
// and the panel come with the achievements screen.
//
// It counts what the player manager tells through its events (steps, resets, the run minutes for
// "AC18", the coins per second for "AC23", a species' first Baby) and resets "AC16" on each new
// day; nothing below it calls it.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "game/state/PlayerManagerLinks.h"

namespace zoomix {

class AchievementManager : public Component, public Singleton<AchievementManager> {
 public:
  void Awake() override;
  void OnDestroy() override;

  // Adds step to the code's counter, wrapping modulo 2^64.
  void Increment(const std::string& shortCode, std::uint64_t step);
  std::uint64_t GetAchievementStep(const std::string& shortCode) const;
  // The first unclaimed level; 0 until levels and claims exist.
  std::int32_t GetAchievementLevel(const std::string& shortCode) const;
  // Back to the start of `level`: the sum of the steps of the levels before it (0 for level 0).
  void ResetAchievement(const std::string& shortCode, std::int32_t level);
  // Deletes the progress file "achievement.json" of the data folder; counters in memory stay.
  static void ResetAllAchievements();
  // The player got the first baby of a species. Recorded until the species-unlock family exists.
  void CheckAnimalUnlock(std::int32_t animalId);

  const std::vector<std::int32_t>& unlockedAnimalIds() const { return unlockedAnimalIds_; }

 private:
  void ListenToPlayer(PlayerManager& pm);
  // "AC18" holds the longest run in minutes: raised by one each minute this run is past it.
  void CountRunMinute(std::int64_t minutes);
  // "AC23", "AC23.1" and "AC23.2" follow the coins per second, down as well as up.
  void FollowCoinPerSec(std::uint64_t sum);

  PlayerManagerLinks player_;
  ListenerId newDayListener_ = 0;
  std::map<std::string, std::uint64_t> steps_;
  std::vector<std::int32_t> unlockedAnimalIds_;
};

}  // namespace zoomix
