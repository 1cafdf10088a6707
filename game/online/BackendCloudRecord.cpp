/*
 * Builds the JSON record of a cloud save, reads one back with checks, and moves the achievement
 * file's text between disk and record. The player travels as serialized text inside the JSON, so
 * reading has two stages: first the record's keys and their types, then the player text itself.
 * The caller gets either a complete copy or none.
 */
#include "game/online/BackendCloudRecord.h"

#include <cmath>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace zoomix {
namespace {
std::string AchievementPath() { return Paths::InData("achievement.json"); }
}  // namespace

nlohmann::json BuildCloudRecord(const Player& player, const std::string& achievement, std::int64_t lastsync,
                                const std::string& coinprod) {
  return {{"player", Player::SerializePlayer(player)},
          {"achievement", achievement},
          {"lastsync", lastsync},
          {"coinprod", coinprod}};
}

std::optional<DownloadedCopy> ReadCloudRecord(const nlohmann::json& playerData, std::string& error) {
  if (!playerData.is_object()) {
    error = "\"playerData\" is not an object";
    return std::nullopt;
  }
  // Fetches one text key; on failure it leaves the key's name in `error`, and the || chain below
  // stops there, so the first bad key is the one reported.
  const auto text = [&](const char* key, std::string& out) {
    const auto it = playerData.find(key);
    if (it == playerData.end() || !it->is_string()) {
      error = std::string("\"playerData.") + key + "\" is missing or not text";
      return false;
    }
    out = it->get<std::string>();
    return true;
  };
  DownloadedCopy copy;
  std::string playerText;
  if (!text("player", playerText) || !text("achievement", copy.achievement) || !text("coinprod", copy.coinprod)) {
    return std::nullopt;
  }
  const auto lastsync = playerData.find("lastsync");
  // Infinity and NaN are refused because LastSync() casts this value to int64, which has no
  // counterpart for them.
  if (lastsync == playerData.end() || !lastsync->is_number() || !std::isfinite(lastsync->get<double>())) {
    error = "\"playerData.lastsync\" is missing or not a number";
    return std::nullopt;
  }
  copy.lastsync = lastsync->get<double>();
  std::optional<Player> player = Player::TryParsePlayer(playerText, error, "the cloud copy");
  if (!player) return std::nullopt;
  copy.player = std::move(*player);
  return copy;
}

std::string SerializeAchievementFile() { return Files::ReadAllText(AchievementPath()).value_or(""); }

bool AdoptAchievementFile(const std::string& text) {
  // Empty text is what SerializeAchievementFile gives when there is no file to read, so adopting
  // it means having no file here either.
  if (text.empty()) {
    Files::Delete(AchievementPath());
    return true;
  }
  std::string error;
  if (!Files::WriteAtomically(AchievementPath(), text, true, &error)) {
    Log::Warning("Cloud save: the achievements cannot be written: " + error);
    return false;
  }
  return true;
}

}  // namespace zoomix
