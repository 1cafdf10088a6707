/*
 * Turns the JSON text of three catalogue resources into plain structs, all or nothing: the first
 * fault throws, so a caller never gets a partly filled table. Every parser keeps the parsed root
 * in a local, reads fields through an ElementReader that carries the resource and element for
 * messages, and copies the values out. Items and dress lists are root arrays with a unique key,
 * while the power-up resource holds lists of levels per zone.
 */
#include "game/catalog/ItemTables.h"

#include <set>

#include <nlohmann/json.hpp>

#include "game/catalog/ContentError.h"
#include "game/catalog/ContentJson.h"

namespace zoomix {

using nlohmann::json;

namespace {

const char* const kItems = "ItemsData";
const char* const kPowerUp = "PowerUpData";
const char* const kDress = "DressItemData";

// Hands back the reference it was given, so root has to be a named local that outlives the
// returned list; a temporary would leave it dangling.
const json& RootArray(const std::string& resource, const json& root) {
  if (!root.is_array()) throw ContentError(resource, -1, "", "is not a JSON array");
  return root;
}

std::vector<float> FloatList(const std::string& resource, int element, const char* key, const json& list) {
  std::vector<float> out;
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::optional<float> v = ElementReader::AsFloat(list[i]);
    // One bad entry rejects the whole list instead of being skipped, since dropping it would shift
    // every later price to another index.
    if (!v) {
      throw ContentError(resource, element, key, "entry " + std::to_string(i) + " is not a finite number");
    }
    out.push_back(*v);
  }
  return out;
}

// One of the four per-zone lists of "PowerUpData": the zone is the element of the message.
template <class T, class ReadLevel>
std::vector<std::vector<T>> ZoneLists(const ElementReader& root, const char* key, ReadLevel readLevel) {
  const json& zones = root.Array(key);
  std::vector<std::vector<T>> out;
  for (std::size_t z = 0; z < zones.size(); ++z) {
    if (!zones[z].is_array()) {
      throw ContentError(kPowerUp, -1, key, "zone " + std::to_string(z) + " is not an array");
    }
    // Zones and levels keep their JSON order, so out[z][l] comes from zones[z][l]. Zones may hold
    // different numbers of levels, and an empty zone gives an empty list.
    std::vector<T> levels;
    for (std::size_t l = 0; l < zones[z].size(); ++l) levels.push_back(readLevel(static_cast<int>(z), l, zones[z][l]));
    out.push_back(std::move(levels));
  }
  return out;
}

float SecondsEntry(const char* key, int zone, std::size_t level, const json& value) {
  std::optional<float> v = ElementReader::AsFloat(value);
  if (!v) {
    throw ContentError(kPowerUp, -1, key,
                       "zone " + std::to_string(zone) + " level " + std::to_string(level) + " is not a finite number");
  }
  return *v;
}

SpawnQualityData QualityEntry(const char* key, int zone, std::size_t level, const json& value) {
  if (!value.is_object()) {
    throw ContentError(kPowerUp, -1, key,
                       "zone " + std::to_string(zone) + " level " + std::to_string(level) + " is not an object");
  }
  // The position goes into the reader's resource name because the element number is unused here:
  // level 2 of zone 0 under "spawnQuality" reads as "PowerUpData: spawnQuality[0][2]".
  const std::string where = std::string(key) + "[" + std::to_string(zone) + "][" + std::to_string(level) + "]";
  ElementReader r(std::string(kPowerUp) + ": " + where, -1, value);
  SpawnQualityData q;
  q.level = r.IntOr("level", 0);
  q.baby = r.FloatOr("baby", 0.0f);
  q.teen = r.FloatOr("teen", 0.0f);
  q.adult = r.FloatOr("adult", 0.0f);
  return q;
}

}  // namespace

std::vector<ItemData> ParseItemsData(const std::string& jsonText) {
  const json root = ParseContentJson(kItems, jsonText);
  const json& list = RootArray(kItems, root);
  std::vector<ItemData> out;
  std::set<std::int32_t> ids;
  for (std::size_t i = 0; i < list.size(); ++i) {
    ElementReader r(kItems, static_cast<int>(i), list[i]);
    ItemData item;
    item.id = r.Int("id");  // the catalogue's key: an item without one cannot be bought or counted
    item.name = r.StringOr("name", "");
    item.description = r.StringOr("description", "");
    item.spriteName = r.StringOr("spriteName", "");
    item.goldCost = r.FloatOr("goldCost", 0.0f);
    item.coefficient = r.FloatOr("coefficient", 0.0f);
    item.diamondCost = r.IntOr("diamondCost", 0);
    item.itemType = r.IntOr("itemType", 0);
    item.upgradeType = r.IntOr("upgradeType", 0);
    item.objId = r.IntOr("objId", 0);
    item.itemValue = r.IntOr("itemValue", 0);
    item.itemScript = r.StringOr("itemScript", "");
    // insert gives false in second when the id is already in the set. The check comes after the
    // other reads, so a fault found by one of those is reported first.
    if (!ids.insert(item.id).second) r.Fail("id", "duplicates id " + std::to_string(item.id));
    out.push_back(std::move(item));
  }
  return out;
}

PowerUpData ParsePowerUpData(const std::string& jsonText) {
  const json root = ParseContentJson(kPowerUp, jsonText);
  ElementReader r(kPowerUp, -1, root);
  PowerUpData data;
  // ZoneLists passes its callback only indices and value, so each lambda repeats the key for the
  // messages; the two strings must stay equal or a fault would name the wrong list.
  data.gardener = ZoneLists<float>(r, "gardener", [](int z, std::size_t l, const json& v) {
    return SecondsEntry("gardener", z, l, v);
  });
  data.spawnTime = ZoneLists<float>(r, "spawnTime", [](int z, std::size_t l, const json& v) {
    return SecondsEntry("spawnTime", z, l, v);
  });
  data.spawnQuality = ZoneLists<SpawnQualityData>(r, "spawnQuality", [](int z, std::size_t l, const json& v) {
    return QualityEntry("spawnQuality", z, l, v);
  });
  data.jailQuality = ZoneLists<JailQualityData>(r, "jailQuality", [](int z, std::size_t l, const json& v) {
    return QualityEntry("jailQuality", z, l, v);
  });
  return data;
}

std::vector<DressItemData> ParseDressItemData(const std::string& jsonText) {
  const json root = ParseContentJson(kDress, jsonText);
  const json& list = RootArray(kDress, root);
  std::vector<DressItemData> out;
  std::set<std::int32_t> species;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const int element = static_cast<int>(i);
    ElementReader r(kDress, element, list[i]);
    DressItemData d;
    d.animalId = r.Int("animalId");
    d.goldCost = FloatList(kDress, element, "goldCost", r.Array("goldCost"));
    d.diamondCost = FloatList(kDress, element, "diamondCost", r.Array("diamondCost"));
    // animalId is the key, so two price lists for one species are refused rather than merged or
    // overwritten.
    if (!species.insert(d.animalId).second) r.Fail("animalId", "duplicates species " + std::to_string(d.animalId));
    out.push_back(std::move(d));
  }
  return out;
}

}  // namespace zoomix
