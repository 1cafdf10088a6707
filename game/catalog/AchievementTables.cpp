/*
 * Parses the achievement table strictly: the first entry that breaks a rule ends the whole read
 * with a ContentError, so a caller gets a full list or none. ParseAchievementData reads each
 * achievement and calls ReadLevel for its levels. Progress is not part of the table, so
 * currentStep and isClaimed keep their defaults.
 */
#include "game/catalog/AchievementTables.h"

#include <nlohmann/json.hpp>

#include "game/catalog/ContentError.h"
#include "game/catalog/ContentJson.h"

namespace zoomix {

using nlohmann::json;

namespace {

constexpr std::uint64_t kLargestStep = 1ULL << 53;  // exact in a JSON number

AchievementLevel ReadLevel(int element, std::size_t index, const json& value) {
  const std::string key = "levels[" + std::to_string(index) + "]";
  if (!value.is_object()) throw ContentError(kAchievementDataResource, element, key, "is not an object");
  AchievementLevel level;
  // Looked up through contains() because at() would throw the JSON library's own exception for a
  // missing key instead of a ContentError.
  const json* step = value.contains("step") ? &value.at("step") : nullptr;
  // The type test comes before the get calls. It refuses negative numbers and also 10.0, which the
  // parser stores as a float.
  if (!step || !step->is_number_unsigned() || step->get<std::uint64_t>() == 0 ||
      step->get<std::uint64_t>() > kLargestStep) {
    throw ContentError(kAchievementDataResource, element, key + ".step", "must be a whole number from 1 to 2^53");
  }
  level.step = step->get<std::uint64_t>();
  // The level's key goes into the resource name, since the reader is otherwise given only the
  // achievement's element number.
  ElementReader r(std::string(kAchievementDataResource) + ": " + key, element, value);
  level.reward = r.IntOr("reward", 0);
  if (level.reward < 0) throw ContentError(kAchievementDataResource, element, key + ".reward", "is negative");
  level.animalNameToUnlock = r.StringOr("animal", "");
  return level;
}

}  // namespace

std::vector<Achievement> ParseAchievementData(const std::string& jsonText) {
  const json root = ParseContentJson(kAchievementDataResource, jsonText);
  if (!root.is_array()) throw ContentError(kAchievementDataResource, -1, "", "is not a JSON array");
  std::vector<Achievement> out;
  for (std::size_t i = 0; i < root.size(); ++i) {
    const int element = static_cast<int>(i);
    if (!root[i].is_object()) throw ContentError(kAchievementDataResource, element, "", "is not an object");
    ElementReader r(kAchievementDataResource, element, root[i]);
    Achievement a;
    a.ShortCode = r.String("shortCode");
    if (a.ShortCode.empty()) r.Fail("shortCode", "is empty");
    a.aName = r.String("name");
    a.description = r.String("description");
    if (r.Has("hidden")) {
      if (!root[i].at("hidden").is_boolean()) r.Fail("hidden", "is not true or false");
      a.hidden = root[i].at("hidden").get<bool>();
    }
    a.previousAchievement = r.StringOr("previous", "");
    const json& levels = r.Array("levels");
    // Without levels GetCurrentLevel() and LevelCount() would both be 0, and the achievement would
    // count as completed from the start.
    if (levels.empty()) r.Fail("levels", "is empty");
    for (std::size_t l = 0; l < levels.size(); ++l) a.achievementLevel.push_back(ReadLevel(element, l, levels[l]));
    out.push_back(std::move(a));
  }
  return out;
}

}  // namespace zoomix
