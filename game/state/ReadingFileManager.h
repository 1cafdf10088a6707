// ReadingFileManager: the only code that touches the save file PlayerData.json in the data folder.
// Saves replace the file safely (temporary file, flushed, renamed over the old, which is kept as
// PlayerData.json.bak). LoadPlayerDataOrRecover never loses an unreadable save: it is renamed to
// PlayerData.json.broken-<yyyyMMdd-HHmmss>, the backup is tried, and only then a new game starts.
// Also loads shipped pictures by folder and name, and reads the text table of the localization.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/record/Player.h"
#include "game/record/PlayerLoadResult.h"

namespace zoomix {

class Sprite;
class Texture;

class ReadingFileManager {
 public:
  // Paths::DataDir() + "/PlayerData.json", following the data folder if it is set again.
  static std::string SavePath();
  static std::string BackupPath();

  // Writes the record over the save file, keeping the previous one as the backup. False (logged,
  // the old file untouched) when the write fails. A backup that cannot be kept does not stop the
  // save: it is logged, and `backupProblem` (when given) says why; it is cleared otherwise.
  static bool SavePlayerData(const Player& player, std::string* backupProblem = nullptr);
  // The same write made off the frame (FileWriteQueue), logged as above; once it is made, `saved`
  // hears on the main thread why no backup was kept (empty when one was).
  static void QueueSavePlayerData(const Player& player,
                                  std::function<void(const std::string& backupProblem)> saved = {});
  // Reads the save file; throws PlayerParseError when it is missing or cannot be read.
  static Player LoadPlayerData();
  // The start of a game that is not a first play: the saved record; else (the file set aside) what
  // reads of it when only optional parts are broken, those at their defaults; else the backup;
  // else a new default record (Player::ResetPlayer, which throws when the default resource is
  // broken).
  static PlayerLoadResult LoadPlayerDataOrRecover();
  // A save file or its backup is on the device (readable or not): a game has been played here.
  static bool HasSaveFile();
  // Moves an unreadable data file to "<path>.broken-<yyyyMMdd-HHmmss>" (a copy of `text` when it
  // cannot be renamed) so no later save overwrites it. Where it went, or empty.
  static std::string SetAsideBrokenFile(const std::string& path, const std::optional<std::string>& text);

  // A shipped picture at resource path folder + "/" + fileName: the baked atlas named `folder`
  // holds the pictures of that folder. nullptr when absent.
  static std::shared_ptr<const Sprite> LoadSprite(const std::string& folder, const std::string& fileName);
  // The texture (atlas page) that picture is drawn from; nullptr when absent.
  static std::shared_ptr<Texture> LoadTexture(const std::string& folder, const std::string& fileName);

  // The text of the "localize" resource; throws std::runtime_error naming it when it is missing.
  static std::string ReadLocalizeFiles();
};

}  // namespace zoomix
