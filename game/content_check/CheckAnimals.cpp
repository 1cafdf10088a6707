// Content checks of "animalData" and "animalOrder": five levels per species with one element,
// picture names that carry their element's tag, species names fit to become text ids, ids
// running 1..n in zone order, and each zone's species living in that zone's worlds.
#include <map>
#include <set>

#include "game/content_check/ContentCheckParts.h"

namespace zoomix::contentcheck {

namespace {

// Collects every fault it finds in the species data instead of stopping at the first. The raw JSON
// is searched for absent keys, then the parsed entries are checked one by one, then grouped by
// species, and last the zone order is compared with the species and with the worlds of the zone
// table. Each stage runs only when its input is present, so a file that could not be read does not
// cause a trail of follow-up messages. Faults tied to one record carry its element number; those
// of a whole list carry -1.
const char* const kAnimalData = "animalData";
const char* const kAnimalOrder = "animalOrder";

// Plain A to Z only: digits, spaces, underscores and an empty name all fail.
bool IsUpperWord(const std::string& s) {
  if (s.empty()) return false;
  for (char ch : s) {
    if (ch < 'A' || ch > 'Z') return false;
  }
  return true;
}

// Looks at the JSON itself because the question is whether a key is there at all, not what value
// it has. Elements that are not objects are passed over, since contains has no key to find in
// them.
void CheckRawKeys(const nlohmann::json& list, Failures& f) {
  if (!list.is_array()) return;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!list[i].is_object()) continue;
    for (const char* key : {"level", "spriteName", "gold"}) {
      if (!list[i].contains(key)) f.Add(kAnimalData, static_cast<int>(i), key, "is missing");
    }
  }
}

void CheckEntries(const std::vector<AnimalData>& animals, Failures& f) {
  std::map<std::pair<std::int32_t, std::int32_t>, int> firstOfKind;
  for (std::size_t i = 0; i < animals.size(); ++i) {
    const AnimalData& a = animals[i];
    const int e = static_cast<int>(i);
    if (a.interval <= 0) f.Add(kAnimalData, e, "interval", "must be above 0, not " + std::to_string(a.interval));
    if (a.level < 1 || a.level > 5) f.Add(kAnimalData, e, "level", "must be 1..5, not " + std::to_string(a.level));
    if (a.gold < 0.0f) f.Add(kAnimalData, e, "gold", "must not be negative");
    // emplace keeps the earlier entry, so a third copy of a species and level is also reported
    // against the first one.
    auto [it, fresh] = firstOfKind.emplace(std::make_pair(a.animalType.id, a.level), e);
    if (!fresh) {
      f.Add(kAnimalData, e, "level", "species " + std::to_string(a.animalType.id) + " level " +
                                         std::to_string(a.level) + " repeats element " + std::to_string(it->second));
    }
    // Only levels 2 and 3 must show the element tag in their picture name; levels 1, 4 and 5 may
    // have any name.
    const bool dressed = a.level == 2 || a.level == 3;
    const std::string tag = DecorTypeTag(static_cast<int>(a.decorType));
    if (dressed && a.spriteName.find(tag) == std::string::npos) {
      f.Add(kAnimalData, e, "spriteName", "\"" + a.spriteName + "\" does not contain its element tag \"" + tag + "\"");
    }
  }
}

// The first element of each species serves as the reference. Later ones are compared with it, and
// faults of the species as a whole, such as a missing level or a bad name, are reported at that
// element.
void CheckSpecies(const std::vector<AnimalData>& animals, Failures& f) {
  std::map<std::int32_t, int> first;  // species -> its first element
  for (std::size_t i = 0; i < animals.size(); ++i) first.emplace(animals[i].animalType.id, static_cast<int>(i));
  for (const auto& [species, e0] : first) {
    const AnimalData& ref = animals[static_cast<std::size_t>(e0)];
    std::set<std::int32_t> levels;
    for (std::size_t i = 0; i < animals.size(); ++i) {
      const AnimalData& a = animals[i];
      if (a.animalType.id != species) continue;
      const int e = static_cast<int>(i);
      levels.insert(a.level);
      if (a.decorType != ref.decorType) {
        f.Add(kAnimalData, e, "decorType", "differs from element " + std::to_string(e0) + " of the same species");
      }
      if (a.animalType.name != ref.animalType.name || a.animalType.description != ref.animalType.description ||
          a.animalType.worldIndex != ref.animalType.worldIndex) {
        f.Add(kAnimalData, e, "type", "differs from element " + std::to_string(e0) + " of the same species");
      }
    }
    for (std::int32_t level = 1; level <= 5; ++level) {
      if (!levels.count(level)) {
        f.Add(kAnimalData, e0, "level", "species " + std::to_string(species) + " has no level " + std::to_string(level));
      }
    }
    const std::string& name = ref.animalType.name;
    if (!IsUpperWord(name)) {
      f.Add(kAnimalData, e0, "type", "name \"" + name + "\" must be one upper-case word");
    }
    // A species name holding any of the four tags would let the picture name test in CheckEntries
    // succeed on the species name alone, if the picture is named after the species.
    for (int d = 0; d < 4; ++d) {
      if (name.find(DecorTypeTag(d)) != std::string::npos) {
        f.Add(kAnimalData, e0, "type", "name \"" + name + "\" contains the element tag \"" + DecorTypeTag(d) + "\"");
      }
    }
  }
}

// Requires c.order to be set. The order is tested on its own first; comparison with animals and
// then with zones follows only as far as those tables exist.
void CheckOrder(const ContentSet& c, Failures& f) {
  const auto& order = *c.order;
  std::vector<std::int32_t> all;
  for (std::size_t z = 0; z < order.size(); ++z) {
    all.insert(all.end(), order[z].begin(), order[z].end());
    // Zone 0 sets the expected length; order[0] exists whenever this loop runs.
    if (order[z].size() != order[0].size()) {
      f.Add(kAnimalOrder, static_cast<int>(z), "order",
            "has " + std::to_string(order[z].size()) + " species where zone 0 has " + std::to_string(order[0].size()));
    }
  }
  for (std::size_t k = 0; k < all.size(); ++k) {
    // Orders {1, 2} and {4, 3} join to 1, 2, 4, 3, so place 3 should hold 3 but holds 4. Reporting
    // stops there, because one inserted or dropped id shifts all places after it.
    if (all[k] != static_cast<std::int32_t>(k + 1)) {
      f.Add(kAnimalOrder, -1, "order",
            "species " + std::to_string(all[k]) + " stands at running place " + std::to_string(k + 1) +
                "; ids must run 1..n in zone order");
      break;
    }
  }
  if (!c.animals) return;
  const std::vector<std::int32_t> species = SpeciesIds(*c.animals);
  // Both sides become sets so that an id is reported once, however often it occurs.
  const std::set<std::int32_t> inOrder(all.begin(), all.end());
  const std::set<std::int32_t> inTable(species.begin(), species.end());
  for (std::int32_t id : inTable) {
    if (!inOrder.count(id)) f.Add(kAnimalOrder, -1, "order", "lacks species " + std::to_string(id) + " of animalData");
  }
  for (std::int32_t id : inOrder) {
    if (!inTable.count(id)) f.Add(kAnimalOrder, -1, "order", "names species " + std::to_string(id) + " that animalData lacks");
  }
  if (!c.zones) return;
  // Species k of a zone lives in the zone's world k div 2 (two jails per world).
  const auto& zones = *c.zones;
  // Only zones known to both tables are compared; a difference in the number of zones is not
  // reported here.
  for (std::size_t z = 0; z < order.size() && z < zones.size(); ++z) {
    const auto& worlds = zones[z].WorldDatas;
    if (order[z].size() != 2 * worlds.size()) {
      f.Add(kAnimalOrder, static_cast<int>(z), "order",
            "has " + std::to_string(order[z].size()) + " species; zone " + std::to_string(z) + " has " +
                std::to_string(worlds.size()) + " worlds and so " + std::to_string(2 * worlds.size()) + " jails");
    }
    // Places beyond the last world are left out, as the count message above already covers them.
    // For worlds with ids 5 and 6, places 0 and 1 must name world 5, places 2 and 3 world 6.
    for (std::size_t k = 0; k < order[z].size() && k / 2 < worlds.size(); ++k) {
      const std::int32_t id = order[z][k];
      // Testing the first element is enough, since CheckSpecies reports any other element whose
      // worldIndex differs from it.
      for (std::size_t i = 0; i < c.animals->size(); ++i) {
        const AnimalData& a = (*c.animals)[i];
        if (a.animalType.id != id) continue;
        if (a.animalType.worldIndex != worlds[k / 2].id) {
          f.Add(kAnimalData, static_cast<int>(i), "type",
                "worldIndex " + std::to_string(a.animalType.worldIndex) + " of species " + std::to_string(id) +
                    " should be " + std::to_string(worlds[k / 2].id) + " (zone " + std::to_string(z) + ", place " +
                    std::to_string(k) + ")");
        }
        break;  // one line per species: its first element
      }
    }
  }
}

}  // namespace

void CheckAnimals(const ContentSet& c, Failures& f) {
  if (c.animalDataJson) CheckRawKeys(*c.animalDataJson, f);
  if (c.animals) {
    CheckEntries(*c.animals, f);
    CheckSpecies(*c.animals, f);
  }
  if (c.order) CheckOrder(c, f);
}

}  // namespace zoomix::contentcheck
