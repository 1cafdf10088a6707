// AchievementManager: the achievements of the gameplay scene, reached through Instance(). It holds
// the definitions of "achievementData" and the player's record of each (step and claimed levels),
// counts what the rest of the game raises (Increment, and the player manager's events: steps,
// resets, the run minutes for "AC18", the coins per second for "AC23", a species' first Baby), pays
// claimed levels in diamonds and keeps the progress in "achievement.json" of the data folder.
//
// The file is read in the creation step, so the counts the player manager raises in its start step
// ("AC15", "AC21") land on the stored progress. It is written safely (temporary file, rename, the
// old one kept as ".bak") when the app is paused, after each claim, and when the scene ends or the
// app quits. An unreadable file is set aside, the backup is tried, and the player is told.
// Screens listen to OnMarksChanged for the notification dots and to OnRecordsChanged to redraw.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "game/catalog/AchievementData.h"
#include "game/state/PlayerManagerLinks.h"

namespace zoomix {

class AchievementManager : public Component, public Singleton<AchievementManager> {
 public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // Adds step to the code's counter, wrapping modulo 2^64; nothing for an unknown code or one whose
  // predecessor is not completed.
  void Increment(const std::string& shortCode, std::uint64_t step);
  std::uint64_t GetAchievementStep(const std::string& shortCode) const;
  // The first unclaimed level; 0 for an unknown code.
  std::int32_t GetAchievementLevel(const std::string& shortCode) const;
  // Back to the start of `level` (clamped to the levels there are); claimed flags stay.
  void ResetAchievement(const std::string& shortCode, std::int32_t level);
  // Deletes the progress file and its backup; the records in memory stay.
  static void ResetAllAchievements();
  // The player got the first baby of a species: raises the first "AC09" record naming it.
  void CheckAnimalUnlock(std::int32_t animalId);

  // What the panel lists: records in process or without a predecessor, not hidden or with a step,
  // claimable ones moved to the front (SortAchievement).
  std::vector<const Achievement*> LoadData() const;
  static void SortAchievement(std::vector<const Achievement*>& list);
  bool HasAnyUnclaimed() const;
  // Pays the current level of the code's record in diamonds, marks it claimed and saves at once.
  // False (nothing changed) when it has nothing to claim.
  bool Claim(const std::string& shortCode);
  // Shows the marks (OnMarksChanged) once the tutorial's part 3 is done.
  void ToggleMarks();
  bool IsInProcess(const Achievement& a) const;
  const Achievement* Find(const std::string& shortCode) const;
  // The first record whose predecessor is the given record.
  const Achievement* GetNextAchievement(const Achievement& a) const;

  std::string Serialize() const;
  void SetPlayerAchievements(std::vector<Achievement> list);
  const std::vector<Achievement>& playerAchievements() const { return playerAchievements_; }
  const std::vector<Achievement>& achievements() const { return achievements_; }
  std::int32_t PlayerAchievementsCount() const { return static_cast<std::int32_t>(playerAchievements_.size()); }

  static std::string SavePath();
  static std::string BackupPath();

  Event<bool> OnMarksChanged;  // true: something can be claimed
  Event<> OnRecordsChanged;    // a step, a claim or a reload changed what the panel shows

 private:
  Achievement* FindMutable(const std::string& shortCode);
  void LoadDefinitions();
  std::vector<Achievement> LoadAndUpdate();
  void CheckDailyStart();
  void ListenToPlayer(PlayerManager& pm);
  void CountRunMinute(std::int64_t minutes);
  void FollowCoinPerSec(std::uint64_t sum);
  void Save();
  void IndexPlayerAchievements();

  PlayerManagerLinks player_;
  ListenerId newDayListener_ = 0;
  std::vector<Achievement> achievements_;
  std::vector<Achievement> playerAchievements_;
  // The position of each code's first record in playerAchievements_, rebuilt when the list is set:
  // the game counts progress by code many times a second.
  std::unordered_map<std::string, std::size_t> indexByCode_;
  std::string loadProblem_;
  bool loaded_ = false;
};

}  // namespace zoomix
