/*
 * Keeps the player's achievement records in playerAchievements_ and tops them up from the
 * definitions in achievements_, which Awake loads first because reading the save file needs them.
 * Calls from the game and the player manager's events end in Increment or ResetAchievement, which
 * find a record through indexByCode_, change its step and raise OnRecordsChanged. Save does
 * nothing until loaded_ is set, so a manager that has not finished loading cannot write an empty
 * list over the stored progress. Claim turns a finished level into diamonds.
 */
#include "game/progress/AchievementManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Clock.h"
#include "engine/core/FileWriteQueue.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "game/catalog/AchievementTables.h"
#include "game/catalog/AnimalManager.h"
#include "game/catalog/ContentError.h"
#include "game/catalog/ContentJson.h"
#include "game/progress/AchievementFile.h"
#include "game/state/CheckDateManager.h"
#include "game/state/MessagePanel.h"
#include "game/state/ReadingFileManager.h"

namespace zoomix {

namespace {

constexpr const char* kFileName = "achievement.json";

// Works byte by byte. The cast to unsigned char is needed because std::tolower has no defined
// result for negative values, which a plain char can hold.
std::string Lower(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

// Turns "data/a.json" into "a.json" for the message the player sees; a path without a slash comes
// back whole.
std::string FileNameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string AchievementManager::SavePath() { return Paths::InData(kFileName); }
std::string AchievementManager::BackupPath() { return SavePath() + ".bak"; }

void AchievementManager::Awake() {
  // A duplicate leaves with loaded_ still false, so its later pause and quit calls write nothing.
  if (!ClaimInstance()) return;
  LoadDefinitions();
  // The player manager was created first: a first play starts a new player, so the progress file
  // of the one before is dropped before anything is read.
  PlayerManager* pm = PlayerManager::Instance();
  if (pm && pm->createdFreshRecord()) ResetAllAchievements();
  playerAchievements_ = LoadAndUpdate();
  IndexPlayerAchievements();
  loaded_ = true;
  // Comes after the index and loaded_ are set, because it changes records by code through
  // ResetAchievement and Increment.
  CheckDailyStart();
  player_.LinkWhenReady(*this, [this](PlayerManager& manager) { ListenToPlayer(manager); });
  // "AC16" counts within one day.
  newDayListener_ = CheckDateManager::OnNewDay().AddListener([this] {
    // Resetting to the current level rather than to 0 keeps the steps the earlier levels needed,
    // so the player loses just the progress made towards the level in hand.
    ResetAchievement("AC16", GetAchievementLevel("AC16"));
  });
}

void AchievementManager::Start() {
  // LoadAndUpdate runs in Awake and merely stores its message; it is shown here, then cleared so
  // it appears once.
  if (!loadProblem_.empty()) MessagePanel::Show(loadProblem_);
  loadProblem_.clear();
  ToggleMarks();
}

void AchievementManager::OnDestroy() {
  // A duplicate stops here: it loaded no records to save and added no new-day listener to remove.
  if (Instance() != this) return;
  Save();
  player_.Clear();
  CheckDateManager::OnNewDay().RemoveListener(newDayListener_);
  ReleaseInstance();
}

void AchievementManager::OnApplicationPause(bool paused) {
  if (paused) Save();
}

void AchievementManager::OnApplicationQuit() { Save(); }

// With an empty table LoadAndUpdate appends no fresh records, so the list then holds at most what
// the save file gives.
void AchievementManager::LoadDefinitions() {
  try {
    achievements_ = ParseAchievementData(LoadContentText(kAchievementDataResource));
  } catch (const ContentError& e) {
    // The start of the game checks the table first; a test scene without it simply has none.
    Log::Error(e.what());
    achievements_.clear();
  }
}

// The stored records in their order, then a fresh record for every definition not yet stored.
std::vector<Achievement> AchievementManager::LoadAndUpdate() {
  std::vector<Achievement> list;
  const std::string path = SavePath();
  if (Files::Exists(path)) {
    const std::optional<std::string> text = Files::ReadAllText(path);
    // A file that exists but yields no text gets an error of its own and so takes the same
    // recovery path as text that does not parse.
    achievement_file::ReadResult read =
        text ? achievement_file::Deserialize(*text, achievements_) : achievement_file::ReadResult{{}, "achievement.json: the file cannot be read"};
    // An empty error string is the sign of success; the records are used in that case alone.
    if (read.error.empty()) {
      list = std::move(read.records);
    } else {
      // Done before anything else, because the next Save writes to this same path. An empty result
      // means the file was not moved, and the log then names the original path.
      const std::string aside = ReadingFileManager::SetAsideBrokenFile(path, text);
      Log::Error("The achievements could not be read (" + read.error + "); the file was kept as " +
                 (aside.empty() ? path : aside));
      // The backup is consulted just for a main file that is present but unreadable. When the main
      // file is missing, the list starts from the definitions without a message.
      std::optional<std::string> backupText = Files::ReadAllText(BackupPath());
      achievement_file::ReadResult backup;
      if (backupText) backup = achievement_file::Deserialize(*backupText, achievements_);
      if (backupText && backup.error.empty()) {
        list = std::move(backup.records);
        loadProblem_ = "Your achievements could not be read and were restored from the backup copy.";
      } else {
        loadProblem_ = "Your achievements could not be read" +
                       (aside.empty() ? std::string() : " and were kept aside as " + FileNameOf(aside)) +
                       ". They start again from zero.";
      }
    }
  }
  for (const Achievement& definition : achievements_) {
    // The search also sees records appended earlier in this loop, so a code that appears twice in
    // the table is added once. On a first run the list is empty and the definitions fill it.
    const bool stored = std::any_of(list.begin(), list.end(),
                                    [&](const Achievement& r) { return r.ShortCode == definition.ShortCode; });
    if (!stored) list.push_back(definition);
  }
  return list;
}

// "AC16" counts the starts of the game on the current UTC day, judged on the stored last login
// before the start step moves it.
void AchievementManager::CheckDailyStart() {
  const PlayerManager* pm = PlayerManager::Instance();
  // Without a player manager the last login counts as tick 0, so the dates differ and the day's
  // count starts over.
  const std::int64_t lastLogin = pm ? pm->Player().lastLogin.ticks : 0;
  if (Clock::DatePart(lastLogin) != Clock::DatePart(Clock::UtcNow())) {
    ResetAchievement("AC16", GetAchievementLevel("AC16"));
  }
  // Follows the reset, so the first start of a day leaves the step one above the start of the
  // level and the second start two above, provided Increment accepts the code.
  Increment("AC16", 1);
}

void AchievementManager::ListenToPlayer(PlayerManager& pm) {
  // These handlers capture this, which is why OnDestroy clears player_ before the object goes.
  player_.Listen(&PlayerManager::OnAchievementStep,
                 [this](const std::string& code, std::uint64_t amount) { Increment(code, amount); });
  player_.Listen(&PlayerManager::OnAchievementReset,
                 [this](const std::string& code, std::int32_t level) { ResetAchievement(code, level); });
  player_.Listen(&PlayerManager::OnAnimalUnlocked, [this](std::int32_t animalId) { CheckAnimalUnlock(animalId); });
  player_.Listen(&PlayerManager::OnRunMinute, [this](std::int64_t minutes) { CountRunMinute(minutes); });
  player_.Listen(&PlayerManager::OnCoinPerSecCounted, [this](std::uint64_t sum) { FollowCoinPerSec(sum); });
  (void)pm;
}

void AchievementManager::CountRunMinute(std::int64_t minutes) {
  // The counter acts as a high-water mark: at step 30 the minutes 1 to 30 of a new run add nothing
  // and minute 31 adds one. The sign is tested before the cast, since a negative value would
  // become a huge unsigned one.
  if (minutes > 0 && static_cast<std::uint64_t>(minutes) > GetAchievementStep("AC18")) Increment("AC18", 1);
}

void AchievementManager::FollowCoinPerSec(std::uint64_t sum) {
  // The difference is taken per code because the steps can differ. At step 100 a sum of 120 adds
  // 20, and a sum of 80 adds 2^64 - 20, which wraps to 80. A code Increment refuses stays behind
  // and catches up in one call once its predecessor is completed.
  for (const char* code : {"AC23", "AC23.1", "AC23.2"}) {
    // Wrapping subtraction: the step lands on the sum even when the sum went down.
    Increment(code, sum - GetAchievementStep(code));
  }
}

void AchievementManager::IndexPlayerAchievements() {
  indexByCode_.clear();
  // emplace leaves an existing key alone, so the first record of a repeated code wins, just as it
  // does in the walk in Find.
  for (std::size_t i = 0; i < playerAchievements_.size(); ++i) indexByCode_.emplace(playerAchievements_[i].ShortCode, i);
}

const Achievement* AchievementManager::Find(const std::string& shortCode) const {
  const auto at = indexByCode_.find(shortCode);
  // The position is trusted only after a bounds check and a comparison of the code, so a stale
  // index cannot hand out the wrong record.
  if (at != indexByCode_.end() && at->second < playerAchievements_.size() &&
      playerAchievements_[at->second].ShortCode == shortCode) {
    return &playerAchievements_[at->second];
  }
  // Not indexed (or the list changed under the index): the walk the index stands for.
  for (const Achievement& a : playerAchievements_) {
    if (a.ShortCode == shortCode) return &a;
  }
  return nullptr;
}

Achievement* AchievementManager::FindMutable(const std::string& shortCode) {
  // The cast is allowed because this method is not const, so the records it reaches are not const
  // either.
  return const_cast<Achievement*>(Find(shortCode));
}

bool AchievementManager::IsInProcess(const Achievement& a) const {
  if (a.IsCompleted()) return false;
  if (a.previousAchievement.empty()) return true;
  const Achievement* previous = Find(a.previousAchievement);
  // A predecessor that is not in the list counts as not completed, which keeps the record out of
  // process.
  return previous && previous->IsCompleted();
}

// Unlike IsInProcess, this does not look at the record's own completion, so a completed record
// goes on counting.
void AchievementManager::Increment(const std::string& shortCode, std::uint64_t step) {
  Achievement* a = FindMutable(shortCode);
  if (!a) return;
  if (!a->previousAchievement.empty()) {
    const Achievement* previous = Find(a->previousAchievement);
    if (!previous || !previous->IsCompleted()) return;
  }
  a->currentStep += step;  // unsigned: wraps by definition
  ToggleMarks();
  // Raised for every accepted call, even one with a step of 0, as when FollowCoinPerSec receives
  // an unchanged sum.
  OnRecordsChanged.Invoke();
}

std::uint64_t AchievementManager::GetAchievementStep(const std::string& shortCode) const {
  const Achievement* a = Find(shortCode);
  return a ? a->currentStep : 0;
}

std::int32_t AchievementManager::GetAchievementLevel(const std::string& shortCode) const {
  const Achievement* a = Find(shortCode);
  return a ? a->GetCurrentLevel() : 0;
}

void AchievementManager::ResetAchievement(const std::string& shortCode, std::int32_t level) {
  Achievement* a = FindMutable(shortCode);
  if (!a) return;
  // Negative levels are raised to 0 here; the upper limit is left to StepsBefore.
  a->currentStep = a->StepsBefore(std::max(level, 0));
  OnRecordsChanged.Invoke();
}

void AchievementManager::ResetAllAchievements() {
  // The backup goes too, or a later unreadable file could be replaced by the former player's
  // progress.
  for (const std::string& path : {SavePath(), BackupPath()}) {
    if (Files::Exists(path)) Files::Delete(path);
  }
}

void AchievementManager::CheckAnimalUnlock(std::int32_t animalId) {
  const AnimalManager* animals = AnimalManager::Instance();
  // The species is identified through its level 1 entry; without that entry there is no name to
  // compare and nothing is counted.
  const AnimalData* baby = animals ? animals->GetAnimalData(animalId, 1) : nullptr;
  if (!baby) return;
  const std::string name = Lower(baby->animalType.name);
  for (const Achievement& a : playerAchievements_) {
    // Matches the text anywhere in the code, so a code that extends "AC09" with a suffix takes
    // part as well.
    if (a.ShortCode.find("AC09") == std::string::npos) continue;
    for (const AchievementLevel& level : a.achievementLevel) {
      if (Lower(level.animalNameToUnlock) == name) {
        Increment(a.ShortCode, 1);
        // One unlock raises at most one record. The search ends here even when Increment refused
        // the step because of an uncompleted predecessor.
        return;
      }
    }
  }
}

// The pointers lead into playerAchievements_, so the result must not be kept across
// SetPlayerAchievements.
std::vector<const Achievement*> AchievementManager::LoadData() const {
  std::vector<const Achievement*> list;
  for (const Achievement& a : playerAchievements_) {
    // A completed record stays listed if it starts a chain, while a completed follow-up drops out.
    // A hidden record appears once its step is no longer 0.
    if ((IsInProcess(a) || a.previousAchievement.empty()) && (!a.hidden || a.currentStep != 0)) list.push_back(&a);
  }
  SortAchievement(list);
  return list;
}

// Not a stable sort, on purpose: claimable records come first, the others in whatever order the
// swaps leave them.
void AchievementManager::SortAchievement(std::vector<const Achievement*>& list) {
  for (std::size_t i = 0; i + 1 < list.size(); ++i) {
    for (std::size_t j = i + 1; j < list.size(); ++j) {
      // For A, B, C with just C claimable, the first pass swaps A and C and gives C, B, A: the
      // claimable record leads, but A and B have changed order.
      if (!list[i]->HasUnclaimedReward() && list[j]->HasUnclaimedReward()) std::swap(list[i], list[j]);
    }
  }
}

bool AchievementManager::HasAnyUnclaimed() const {
  return std::any_of(playerAchievements_.begin(), playerAchievements_.end(),
                     [](const Achievement& a) { return a.HasUnclaimedReward(); });
}

bool AchievementManager::Claim(const std::string& shortCode) {
  Achievement* a = FindMutable(shortCode);
  if (!a || !a->HasUnclaimedReward()) return false;
  // Read before SetClaimed, because claiming moves the record on to its next level and the reward
  // would then be that level's.
  const std::int32_t reward = a->GetCurrentReward();
  a->SetClaimed();
  // The claimed flag reaches its file before the diamonds reach theirs: a process killed between
  // the two writes then loses this one reward rather than paying it a second time.
  Save();
  if (PlayerManager* pm = PlayerManager::Instance()) {
    pm->SetDiamond(pm->Diamond() + static_cast<float>(reward));
    pm->SavePlayerData();
  }
  ToggleMarks();
  OnRecordsChanged.Invoke();
  return true;
}

void AchievementManager::ToggleMarks() {
  const PlayerManager* pm = PlayerManager::Instance();
  // Before the tutorial reaches the achievements the marks stay as they are.
  if (!pm || pm->Player().TutorialSaveData.TUTORIAL_PART3 == 0) return;
  OnMarksChanged.Invoke(HasAnyUnclaimed());
}

const Achievement* AchievementManager::GetNextAchievement(const Achievement& a) const {
  for (const Achievement& r : playerAchievements_) {
    if (r.previousAchievement == a.ShortCode) return &r;
  }
  return nullptr;
}

std::string AchievementManager::Serialize() const { return achievement_file::Serialize(playerAchievements_); }

void AchievementManager::Save() {
  if (!loaded_) return;
  const std::string path = SavePath();
  // The records are turned into text at the call, so later changes wait for the next save. The
  // callback holds a copy of path and not this, so it does not depend on the manager still
  // existing after the save in OnDestroy.
  FileWriteQueue::WriteAtomically(path, achievement_file::Serialize(playerAchievements_), true,
                                  [path](const FileWriteResult& r) {
                                    if (!r.ok) Log::Error("Saving the achievements to " + path + " failed: " + r.error);
                                    // The main file can be written while keeping the old one
                                    // fails, which is worth a warning but not an error.
                                    if (r.ok && !r.backupError.empty()) {
                                      Log::Warning("The achievements were saved, but no backup copy was kept: " +
                                                   r.backupError);
                                    }
                                  });
}

void AchievementManager::SetPlayerAchievements(std::vector<Achievement> list) {
  // Pointers obtained earlier from Find or LoadData no longer lead to valid records after this,
  // and the index must be rebuilt before the listeners look anything up.
  playerAchievements_ = std::move(list);
  IndexPlayerAchievements();
  ToggleMarks();
  OnRecordsChanged.Invoke();
}

}  // namespace zoomix
