// The item catalogue's records: ItemData (one shop item of "ItemsData"), the power-up level tables
// of "PowerUpData" and the per-species dress prices of "DressItemData", with their enumerations.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zoomix {

enum class ItemType : std::int32_t { Upgrade = 0, Decoration = 1, Animal = 2, PowerUp = 3 };
enum class UpgradeType : std::int32_t { None = -1, Tree = 1, SpawnTime = 2, SpawnQuality = 3, JailLevel = 5, KeeperLevel = 6 };
enum class PowerUpType : std::int32_t { None = -1, KeeperLevel = 0, SpawnTime = 1, SpawnQuality = 2, JailLevel = 3 };

struct ItemData {
  std::int32_t id = 0;
  std::string name;
  std::string description;
  std::string spriteName;
  float goldCost = 0.0f;     // a negative price hides the gold button in the shops
  float coefficient = 0.0f;  // price growth per unit bought (animals)
  std::int32_t diamondCost = 0;
  std::int32_t itemType = 0;     // ItemType
  std::int32_t upgradeType = 0;  // DecorType, PowerUpType or UpgradeType by kind
  std::int32_t objId = 0;        // species id (dress, animal) or zone index (power-up) or world (tree)
  std::int32_t itemValue = 0;    // AnimalLevel (animal) or level bought (power-up, tree)
  std::string itemScript;
};

// Chances of a Baby, a Teen and an Adult at one quality level; drawn against the running sum.
struct SpawnQualityData {
  std::int32_t level = 0;
  float baby = 0.0f;
  float teen = 0.0f;
  float adult = 0.0f;
};
using JailQualityData = SpawnQualityData;

// Per zone, per level. Entry 0 of each inner list is level 0.
struct PowerUpData {
  std::vector<std::vector<float>> gardener;   // longest paid absence in seconds per keeper level
  std::vector<std::vector<float>> spawnTime;  // seconds between deliveries per level
  std::vector<std::vector<SpawnQualityData>> spawnQuality;
  std::vector<std::vector<JailQualityData>> jailQuality;
};

// Price of the next dress of a species by the number of dresses it owns.
struct DressItemData {
  std::int32_t animalId = 0;
  std::vector<float> goldCost;
  std::vector<float> diamondCost;
};

// The entry of `list` at `index`, the index clamped to 0 .. size - 1; nullptr for an empty list.
// Levels and counts from the save file are used through this, so a record ahead of the table
// reads the table's last entry instead of running off its end.
template <class T>
const T* ClampedEntry(const std::vector<T>& list, long long index) {
  if (list.empty()) return nullptr;
  if (index < 0) index = 0;
  if (index >= static_cast<long long>(list.size())) index = static_cast<long long>(list.size()) - 1;
  return &list[static_cast<std::size_t>(index)];
}

}  // namespace zoomix
