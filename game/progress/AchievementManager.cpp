#include "game/progress/AchievementManager.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace zoomix {

void AchievementManager::Awake() { ClaimInstance(); }

void AchievementManager::OnDestroy() { ReleaseInstance(); }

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
