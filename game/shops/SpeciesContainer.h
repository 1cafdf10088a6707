// SpeciesContainer: one titled group of the animal shop, holding one species' cells (baby, teen,
// adult). Its title is the species' name from the text table ("TYPEANIMALID_" + the species name
// without blanks). Its place in the list (speciesTopPos) and its height come from the rows shown.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zoomix {

class AnimalItem;

struct SpeciesContainer {
  static constexpr const char* LsTypeID = "TYPEANIMALID_";

  std::int32_t id = 0;          // species id
  std::string name;             // the group's object name: the first record's name
  std::string titleId;          // text id of the title
  bool shown = false;
  std::vector<AnimalItem*> cells;  // in creation order
  float speciesTopPos = 0.0f;   // distance of the group's top from the list's top
  float speciesHeight = 0.0f;   // the group's height plus the list spacing

  // The title id from a record name: "BABY " removed, then every blank.
  void SetLocalizeID(const std::string& typeName);
};

}  // namespace zoomix
