// AchievementFile: the text of the progress file "achievement.json" (also the "achievement" entry
// of the cloud save): a JSON array, one object per player record in list order, written without
// indentation, each {"shortCode": code, "stepBytes": Base64 of the step's decimal digits, least
// significant first, one digit per byte, "isClaimed": [one flag per level]}.
// Reading rebuilds each record from the first definition with its code; a record whose code has no
// definition is dropped, and level flags beyond the definition's levels are ignored.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/catalog/AchievementData.h"

namespace zoomix {

// The stored form of one record's progress.
struct PlayerAchievement {
  std::string shortCode;
  std::vector<std::uint8_t> stepBytes;
  std::vector<bool> isClaimed;

  // The sum of digit[i] x 10^i; 0 without bytes. Wraps modulo 2^64 like the counter itself.
  std::uint64_t GetCurrentStep() const;
};

namespace achievement_file {

PlayerAchievement Simplify(const Achievement& achievement);
std::string Base64Encode(const std::vector<std::uint8_t>& bytes);
// None when `text` is not standard Base64 with padding.
std::optional<std::vector<std::uint8_t>> Base64Decode(const std::string& text);

std::string Serialize(const std::vector<Achievement>& records);

struct ReadResult {
  std::vector<Achievement> records;
  std::string error;  // empty when the text was read; otherwise what is wrong and where
};
// Parses the progress file's text against the definitions.
ReadResult Deserialize(const std::string& json, const std::vector<Achievement>& definitions);

// A new record from the first definition with the stored code, with its step and claimed flags.
std::optional<Achievement> CreateAchievement(const PlayerAchievement& stored, const std::vector<Achievement>& definitions);

}  // namespace achievement_file
}  // namespace zoomix
