// The content checker's shared state: every table of one content folder, read as the game reads
// it (a table that fails to read is absent and its error is the first failure), plus the raw JSON
// the stricter checks need. Each Check* function adds failure lines for one area.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/catalog/AchievementData.h"
#include "game/catalog/AnimalData.h"
#include "game/catalog/ItemData.h"
#include "game/catalog/ZoneData.h"

namespace zoomix::contentcheck {

struct ContentSet {
  std::optional<nlohmann::json> animalDataJson;
  std::optional<std::vector<AnimalData>> animals;
  std::optional<std::vector<std::vector<std::int32_t>>> order;
  std::optional<nlohmann::json> itemsJson;
  std::optional<std::vector<ItemData>> items;
  std::optional<PowerUpData> powerUps;
  std::optional<std::vector<DressItemData>> dresses;
  std::optional<std::vector<ZoneData>> zones;
  std::optional<std::string> localizeText;
  std::optional<std::string> playerDefaultText;
  std::optional<std::vector<Achievement>> achievements;
};

class Failures {
 public:
  void Add(const std::string& resource, int element, const std::string& key, const std::string& problem);
  void AddLine(std::string line) { lines_.push_back(std::move(line)); }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

// The first of <name>, <name>.json, <name>.txt, <name>.tsv in dir, as the game's resources are found.
std::optional<std::string> ReadContentText(const std::string& dir, const std::string& name);

void CheckAnimals(const ContentSet& c, Failures& f);
void CheckItems(const ContentSet& c, Failures& f);
void CheckPowerUps(const ContentSet& c, Failures& f);
void CheckZones(const ContentSet& c, Failures& f);
void CheckLocalize(const ContentSet& c, Failures& f);
void CheckPlayerDefault(const ContentSet& c, Failures& f);
// The story graphs of `dir` (they are read here: the other checks do not need them).
void CheckStories(const std::string& dir, const ContentSet& c, Failures& f);
void CheckAchievements(const ContentSet& c, Failures& f);

// Script text with every blank removed calls `function(a,b)`.
bool ScriptCalls(const std::string& script, const std::string& function, std::int32_t a, std::int32_t b);
// Species ids of the animal table in file order, each once.
std::vector<std::int32_t> SpeciesIds(const std::vector<AnimalData>& animals);
// Worlds per zone, when every zone has the same count; none otherwise or without zones.
std::optional<int> WorldsPerZone(const std::vector<ZoneData>& zones);

}  // namespace zoomix::contentcheck
