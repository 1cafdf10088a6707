// Reader of "zoneData": a JSON array of zones, each with its "worldData" array. Throws
// ContentError naming the resource, element and key of the first fault. Tree tables are built.
#pragma once
#include <string>
#include <vector>

#include "game/catalog/ZoneData.h"

namespace zoomix {

std::vector<ZoneData> ParseZoneData(const std::string& jsonText);

}  // namespace zoomix
