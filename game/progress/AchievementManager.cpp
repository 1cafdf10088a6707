#include "game/progress/AchievementManager.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "game/state/CheckDateManager.h"

namespace zoomix {

void AchievementManager::Awake() {
  if (!ClaimInstance()) return;
  player_.LinkWhenReady(*this, [this](PlayerManager& pm) { ListenToPlayer(pm); });
  // "AC16" counts within one day.
  newDayListener_ = CheckDateManager::OnNewDay().AddListener([this] {
    ResetAchievement("AC16", GetAchievementLevel("AC16"));
  });
}

void AchievementManager::OnDestroy() {
  if (Instance() != this) return;
  player_.Clear();
  CheckDateManager::OnNewDay().RemoveListener(newDayListener_);
  ReleaseInstance();
}

void AchievementManager::ListenToPlayer(PlayerManager& pm) {
  // A first play starts a new player: the progress file of the one before is dropped.
  if (pm.createdFreshRecord()) ResetAllAchievements();
  player_.Listen(&PlayerManager::OnAchievementStep,
                 [this](const std::string& code, std::uint64_t amount) { Increment(code, amount); });
  player_.Listen(&PlayerManager::OnAchievementReset,
                 [this](const std::string& code, std::int32_t level) { ResetAchievement(code, level); });
  player_.Listen(&PlayerManager::OnAnimalUnlocked, [this](std::int32_t animalId) { CheckAnimalUnlock(animalId); });
  player_.Listen(&PlayerManager::OnRunMinute, [this](std::int64_t minutes) { CountRunMinute(minutes); });
  player_.Listen(&PlayerManager::OnCoinPerSecCounted, [this](std::uint64_t sum) { FollowCoinPerSec(sum); });
}

void AchievementManager::CountRunMinute(std::int64_t minutes) {
  if (minutes > 0 && static_cast<std::uint64_t>(minutes) > GetAchievementStep("AC18")) Increment("AC18", 1);
}

void AchievementManager::FollowCoinPerSec(std::uint64_t sum) {
  for (const char* code : {"AC23", "AC23.1", "AC23.2"}) {
    // Wrapping subtraction: the step lands on the sum even when the sum went down.
    Increment(code, sum - GetAchievementStep(code));
  }
}

void AchievementManager::Increment(const std::string& shortCode, std::uint64_t step) {
  steps_[shortCode] += step;  // unsigned: wraps by definition
}

std::uint64_t AchievementManager::GetAchievementStep(const std::string& shortCode) const {
  const auto it = steps_.find(shortCode);
  return it == steps_.end() ? 0 : it->second;
}

std::int32_t AchievementManager::GetAchievementLevel(const std::string& /*shortCode*/) const { return 0; }

void AchievementManager::ResetAchievement(const std::string& shortCode, std::int32_t /*level*/) {
  // Without level definitions every level starts at 0.
  steps_[shortCode] = 0;
}

void AchievementManager::ResetAllAchievements() {
  const std::string path = Paths::InData("achievement.json");
  if (Files::Exists(path)) Files::Delete(path);
}

void AchievementManager::CheckAnimalUnlock(std::int32_t animalId) {
  unlockedAnimalIds_.push_back(animalId);
  Log::Info("Achievements: species " + std::to_string(animalId) + " unlocked");
}

}  // namespace zoomix
