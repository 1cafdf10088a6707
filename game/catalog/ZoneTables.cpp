/*
 * Parses the zone JSON into records in array order, which makes an element's position the zone
 * index used by look-ups. Zones and worlds go through an ElementReader that knows where it stands,
 * and the first fault ends the whole parse, so no partial table is returned.
 */
#include "game/catalog/ZoneTables.h"

#include <nlohmann/json.hpp>

#include "game/catalog/ContentError.h"
#include "game/catalog/ContentJson.h"

namespace zoomix {

namespace {

const char* const kZoneData = "zoneData";

// The position is already written into the resource text, so the reader gets -1 as its element
// number.
WorldData ReadWorld(int zone, std::size_t w, const nlohmann::json& element) {
  // Worlds are named "zoneData: element 2: worldData[1]: key ..." in messages.
  ElementReader r(std::string(kZoneData) + ": element " + std::to_string(zone) + ": worldData[" +
                      std::to_string(w) + "]",
                  -1, element);
  WorldData world;
  world.id = r.Int("id");  // the global world index every other table refers to
  world.spriteName = r.StringOr("spriteName", "");
  world.spriteNameBG = r.StringOr("spriteNameBG", "");
  world.spriteNameJail = r.StringOr("spriteNameJail", "");
  world.spriteNameIcon = r.StringOr("spriteNameIcon", "");
  world.treeSpriteName = r.StringOr("treeSpriteName", "");
  world.treeGold = r.StringOr("treeGold", "");
  world.treeInterval = r.IntOr("treeInterval", 0);
  // Must come after the tree strings are read, because BuildTreeData takes its input from this
  // same record.
  world.treeData = BuildTreeData(world);
  return world;
}

}  // namespace

std::vector<ZoneData> ParseZoneData(const std::string& jsonText) {
  const nlohmann::json root = ParseContentJson(kZoneData, jsonText);
  if (!root.is_array()) throw ContentError(kZoneData, -1, "", "is not a JSON array");
  std::vector<ZoneData> zones;
  for (std::size_t i = 0; i < root.size(); ++i) {
    const int element = static_cast<int>(i);
    ElementReader r(kZoneData, element, root[i]);
    ZoneData zone;
    // Ids and spawn values are read as required keys, while the icon name falls back to an empty
    // string.
    zone.id = r.Int("id");
    zone.spawnQuality = r.Int("spawnQuality");
    zone.spawnTime = r.Int("spawnTime");
    zone.spriteNameIcon = r.StringOr("spriteNameIcon", "");
    const nlohmann::json& worlds = r.Array("worldData");
    for (std::size_t w = 0; w < worlds.size(); ++w) zone.WorldDatas.push_back(ReadWorld(element, w, worlds[w]));
    zones.push_back(std::move(zone));
  }
  return zones;
}

}  // namespace zoomix
