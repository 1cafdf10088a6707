/*
 * Reads the two animal tables into plain records and throws ContentError at the first value it
 * cannot accept, so no partial table is returned. ParseAnimalDatas makes one AnimalData per array
 * element and keeps file order, on which the manager's first-entry-wins look-up depends.
 * ParseAnimalOrder makes one list of species ids per zone, with the zone number being the position
 * in the list.
 */
#include "game/catalog/AnimalTables.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "game/catalog/ContentError.h"
#include "game/catalog/ContentJson.h"

namespace zoomix {

namespace {

const char* const kAnimalData = "animalData";
const char* const kAnimalOrder = "animalOrder";

// Only interval, decorType and the type object are asked for without a default; the other fields
// fall back to 0 or empty text.
AnimalData ReadAnimalData(int index, const nlohmann::json& element) {
  ElementReader r(kAnimalData, index, element);
  AnimalData data;
  data.level = r.IntOr("level", 0);
  data.spriteName = r.StringOr("spriteName", "");
  data.gold = r.FloatOr("gold", 0.0f);
  // The production divides by the interval, so it may not be left out.
  data.interval = r.Int("interval");

  ElementReader type(kAnimalData, index, r.Object("type"));
  data.animalType.id = type.IntOr("id", 0);
  data.animalType.name = type.StringOr("name", "");
  data.animalType.description = type.StringOr("description", "");
  data.animalType.worldIndex = type.IntOr("worldIndex", 0);

  const std::int32_t decor = r.Int("decorType");
  // Checked before the cast, since the element later serves as an atlas index and picks a name
  // tag.
  if (decor < 0 || decor > 3) r.Fail("decorType", "must be 0..3, not " + std::to_string(decor));
  data.decorType = static_cast<DecorType>(decor);
  return data;
}

}  // namespace

std::vector<AnimalData> ParseAnimalDatas(const std::string& jsonText) {
  const nlohmann::json root = ParseContentJson(kAnimalData, jsonText);
  if (!root.is_array()) throw ContentError(kAnimalData, -1, "", "is not a JSON array");
  std::vector<AnimalData> out;
  out.reserve(root.size());
  for (std::size_t i = 0; i < root.size(); ++i) out.push_back(ReadAnimalData(static_cast<int>(i), root[i]));
  return out;
}

std::vector<std::vector<std::int32_t>> ParseAnimalOrder(const std::string& jsonText) {
  const nlohmann::json root = ParseContentJson(kAnimalOrder, jsonText);
  // The root is no list element, so the reader gets -1 as its element number.
  ElementReader r(kAnimalOrder, -1, root);
  const nlohmann::json& order = r.Array("order");
  std::vector<std::vector<std::int32_t>> zones;
  for (std::size_t z = 0; z < order.size(); ++z) {
    const nlohmann::json& element = order[z];
    // A bare number is a zone with one species; its plain text is parsed like any other piece.
    std::string text;
    if (element.is_string()) {
      text = element.get<std::string>();
    } else if (element.is_number_integer()) {
      text = element.dump();
    } else {
      throw ContentError(kAnimalOrder, static_cast<int>(z), "order", "is neither a string nor an integer");
    }
    std::vector<std::int32_t> ids;
    std::size_t start = 0;
    // Cuts the text at each colon: "3:7:12" gives 3, 7 and 12. The piece after the last colon is
    // parsed too, so "5:" fails on an empty piece, and so does an empty string. A zone that is
    // accepted therefore has at least one species.
    while (true) {
      const std::size_t colon = text.find(':', start);
      const std::string piece = text.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
      std::int32_t id = 0;
      const char* first = piece.data();
      const char* last = piece.data() + piece.size();
      // std::from_chars does not take a leading plus, so it is stepped over. A digit must follow,
      // otherwise "+-5" would be read as -5.
      if (piece.size() > 1 && *first == '+' && first[1] >= '0' && first[1] <= '9') ++first;  // "+5" is 5
      auto [end, ec] = std::from_chars(first, last, id);
      // The end test refuses trailing characters, as in "5a" or "5 ", where from_chars succeeds on
      // the first digit. A number beyond 32 bits shows up in ec.
      if (piece.empty() || ec != std::errc() || end != last) {
        throw ContentError(kAnimalOrder, static_cast<int>(z), "order",
                           "piece \"" + piece + "\" is not a 32-bit integer");
      }
      ids.push_back(id);
      if (colon == std::string::npos) break;
      start = colon + 1;
    }
    zones.push_back(std::move(ids));
  }
  return zones;
}

}  // namespace zoomix
