/*
 * Saves and loads the player's record and fetches sprites, textures and the localisation text. A
 * save serializes the record and writes it either at once or through the write queue, and both
 * ways report their result through the same helper. Loading with recovery goes down a ladder: the
 * main file, the main file with broken optional parts reset, the backup, and last a fresh record.
 * An unreadable file is moved aside before a later step can lead to a new save over it, and the
 * outcome and message tell the caller which step succeeded.
 */
#include "game/state/ReadingFileManager.h"

#include <cstdio>
#include <optional>
#include <stdexcept>

#include "engine/core/Clock.h"
#include "engine/core/FileWriteQueue.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteAtlas.h"

namespace zoomix {

namespace {

constexpr const char* kSaveFileName = "PlayerData.json";

std::string FileNameOf(const std::string& path) {
  // Only the part after the last slash is kept, so messages show "PlayerData.json" without its
  // folder; a path without a slash is returned whole.
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "<path>.broken-yyyyMMdd-HHmmss" in UTC, with "-2", "-3", ... when that name is taken.
std::string BrokenPathFor(const std::string& path) {
  // The fields are zero-padded, so 5 March 2024, 07:08:09 becomes "20240305-070809" and names sort
  // by time.
  CivilTime c = Clock::ToCivil(Clock::UtcNow());
  char stamp[32] = {};
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", c.year, c.month, c.day, c.hour, c.minute, c.second);
  std::string base = path + ".broken-" + stamp;
  std::string candidate = base;
  // Counting starts at 2 because the plain name is the first: if it and "-2" are taken, the result
  // ends in "-3".
  for (int n = 2; Files::Exists(candidate); ++n) candidate = base + "-" + std::to_string(n);
  return candidate;
}

// Moves an unreadable file out of the way so no later save overwrites it. When it cannot be
// renamed, a copy of its text is written aside instead. Returns where it went, or empty.
std::string SetAside(const std::string& path, const std::optional<std::string>& text) {
  std::string aside = BrokenPathFor(path);
  // Renaming keeps the original bytes and frees the path. The copy made as a fallback leaves the
  // original where it is and needs text that could be read, so without text a failed rename ends
  // in the error below.
  if (Files::Rename(path, aside)) return aside;
  if (text && Files::WriteAllText(aside, *text)) return aside;
  Log::Error("Could not set aside the unreadable file " + path);
  return {};
}

// The fields tell apart the ways a read can end: no file (exists false), a file that cannot be
// read (no text), text that does not parse (text but no player), and success (player set). The
// error is filled by the reading or parsing that failed.
struct FileRead {
  bool exists = false;
  std::optional<Player> player;
  std::optional<std::string> text;
  std::string error;
};

// What a player calls each optional part of the record, for the message that it was reset.
std::string PartName(const std::string& key) {
  static const std::pair<const char*, const char*> kNames[] = {
      {"galleryStatus", "the gallery"},
      {"lastLogin", "the time you last left"},
      {"AnimalShopAdsData", "the animal shop's video offers"},
      {"ExclamationMarkData", "the new-item marks"},
      {"FreeDiamondAdsData", "the free diamonds offer"},
      {"DoubleCoinProductionData", "the double production"},
      {"TutorialSaveData", "the tutorial progress"},
      {"LuckySpinSaveData", "the lucky wheel"},
      {"Playtime", "the play time"},
  };
  for (const auto& [k, name] : kNames) {
    if (key == k) return name;
  }
  // A key without an entry in the table is shown as it is, so a new optional part still appears in
  // the message.
  return key;
}

std::string PartList(const std::vector<PlayerPartReset>& parts) {
  std::string list;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // The last separator is " and ", the others are commas: three parts give "the gallery, the
    // play time and the lucky wheel", and a single part gets no separator.
    if (i > 0) list += i + 1 == parts.size() ? " and " : ", ";
    list += PartName(parts[i].key);
  }
  return list;
}

// A record whose required keys read, with its broken optional parts at their defaults.
std::optional<Player> Salvage(const std::string& path, const FileRead& read, std::vector<PlayerPartReset>& parts) {
  // A missing or unreadable file has no text, so there is nothing to salvage and the caller goes
  // on to the backup.
  if (!read.text) return std::nullopt;
  std::string error;
  std::optional<Player> player = Player::SalvagePlayer(*read.text, error, parts, FileNameOf(path));
  // A record with no reset part is refused as well, because the caller's message has to name at
  // least one part.
  if (!player || parts.empty()) return std::nullopt;
  for (const PlayerPartReset& part : parts) Log::Warning("Save file: reset to its defaults: " + part.error);
  return player;
}

FileRead ReadRecord(const std::string& path) {
  FileRead read;
  read.exists = Files::Exists(path);
  if (!read.exists) return read;
  read.text = Files::ReadAllText(path);
  if (!read.text) {
    read.error = FileNameOf(path) + ": the file cannot be read";
    return read;
  }
  // The text is kept in the result even when parsing fails, since both salvaging and setting aside
  // need it.
  read.player = Player::TryParsePlayer(*read.text, read.error, FileNameOf(path));
  return read;
}

}  // namespace

std::string ReadingFileManager::SavePath() { return Paths::DataDir() + "/" + kSaveFileName; }

std::string ReadingFileManager::BackupPath() { return SavePath() + ".bak"; }

namespace {

// Logs how a write of the record went; the backup problem a caller tells (empty when none).
std::string ReportRecordWrite(const std::string& path, const FileWriteResult& r) {
  // A failed write returns an empty string, just like a write without backup trouble, so callers
  // must look at r.ok before they pass the result on.
  if (!r.ok) {
    Log::Error("Saving the player record to " + path + " failed: " + r.error);
    return {};
  }
  if (!r.backupError.empty()) {
    Log::Warning("The player record was saved to " + path + ", but the backup copy could not be kept: " +
                 r.backupError);
  }
  return r.backupError;
}

}  // namespace

bool ReadingFileManager::SavePlayerData(const Player& player, std::string* backupProblem) {
  const std::string path = SavePath();
  FileWriteResult r;
  r.ok = Files::WriteAtomically(path, Player::SerializePlayer(player), true, &r.error, &r.backupError);
  const std::string problem = ReportRecordWrite(path, r);
  // After a failed write the caller's string is left untouched; after a good one it is
  // overwritten, with an empty string when the backup was kept.
  if (r.ok && backupProblem) *backupProblem = problem;
  return r.ok;
}

void ReadingFileManager::QueueSavePlayerData(const Player& player,
                                             std::function<void(const std::string& backupProblem)> saved) {
  const std::string path = SavePath();
  // The record is serialized here, before the write is queued, so changes made to the player
  // afterwards are not part of this save. The callback owns its copies of the path and of the
  // caller's function because it may run after this method has returned.
  FileWriteQueue::WriteAtomically(path, Player::SerializePlayer(player), true,
                                  [path, saved = std::move(saved)](const FileWriteResult& r) {
                                    const std::string problem = ReportRecordWrite(path, r);
                                    // The caller hears only of successful writes; a failed one is
                                    // just logged.
                                    if (r.ok && saved) saved(problem);
                                  });
}

std::string ReadingFileManager::SetAsideBrokenFile(const std::string& path, const std::optional<std::string>& text) {
  return SetAside(path, text);
}

// A backup alone counts as a save, since recovery can restore the record from it.
bool ReadingFileManager::HasSaveFile() { return Files::Exists(SavePath()) || Files::Exists(BackupPath()); }

// The strict way to load: it throws when the file cannot be read and touches neither the backup
// nor the file, unlike LoadPlayerDataOrRecover.
Player ReadingFileManager::LoadPlayerData() {
  std::string path = SavePath();
  auto text = Files::ReadAllText(path);
  if (!text) throw PlayerParseError(std::string(kSaveFileName) + ": the file is missing or cannot be read");
  return Player::ParsePlayer(*text, kSaveFileName);
}

PlayerLoadResult ReadingFileManager::LoadPlayerDataOrRecover() {
  const std::string path = SavePath();
  PlayerLoadResult result;

  FileRead main = ReadRecord(path);
  if (main.player) {
    result.player = std::move(*main.player);
    return result;
  }

  if (main.exists) {
    result.problem = main.error;
    // Done before salvaging, because even a partly rescued record will be saved to this path later
    // and would replace the only full original. The text in main stays available after the move.
    result.brokenFilePath = SetAside(path, main.text);
    Log::Error("The save file could not be read (" + main.error + "); it was kept as " +
               (result.brokenFilePath.empty() ? path : result.brokenFilePath));
  } else {
    result.problem = std::string(kSaveFileName) + ": the file is missing";
    Log::Warning("No save file at " + path);
  }

  // Only an optional part broken: everything else is kept, that part starts afresh.
  if (std::optional<Player> salvaged = Salvage(path, main, result.resetParts)) {
    // Salvage comes before the backup because the main file holds the later progress; only its
    // broken parts are lost.
    result.player = std::move(*salvaged);
    result.outcome = PlayerLoadOutcome::LoadedWithPartsReset;
    result.message = "Part of your save could not be read, so " + PartList(result.resetParts) +
                     (result.resetParts.size() == 1 ? " was" : " were") +
                     " reset. Everything else was loaded" +
                     (result.brokenFilePath.empty() ? std::string(".")
                                                    : "; the file was kept aside as " +
                                                          FileNameOf(result.brokenFilePath) + ".");
    return result;
  }

  const std::string backupPath = BackupPath();
  // Tried both when the main file is broken and when it is missing. A readable backup stays in
  // place, and the restored record is not written here, so the main file returns only with the
  // caller's next save.
  FileRead backup = ReadRecord(backupPath);
  if (backup.player) {
    result.player = std::move(*backup.player);
    result.outcome = PlayerLoadOutcome::RecoveredFromBackup;
    result.message = "Your last save could not be read. Your progress was restored from the backup copy.";
    Log::Warning("The player record was restored from " + backupPath);
    return result;
  }
  if (backup.exists) {
    // Keep the unreadable backup too: the next save would otherwise replace it.
    std::string aside = SetAside(backupPath, backup.text);
    Log::Error("The backup could not be read either (" + backup.error + "); it was kept as " +
               (aside.empty() ? backupPath : aside));
  }

  result.player = Player::ResetPlayer();
  // main.exists still tells what was found at the start, although the file may have been renamed
  // since.
  if (main.exists) {
    result.outcome = PlayerLoadOutcome::FreshAfterBrokenFile;
    result.message = result.brokenFilePath.empty()
                         ? "Your save could not be read. A new game was started."
                         : "Your save could not be read and was kept aside as " +
                               FileNameOf(result.brokenFilePath) + ". A new game was started.";
    Log::Error("A new game was started because the save file could not be read");
  } else {
    result.outcome = PlayerLoadOutcome::FreshAfterMissingFile;
    result.message = "No saved game was found. A new game was started.";
    Log::Warning("A new game was started because there was no save file");
  }
  return result;
}

std::shared_ptr<const Sprite> ReadingFileManager::LoadSprite(const std::string& folder, const std::string& fileName) {
  // An empty name means no picture and gives null without a lookup.
  if (fileName.empty()) return nullptr;
  return Sprites::Get(folder, fileName);
}

std::shared_ptr<Texture> ReadingFileManager::LoadTexture(const std::string& folder, const std::string& fileName) {
  std::shared_ptr<const Sprite> sprite = LoadSprite(folder, fileName);
  // A null sprite is passed on as a null texture, so callers check just one result.
  return sprite ? sprite->texture : nullptr;
}

std::string ReadingFileManager::ReadLocalizeFiles() {
  auto text = Resources::LoadText("localize");
  // Missing text throws instead of returning an empty string, so the caller cannot mistake it for
  // an empty resource.
  if (!text) throw std::runtime_error("localize: the text resource is missing");
  return *text;
}

}  // namespace zoomix
