// The cloud record of the cloud save: what "SavePlayer" uploads as "data" and "LoadPlayer" returns
// as "playerData" ("player", "achievement", "lastsync", "coinprod"), and the downloaded copy the
// game hands around once it has been read.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/record/Player.h"

namespace zoomix {

struct DownloadedCopy {
  zoomix::Player player;
  std::string achievement;   // the achievements' text as saved
  double lastsync = 0.0;     // callers convert it back to int64
  std::string coinprod;

  std::int64_t LastSync() const { return static_cast<std::int64_t>(lastsync); }
};

nlohmann::json BuildCloudRecord(const Player& player, const std::string& achievement, std::int64_t lastsync,
                                const std::string& coinprod);
// None, with `error` naming the key at fault, when "playerData" is not a readable cloud record.
std::optional<DownloadedCopy> ReadCloudRecord(const nlohmann::json& playerData, std::string& error);

// The achievements' text for the cloud record: the achievement progress file "achievement.json"
// as it is on disk ("" when there is none), and the adoption of a downloaded text (written safely
// over that file; an empty text deletes it).
std::string SerializeAchievementFile();
bool AdoptAchievementFile(const std::string& text);

}  // namespace zoomix
