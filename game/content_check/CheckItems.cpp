// Content checks of "ItemsData" and "DressItemData": the twelve keys of an item, what each kind of
// item must name and run, one animal item per species and level 1..3, gapless power-up and tree
// levels, one dress per element and species, and four dress prices per species.
#include <map>
#include <set>

#include "game/content_check/ContentCheckParts.h"

namespace zoomix::contentcheck {

namespace {

// Cross-checks the shop items against the species, zone, power-up and tree tables. One pass over
// the items tests each record by its kind and files its level in a map for that kind; the maps
// then show what is absent, which no single record can tell. Checks that need another table are
// skipped when it is not there. Dress prices are a separate list and are matched with the species
// in both directions.
const char* const kItems = "ItemsData";
const char* const kDress = "DressItemData";

const char* const kItemKeys[] = {"id",        "name",     "description", "spriteName", "goldCost", "coefficient",
                                 "diamondCost", "itemType", "upgradeType", "objId",      "itemValue", "itemScript"};

// Works in both directions: a misspelt key is reported once as missing under its right name and
// once as unknown under the wrong one.
void CheckKeys(const nlohmann::json& list, Failures& f) {
  if (!list.is_array()) return;
  const std::set<std::string> known(std::begin(kItemKeys), std::end(kItemKeys));
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!list[i].is_object()) continue;
    for (const char* key : kItemKeys) {
      if (!list[i].contains(key)) f.Add(kItems, static_cast<int>(i), key, "is missing");
    }
    for (const auto& [key, value] : list[i].items()) {
      if (!known.count(key)) f.Add(kItems, static_cast<int>(i), key, "is not a key of ItemsData");
    }
  }
}

// The levels found for one (zone or world, type) must be exactly 1 .. count.
void CheckGapless(const std::string& what, const std::map<std::int32_t, int>& levels, int count, Failures& f) {
  // A count of 0 or below asks for no item at all, and the second loop then reports every level
  // that was found.
  for (int level = 1; level <= count; ++level) {
    if (!levels.count(level)) f.Add(kItems, -1, "itemValue", what + " has no item for level " + std::to_string(level));
  }
  for (const auto& [level, element] : levels) {
    if (level < 1 || level > count) {
      f.Add(kItems, element, "itemValue",
            what + " level " + std::to_string(level) + " is outside 1.." + std::to_string(count));
    }
  }
}

// The default branch stands for type 3, so callers must keep the type within 0..3 or a wrong
// script name is expected.
const char* PowerUpScript(int type) {
  switch (type) {
    case 0: return "setKeeper";
    case 1: return "setspawntime";
    case 2: return "setspawnquality";
    default: return "setJailLevel";
  }
}

int PowerUpLevels(const PowerUpData& p, int type, std::size_t zone) {
  // A zone without a list counts as 0 levels instead of reading past the end.
  const auto count = [zone](const auto& lists) { return zone < lists.size() ? static_cast<int>(lists[zone].size()) : 0; };
  switch (type) {
    case 0: return count(p.gardener);
    case 1: return count(p.spawnTime);
    case 2: return count(p.spawnQuality);
    default: return count(p.jailQuality);
  }
}

void CheckItemKinds(const ContentSet& c, Failures& f) {
  const auto& items = *c.items;
  std::map<std::int32_t, std::string> names;  // species -> name
  if (c.animals) {
    for (const AnimalData& a : *c.animals) names.emplace(a.animalType.id, a.animalType.name);
  }
  // These maps go from a key to the element that first used it, so a repeat can be detected and a
  // fault placed at its record.
  std::map<std::pair<std::int32_t, std::int32_t>, std::map<std::int32_t, int>> powerUpLevels;  // (zone, type)
  std::map<std::int32_t, std::map<std::int32_t, int>> treeLevels;                              // world
  std::map<std::pair<std::int32_t, std::int32_t>, int> dressOf;                                // (species, element)
  std::map<std::pair<std::int32_t, std::int32_t>, int> animalItemOf;                           // (species, level)

  for (std::size_t i = 0; i < items.size(); ++i) {
    const ItemData& it = items[i];
    const int e = static_cast<int>(i);
    // False for every item when the animal table is absent, which is why the messages below also
    // ask for c.animals.
    const bool knownSpecies = names.count(it.objId) > 0;
    switch (it.itemType) {
      case 2:  // Animal
        if (c.animals && !knownSpecies) f.Add(kItems, e, "objId", "species " + std::to_string(it.objId) + " is not in animalData");
        if (it.itemValue < 1 || it.itemValue > 3) f.Add(kItems, e, "itemValue", "an animal item's level must be 1..3");
        if (!ScriptCalls(it.itemScript, "buyAnimal", it.objId, it.itemValue)) {
          f.Add(kItems, e, "itemScript", "must call buyAnimal(" + std::to_string(it.objId) + ", " + std::to_string(it.itemValue) + ")");
        }
        // Only the level 1 item has a fixed name. For a species named LION it must be "BABY LION";
        // an unknown species has no name to compare with.
        if (it.itemValue == 1 && knownSpecies && it.name != "BABY " + names[it.objId]) {
          f.Add(kItems, e, "name", "\"" + it.name + "\" should be \"BABY " + names[it.objId] + "\"");
        }
        // emplace fails on a second item for the same species and level, and at then points to the
        // element that came first.
        if (auto [at, fresh] = animalItemOf.emplace(std::make_pair(it.objId, it.itemValue), e); !fresh) {
          f.Add(kItems, e, "itemValue", "repeats the animal item of element " + std::to_string(at->second));
        }
        break;
      // The braces limit the scope of the structured binding, since a jump to a later case label
      // may not cross its initialization.
      case 1: {  // Decoration
        if (c.animals && !knownSpecies) f.Add(kItems, e, "objId", "species " + std::to_string(it.objId) + " is not in animalData");
        if (it.upgradeType < 0 || it.upgradeType > 3) f.Add(kItems, e, "upgradeType", "a dress item's element must be 0..3");
        if (!ScriptCalls(it.itemScript, "buyDecoration", it.objId, it.upgradeType)) {
          f.Add(kItems, e, "itemScript",
                "must call buyDecoration(" + std::to_string(it.objId) + ", " + std::to_string(it.upgradeType) + ")");
        }
        auto [at, fresh] = dressOf.emplace(std::make_pair(it.objId, it.upgradeType), e);
        if (!fresh) f.Add(kItems, e, "upgradeType", "repeats the dress of element " + std::to_string(at->second));
        break;
      }
      case 3:  // PowerUp
        // Leaves the case early, because neither a script name nor a level list belongs to a type
        // outside 0..3.
        if (it.upgradeType < 0 || it.upgradeType > 3) {
          f.Add(kItems, e, "upgradeType", "a power-up's type must be 0..3");
          break;
        }
        if (c.zones && (it.objId < 0 || it.objId >= static_cast<std::int32_t>(c.zones->size()))) {
          f.Add(kItems, e, "objId", "zone " + std::to_string(it.objId) + " is not in zoneData");
        }
        if (!ScriptCalls(it.itemScript, PowerUpScript(it.upgradeType), it.objId, it.itemValue)) {
          f.Add(kItems, e, "itemScript",
                std::string("must call ") + PowerUpScript(it.upgradeType) + "(" + std::to_string(it.objId) + ", " +
                    std::to_string(it.itemValue) + ")");
        }
        // The outer lookup creates the level map on first use; the inner emplace reports whether
        // the level was still free.
        if (!powerUpLevels[{it.objId, it.upgradeType}].emplace(it.itemValue, e).second) {
          f.Add(kItems, e, "itemValue", "repeats a power-up level");
        }
        break;
      case 0:  // Upgrade: the tree items
        // A wrong upgradeType is reported, but the record still counts as a tree item below, so
        // its level does not also show up as missing.
        if (it.upgradeType != 1) f.Add(kItems, e, "upgradeType", "an upgrade item must be a tree item (1)");
        if (!ScriptCalls(it.itemScript, "setTreeLevel", it.objId, it.itemValue)) {
          f.Add(kItems, e, "itemScript",
                "must call setTreeLevel(" + std::to_string(it.objId) + ", " + std::to_string(it.itemValue) + ")");
        }
        if (!treeLevels[it.objId].emplace(it.itemValue, e).second) f.Add(kItems, e, "itemValue", "repeats a tree level");
        break;
      default: f.Add(kItems, e, "itemType", "must be 0..3, not " + std::to_string(it.itemType));
    }
  }

  // Every species has one dress per element, its own element among them, and an animal item per
  // level the shop sells (the tutorial buys the first species' Baby).
  if (c.animals) {
    // Absence belongs to no single record, so these faults carry -1. Dress items here cover
    // elements 0..3, the same range that the item pass accepts.
    for (const auto& [species, name] : names) {
      for (std::int32_t level = 1; level <= 3; ++level) {
        if (!animalItemOf.count({species, level})) {
          f.Add(kItems, -1, "itemValue",
                "species " + std::to_string(species) + " has no animal item for level " + std::to_string(level));
        }
      }
      for (std::int32_t d = 0; d < 4; ++d) {
        if (!dressOf.count({species, d})) {
          f.Add(kItems, -1, "upgradeType",
                "species " + std::to_string(species) + " has no dress item for element " + std::to_string(d));
        }
      }
    }
  }
  if (c.powerUps && c.zones) {
    for (std::size_t z = 0; z < c.zones->size(); ++z) {
      for (int type = 0; type < 4; ++type) {
        const std::string what = std::string(PowerUpScript(type)) + " of zone " + std::to_string(z);
        // Entry 0 of a level list needs no item, hence the minus one: a list of five levels
        // expects items for 1..4. A zone without a list gives -1 and so expects none.
        CheckGapless(what, powerUpLevels[{static_cast<std::int32_t>(z), type}],
                     PowerUpLevels(*c.powerUps, type, z) - 1, f);
      }
    }
  }
  if (c.zones) {
    std::set<std::int32_t> worlds;
    for (const ZoneData& zone : *c.zones) {
      for (const WorldData& w : zone.WorldDatas) {
        worlds.insert(w.id);
        // Four tree sprites stand for levels 0..3, and items are expected for 1..3. The lookup
        // adds an empty map for a world that has no tree items, so each of its levels is reported
        // as missing.
        CheckGapless("setTreeLevel of world " + std::to_string(w.id), treeLevels[w.id],
                     static_cast<int>(w.treeData.TreeSprites.size()) - 1, f);
      }
    }
    // begin is valid for the worlds reported here: the empty maps added above belong to known
    // worlds, and any other map was made by the item pass together with its first level.
    for (const auto& [world, levels] : treeLevels) {
      if (!worlds.count(world)) f.Add(kItems, levels.begin()->second, "objId", "world " + std::to_string(world) + " is not in zoneData");
    }
  }
}

// Requires c.dresses to be set. The number of prices is checked even without the animal table; the
// matching of species needs it.
void CheckDressPrices(const ContentSet& c, Failures& f) {
  std::set<std::int32_t> priced;
  for (std::size_t i = 0; i < c.dresses->size(); ++i) {
    const DressItemData& d = (*c.dresses)[i];
    const int e = static_cast<int>(i);
    // A species counts as priced even if its row has the wrong number of prices, so it gets one
    // kind of message and not two.
    priced.insert(d.animalId);
    if (d.goldCost.size() != 4) f.Add(kDress, e, "goldCost", "must hold 4 prices, not " + std::to_string(d.goldCost.size()));
    if (d.diamondCost.size() != 4) {
      f.Add(kDress, e, "diamondCost", "must hold 4 prices, not " + std::to_string(d.diamondCost.size()));
    }
  }
  if (!c.animals) return;
  const std::vector<std::int32_t> species = SpeciesIds(*c.animals);
  const std::set<std::int32_t> known(species.begin(), species.end());
  for (std::int32_t id : species) {
    if (!priced.count(id)) f.Add(kDress, -1, "animalId", "species " + std::to_string(id) + " has no dress prices");
  }
  for (std::size_t i = 0; i < c.dresses->size(); ++i) {
    const std::int32_t id = (*c.dresses)[i].animalId;
    if (!known.count(id)) f.Add(kDress, static_cast<int>(i), "animalId", "species " + std::to_string(id) + " is not in animalData");
  }
}

}  // namespace

// The key check reads the raw JSON and the others the parsed tables, so either can run when the
// other input is absent.
void CheckItems(const ContentSet& c, Failures& f) {
  if (c.itemsJson) CheckKeys(*c.itemsJson, f);
  if (c.items) CheckItemKinds(c, f);
  if (c.dresses) CheckDressPrices(c, f);
}

}  // namespace zoomix::contentcheck
