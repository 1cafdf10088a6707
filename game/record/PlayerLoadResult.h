// PlayerLoadResult: the record read at the start of a game that is not a first play, and what
// happened on the way (read as saved, read with a broken optional part reset, restored from the
// backup copy, or a new game because the file was broken or missing), with a line for the player
// that the main screen can show.
#pragma once
#include <string>
#include <vector>

#include "game/record/Player.h"

namespace zoomix {

enum class PlayerLoadOutcome {
  Loaded,                 // PlayerData.json read as saved
  LoadedWithPartsReset,   // PlayerData.json set aside; all of it read but broken optional parts
  RecoveredFromBackup,    // PlayerData.json broken or missing; PlayerData.json.bak read instead
  FreshAfterBrokenFile,   // broken file set aside, no usable backup: a new default record
  FreshAfterMissingFile,  // no file and no usable backup: a new default record
};

struct PlayerLoadResult {
  Player player;
  PlayerLoadOutcome outcome = PlayerLoadOutcome::Loaded;
  // For the player: empty when the save was read as it was.
  std::string message;
  // What went wrong with the save file, as logged (empty when loaded).
  std::string problem;
  // Where the unreadable save was set aside (empty when nothing was).
  std::string brokenFilePath;
  // The optional parts left at their defaults (LoadedWithPartsReset).
  std::vector<PlayerPartReset> resetParts;
};

}  // namespace zoomix
