// Content: the picture names the game's tables ask for, read from content/ (animalData,
// ItemsData, zoneData). A broken table is an error naming the file, the element and the key.
#pragma once
#include <string>
#include <vector>

namespace bake {

struct AnimalEntry {
  int speciesId = 0;
  std::string species;     // AnimalType.name
  int level = 0;           // 1 Baby .. 5 Golden
  int decorType = 0;       // default element
  std::string spriteName;  // as written in the table
};

struct WorldEntry {
  int id = 0;
  int zone = 0;
  std::string ground, background, jail, icon;
  std::vector<std::string> trees;  // one per tree level
};

struct ContentNames {
  std::vector<AnimalEntry> animals;
  std::vector<std::string> species;       // in id order, unique
  std::vector<std::string> itemSprites;   // unique, in table order
  std::vector<std::string> zoneIcons;     // one per zone
  std::vector<WorldEntry> worlds;
};

ContentNames ReadContent(const std::string& contentDir);

// The element tag rule of the animal catalogue: the Teen/Adult picture name dressed in `element`.
std::string DressedName(const AnimalEntry& e, int element);

}  // namespace bake
