// Reading the achievement definitions "achievementData": a JSON array of
//   {"shortCode": "AC01", "name": text id, "description": text id, "hidden": false,
//    "previous": "" or a predecessor's code,
//    "levels": [{"step": 10, "reward": 5, "animal": ""}, ...]}
// Steps are whole numbers from 1 up to 2^53 (JSON numbers); rewards whole diamonds 0..int32.
// Throws ContentError naming element and key when the table cannot be read.
#pragma once
#include <string>
#include <vector>

#include "game/catalog/AchievementData.h"

namespace zoomix {

inline constexpr const char* kAchievementDataResource = "achievementData";

std::vector<Achievement> ParseAchievementData(const std::string& jsonText);

}  // namespace zoomix
