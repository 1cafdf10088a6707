// ItemManager: the item catalogue of the gameplay scene. Reads "ItemsData", "PowerUpData" and
// "DressItemData" when created, answers look-ups by kind and key, and computes the current gold and
// diamond price of an item from the player's record (animals grow dearer with every one bought,
// dresses with every dress the species owns). Reached through Instance(); Load/LoadFromText fill
// it without a scene (tests, the content checker).
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "game/catalog/ItemData.h"

namespace zoomix {

class Sprite;
using SpritePtr = std::shared_ptr<const Sprite>;

class ItemManager : public Component, public Singleton<ItemManager> {
 public:
  void Awake() override;
  void OnDestroy() override;

  // Reads the three resources; throws ContentError naming resource, element and key.
  void Load();
  void LoadFromText(const std::string& itemsJson, const std::string& powerUpJson, const std::string& dressJson);

  // All items in file order, and by id (nullptr when the catalogue lacks it).
  const std::vector<ItemData>& allItemsData() const { return items_; }
  const ItemData* FindItem(std::int32_t itemId) const;

  const zoomix::PowerUpData& powerUpData() const { return powerUpData_; }
  const std::vector<std::vector<float>>& Gardener() const { return powerUpData_.gardener; }
  const std::vector<std::vector<float>>& SpawnTime() const { return powerUpData_.spawnTime; }
  const std::vector<std::vector<SpawnQualityData>>& SpawnQuality() const { return powerUpData_.spawnQuality; }
  const std::vector<std::vector<JailQualityData>>& JailQuality() const { return powerUpData_.jailQuality; }
  // One zone's entry at a level from the save file, the level clamped to the zone's list; 0 or
  // nullptr for a zone the tables lack or an empty list.
  float GardenerSeconds(int zone, int level) const;
  float SpawnTimeSeconds(int zone, int level) const;
  const SpawnQualityData* SpawnQualityAt(int zone, int level) const;
  const JailQualityData* JailQualityAt(int zone, int level) const;
  const std::map<std::int32_t, DressItemData>& dressItemDatas() const { return dressItemDatas_; }

  // Production bonus in percent by dresses owned beyond the first (scene setting, default 0 2 5 10).
  std::vector<float> dressingPercentage{0.0f, 2.0f, 5.0f, 10.0f};
  // dressingPercentage[k], k clamped to the list; 0 for an empty list.
  float DressingPercentage(int k) const;

  // Current prices from the player's record. An id the catalogue lacks has no price: -1, which the
  // shops treat like a hidden button.
  float GetGoldCost(std::int32_t itemId) const;
  float GetDiamondCost(std::int32_t itemId) const;
  // The same with the counts given: times this item was bought, dresses its species owns.
  float GetGoldCost(std::int32_t itemId, std::int32_t bought, std::int32_t ownedDresses) const;
  float GetDiamondCost(std::int32_t itemId, std::int32_t ownedDresses) const;

  // The dress item of a species in an element; -1 if none.
  std::int32_t GetCustomId(std::int32_t animalId, std::int32_t decorType) const;
  std::int32_t GetAnimalItemId(std::int32_t animalId, std::int32_t level) const;
  std::int32_t GetPowerUpItemId(std::int32_t type, std::int32_t zone, std::int32_t level) const;
  // Every dress item of the species, in file order.
  std::vector<ItemData> FilterCustomForAnimal(std::int32_t animalId) const;
  // The item-atlas picture of that name, nullptr when absent. ItemsAtlas is the atlas name set in
  // the scene; empty searches every loaded atlas.
  SpritePtr GetSprite(const std::string& spriteName) const;
  std::string ItemsAtlas;

  // "FIRE", "THUNDER", "ICE", "BLADE" for 0..3, "ERROR" otherwise.
  static std::string GetDisplayDecorName(int type);

  // Dresses the species owns, counted from the inventory of the running player manager.
  std::int32_t OwnedDressCount(std::int32_t animalId) const;
  // Ids of the species' dress items (type Decoration with objId = animalId), each id once and
  // resolved as FindItem resolves it: counting owned dresses looks these few up in the inventory
  // instead of testing every entry of it.
  const std::vector<std::int32_t>& DressItemIdsOf(std::int32_t animalId) const;

 private:
  void BuildDenseIndex();
  static std::uint64_t KindKey(std::int32_t itemType, std::int32_t objId);
  std::int32_t FirstItemId(std::int32_t itemType, std::int32_t objId, std::int32_t upgradeType, bool matchUpgrade,
                           std::int32_t itemValue, bool matchValue) const;

  std::vector<ItemData> items_;
  std::unordered_map<std::int32_t, std::size_t> indexById_;
  // The same index as a table by id - denseBase_ when the ids lie close together (they do in the
  // shipped tables): counting dresses looks up every inventory entry many times a second.
  std::vector<std::int32_t> denseIndex_;  // -1: no item of that id
  std::int64_t denseBase_ = 0;
  std::unordered_map<std::int32_t, std::vector<std::int32_t>> dressIdsBySpecies_;
  // Table positions of the items of each type and object, in table order: the first item of a kind
  // is found among these few (the shops and the dress counts ask many times a second).
  std::unordered_map<std::uint64_t, std::vector<std::int32_t>> positionsByKind_;
  zoomix::PowerUpData powerUpData_;
  std::map<std::int32_t, DressItemData> dressItemDatas_;
};

}  // namespace zoomix
