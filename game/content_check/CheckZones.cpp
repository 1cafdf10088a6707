// Content checks of "zoneData" and "PowerUpData": zone ids by position, the same number of worlds
// in every zone, world ids contiguous in zone order, known backgrounds, matching tree tables, one
// power-up list per zone in every table, and level tables that start right.
#include "game/content_check/ContentCheckParts.h"
#include "game/catalog/ZoneManager.h"

namespace zoomix::contentcheck {

namespace {

const char* const kZoneData = "zoneData";
const char* const kPowerUp = "PowerUpData";
constexpr int kBackgroundCount = 15;  // the numbered backgrounds "BG1".."BG15"

// Builds the key shown in a failure line: world 2 with "id" gives "worldData[2].id".
std::string WorldKey(std::size_t w, const char* key) { return "worldData[" + std::to_string(w) + "]." + key; }

// The whole name is compared, so "BG1" and "BG15" pass while "BG01", "bg1" and "BG16" do not.
bool IsBackground(const std::string& name) {
  for (int i = 1; i <= kBackgroundCount; ++i) {
    if (name == "BG" + std::to_string(i)) return true;
  }
  return false;
}

// Compares the outer length alone. The checks of the values loop over each table's own lists, so a
// table with too many or too few zones still has its entries examined.
template <class T>
void CheckZoneCount(const char* key, const std::vector<T>& lists, std::size_t zones, Failures& f) {
  if (lists.size() != zones) {
    f.Add(kPowerUp, -1, key, "has " + std::to_string(lists.size()) + " zones where zoneData has " + std::to_string(zones));
  }
}

// An entry's index is its level, so level numbers must run 0, 1, 2 without gaps. Chances may be
// zero but not negative, and no sum is demanded of them. Entry 0 has a stricter rule: baby above
// 0, teen and adult exactly 0.
void CheckQuality(const char* key, const std::vector<std::vector<SpawnQualityData>>& lists, Failures& f) {
  for (std::size_t z = 0; z < lists.size(); ++z) {
    const auto& levels = lists[z];
    const std::string zone = "zone " + std::to_string(z);
    if (levels.empty()) f.Add(kPowerUp, -1, key, zone + " has no levels");
    for (std::size_t l = 0; l < levels.size(); ++l) {
      const SpawnQualityData& q = levels[l];
      const std::string where = zone + " entry " + std::to_string(l);
      if (q.level != static_cast<std::int32_t>(l)) f.Add(kPowerUp, -1, key, where + " has level " + std::to_string(q.level));
      if (q.baby < 0.0f || q.teen < 0.0f || q.adult < 0.0f) f.Add(kPowerUp, -1, key, where + " has a negative chance");
    }
    // The emptiness test must come first, since levels[0] does not exist in a zone without levels,
    // which was already reported above.
    if (!levels.empty() && (levels[0].baby <= 0.0f || levels[0].teen != 0.0f || levels[0].adult != 0.0f)) {
      f.Add(kPowerUp, -1, key, zone + " entry 0 must give only babies");
    }
  }
}

// minLevels sets two rules at once: the shortest list allowed and whether zero is accepted. With
// 1, as for "gardener", an entry of 0 passes and a negative one fails; with 2, as for "spawnTime",
// 0 fails as well.
void CheckSeconds(const char* key, const std::vector<std::vector<float>>& lists, std::size_t minLevels, Failures& f) {
  for (std::size_t z = 0; z < lists.size(); ++z) {
    if (lists[z].size() < minLevels) {
      f.Add(kPowerUp, -1, key,
            "zone " + std::to_string(z) + " has " + std::to_string(lists[z].size()) + " entries; at least " +
                std::to_string(minLevels) + " needed");
    }
    for (std::size_t l = 0; l < lists[z].size(); ++l) {
      if (lists[z][l] < 0.0f || (minLevels > 1 && lists[z][l] <= 0.0f)) {
        f.Add(kPowerUp, -1, key, "zone " + std::to_string(z) + " entry " + std::to_string(l) + " must be above 0");
      }
    }
  }
}

// World ids are counted across the zones and do not restart in each one: with three worlds per
// zone, zone 0 holds 0 to 2 and zone 1 holds 3 to 5. nextWorld carries the expected id from one
// zone into the next.
void CheckWorlds(const std::vector<ZoneData>& zones, Failures& f) {
  std::int32_t nextWorld = 0;
  for (std::size_t z = 0; z < zones.size(); ++z) {
    const ZoneData& zone = zones[z];
    const int e = static_cast<int>(z);
    if (zone.id != e) f.Add(kZoneData, e, "id", "must equal the zone's position " + std::to_string(z));
    // Zone 0 is the yardstick for all zones. Reading zones[0] is valid here because the loop body
    // runs only when there is at least one zone.
    if (zone.WorldDatas.size() != zones[0].WorldDatas.size()) {
      f.Add(kZoneData, e, "worldData",
            "has " + std::to_string(zone.WorldDatas.size()) + " worlds where zone 0 has " +
                std::to_string(zones[0].WorldDatas.size()));
    }
    if (zone.WorldDatas.empty()) f.Add(kZoneData, e, "worldData", "holds no world");
    for (std::size_t w = 0; w < zone.WorldDatas.size(); ++w) {
      const WorldData& world = zone.WorldDatas[w];
      if (world.id != nextWorld) {
        f.Add(kZoneData, e, WorldKey(w, "id"),
              "is " + std::to_string(world.id) + "; world ids must run on from " + std::to_string(nextWorld));
      }
      // Counting goes on from the id found, not the id expected, so one gap gives one failure. For
      // ids 0, 1, 5, 6 the 5 is reported against an expected 2, and 6 then fits.
      nextWorld = world.id + 1;
      if (!IsBackground(world.spriteNameBG)) {
        f.Add(kZoneData, e, WorldKey(w, "spriteNameBG"), "\"" + world.spriteNameBG + "\" is not one of BG1..BG15");
      }
      // The pieces of treeGold and the tree sprites belong together by position, so both must have
      // the same count.
      const std::vector<std::string> golds = SplitPieces(world.treeGold);
      if (golds.size() != world.treeData.TreeSprites.size()) {
        f.Add(kZoneData, e, WorldKey(w, "treeGold"),
              "has " + std::to_string(golds.size()) + " pieces where treeSpriteName has " +
                  std::to_string(world.treeData.TreeSprites.size()));
      }
      // Runs even when the counts differ, so that a wrong count and an unreadable piece both show
      // up in one pass. The parsed amount is dropped; success is all that matters.
      for (const std::string& piece : golds) {
        float gold = 0.0f;
        if (!ParseTreeGold(piece, gold)) f.Add(kZoneData, e, WorldKey(w, "treeGold"), "piece \"" + piece + "\" is not a number");
      }
      if (world.treeInterval <= 0) f.Add(kZoneData, e, WorldKey(w, "treeInterval"), "must be above 0");
    }
  }
  int worldLayers = 0;
  // The comparison yields 0 or 1, so the sum is the number of layer names containing "World".
  for (const std::string& name : ZoneManager::DefaultLayerNames()) worldLayers += name.find("World") != std::string::npos;
  // After the loop nextWorld is the last world's id plus one, which equals the number of worlds
  // when the ids run on from 0.
  if (nextWorld > worldLayers) {
    f.Add(kZoneData, -1, "worldData",
          std::to_string(nextWorld) + " worlds but only " + std::to_string(worldLayers) + " world layers");
  }
}

}  // namespace

// Comparing zone counts needs zoneData, but the checks of the entries do not, so they still run
// when that table is absent.
void CheckPowerUps(const ContentSet& c, Failures& f) {
  if (!c.powerUps) return;
  const PowerUpData& p = *c.powerUps;
  if (c.zones) {
    const std::size_t zones = c.zones->size();
    CheckZoneCount("gardener", p.gardener, zones, f);
    CheckZoneCount("spawnTime", p.spawnTime, zones, f);
    CheckZoneCount("spawnQuality", p.spawnQuality, zones, f);
    CheckZoneCount("jailQuality", p.jailQuality, zones, f);
  }
  CheckSeconds("gardener", p.gardener, 1, f);
  CheckSeconds("spawnTime", p.spawnTime, 2, f);
  CheckQuality("spawnQuality", p.spawnQuality, f);
  CheckQuality("jailQuality", p.jailQuality, f);
}

void CheckZones(const ContentSet& c, Failures& f) {
  if (!c.zones) return;
  if (c.zones->empty()) f.Add(kZoneData, -1, "", "holds no zone");
  CheckWorlds(*c.zones, f);
  // animalOrder holds one list per zone, and its length is compared here because both tables are
  // needed for it.
  if (c.order && c.order->size() != c.zones->size()) {
    f.Add("animalOrder", -1, "order",
          "has " + std::to_string(c.order->size()) + " zones where zoneData has " + std::to_string(c.zones->size()));
  }
}

}  // namespace zoomix::contentcheck
