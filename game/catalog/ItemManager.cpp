/*
 * Loads the item, power-up and dress tables and answers look-ups and price questions from them.
 * Loading parses the three texts first, then swaps in the tables and rebuilds the indexes derived
 * from the items: by id, by type and object, and dress ids by species. These indexes hold
 * positions in the item list or ids, so they must be rebuilt whenever that list changes. Price
 * calls without counts take them from the current player record and pass them to the overloads
 * that do the pricing.
 */
#include "game/catalog/ItemManager.h"

#include <algorithm>
#include <limits>

#include "engine/render/SpriteAtlas.h"
#include "game/catalog/AnimalData.h"
#include "game/catalog/ContentJson.h"
#include "game/catalog/ItemPrices.h"
#include "game/catalog/ItemTables.h"
#include "game/catalog/PlayerRecordView.h"

namespace zoomix {

void ItemManager::Awake() {
  // Without the claim on the instance the tables stay empty, since nothing is loaded.
  if (!ClaimInstance()) return;
  Load();
}

void ItemManager::OnDestroy() { ReleaseInstance(); }

void ItemManager::Load() {
  LoadFromText(LoadContentText("ItemsData"), LoadContentText("PowerUpData"), LoadContentText("DressItemData"));
}

void ItemManager::LoadFromText(const std::string& itemsJson, const std::string& powerUpJson,
                               const std::string& dressJson) {
  std::vector<ItemData> items = ParseItemsData(itemsJson);
  PowerUpData powerUps = ParsePowerUpData(powerUpJson);
  std::vector<DressItemData> dresses = ParseDressItemData(dressJson);
  // Everything parsed: only now replace the tables, so a failed load leaves the old ones whole.
  items_ = std::move(items);
  indexById_.clear();
  // emplace keeps the first entry of an id, so for a duplicate id FindItem gives the item that
  // stands earlier in the table.
  for (std::size_t i = 0; i < items_.size(); ++i) indexById_.emplace(items_[i].id, i);
  BuildDenseIndex();
  positionsByKind_.clear();
  // Goes by position rather than by id, so the lists keep table order, which FirstItemId depends
  // on.
  for (std::size_t i = 0; i < items_.size(); ++i) {
    positionsByKind_[KindKey(items_[i].itemType, items_[i].objId)].push_back(static_cast<std::int32_t>(i));
  }
  dressIdsBySpecies_.clear();
  // Walking the id index instead of the item list yields each id once, with the item FindItem
  // would give. The order of ids within a species follows the hash map and must not be relied on.
  for (const auto& [id, index] : indexById_) {
    const ItemData& item = items_[index];
    if (item.itemType == static_cast<std::int32_t>(ItemType::Decoration)) dressIdsBySpecies_[item.objId].push_back(id);
  }
  powerUpData_ = std::move(powerUps);
  dressItemDatas_.clear();
  // As with the items, the first entry of a species wins over later ones.
  for (DressItemData& d : dresses) dressItemDatas_.emplace(d.animalId, std::move(d));
}

void ItemManager::BuildDenseIndex() {
  denseIndex_.clear();
  denseBase_ = 0;
  if (indexById_.empty()) return;
  // 64-bit arithmetic, because the span between two int32 ids can exceed the int32 range.
  std::int64_t low = std::numeric_limits<std::int64_t>::max();
  std::int64_t high = std::numeric_limits<std::int64_t>::min();
  for (const auto& [id, index] : indexById_) {
    low = std::min<std::int64_t>(low, id);
    high = std::max<std::int64_t>(high, id);
  }
  // Sparse ids (a table with a few far-apart ids) keep the hash map alone.
  const std::int64_t span = high - low + 1;
  // The table may have up to four slots per item plus 4096: with 100 items the span may reach 4496
  // ids, and beyond that FindItem uses the hash map.
  if (span > 4 * static_cast<std::int64_t>(indexById_.size()) + 4096) return;
  denseBase_ = low;
  denseIndex_.assign(static_cast<std::size_t>(span), -1);
  for (const auto& [id, index] : indexById_) denseIndex_[static_cast<std::size_t>(id - low)] = static_cast<std::int32_t>(index);
}

const ItemData* ItemManager::FindItem(std::int32_t itemId) const {
  if (!denseIndex_.empty()) {
    // Widened before subtracting, so an id far from the base cannot overflow. An id outside the
    // table is absent, because the span covers the lowest to the highest id.
    const std::int64_t k = static_cast<std::int64_t>(itemId) - denseBase_;
    if (k < 0 || k >= static_cast<std::int64_t>(denseIndex_.size())) return nullptr;
    const std::int32_t index = denseIndex_[static_cast<std::size_t>(k)];
    return index < 0 ? nullptr : &items_[static_cast<std::size_t>(index)];
  }
  // An empty dense table means sparse ids or no items; the hash map answers both cases.
  auto it = indexById_.find(itemId);
  return it == indexById_.end() ? nullptr : &items_[it->second];
}

namespace {
// The zone is checked but the level is clamped. With 3 zones of 5 levels each, zone 3 gives
// nullptr, while level 9 in zone 2 gives entry 4.
template <class T>
const T* ZoneLevel(const std::vector<std::vector<T>>& lists, int zone, int level) {
  if (zone < 0 || static_cast<std::size_t>(zone) >= lists.size()) return nullptr;
  return ClampedEntry(lists[static_cast<std::size_t>(zone)], level);
}
}  // namespace

float ItemManager::GardenerSeconds(int zone, int level) const {
  const float* v = ZoneLevel(powerUpData_.gardener, zone, level);
  return v ? *v : 0.0f;
}

float ItemManager::SpawnTimeSeconds(int zone, int level) const {
  const float* v = ZoneLevel(powerUpData_.spawnTime, zone, level);
  return v ? *v : 0.0f;
}

const SpawnQualityData* ItemManager::SpawnQualityAt(int zone, int level) const {
  return ZoneLevel(powerUpData_.spawnQuality, zone, level);
}

const JailQualityData* ItemManager::JailQualityAt(int zone, int level) const {
  return ZoneLevel(powerUpData_.jailQuality, zone, level);
}

float ItemManager::DressingPercentage(int k) const {
  const float* p = ClampedEntry(dressingPercentage, k);
  return p ? *p : 0.0f;
}

std::int32_t ItemManager::OwnedDressCount(std::int32_t animalId) const {
  const PlayerRecordView* record = PlayerRecordView::Current();
  return record ? record->OwnedDressCount(animalId, *this) : 0;
}

// Returns a reference to avoid copying, hence the static empty list for a species without dresses.
// The reference into the index must not be kept across a reload, which clears it.
const std::vector<std::int32_t>& ItemManager::DressItemIdsOf(std::int32_t animalId) const {
  static const std::vector<std::int32_t> kNone;
  const auto it = dressIdsBySpecies_.find(animalId);
  return it == dressIdsBySpecies_.end() ? kNone : it->second;
}

// Without a player record both counts are 0, which gives the starting price. The dress count is
// fetched for items of other types too, where the pricing overload ignores it.
float ItemManager::GetGoldCost(std::int32_t itemId) const {
  const ItemData* item = FindItem(itemId);
  if (!item) return -1.0f;
  const PlayerRecordView* record = PlayerRecordView::Current();
  return GetGoldCost(itemId, record ? record->BoughtCount(itemId) : 0, OwnedDressCount(item->objId));
}

float ItemManager::GetDiamondCost(std::int32_t itemId) const {
  const ItemData* item = FindItem(itemId);
  if (!item) return -1.0f;
  return GetDiamondCost(itemId, OwnedDressCount(item->objId));
}

// Only the count that fits the item type matters: dresses use ownedDresses and the price list of
// their species, animals use bought. An animal with goldCost 100 and coefficient 1.5, bought
// twice, costs 100 * 1.5^2 = 225. Other types keep their table price, and a dress whose species
// has no price list gives -1.
float ItemManager::GetGoldCost(std::int32_t itemId, std::int32_t bought, std::int32_t ownedDresses) const {
  const ItemData* item = FindItem(itemId);
  if (!item) return -1.0f;
  switch (static_cast<ItemType>(item->itemType)) {
    case ItemType::Decoration: {
      auto it = dressItemDatas_.find(item->objId);
      return it == dressItemDatas_.end() ? -1.0f : DressCost(it->second.goldCost, ownedDresses);
    }
    case ItemType::Animal: return AnimalGoldCost(*item, bought);
    default: return item->goldCost;
  }
}

// Takes no bought count, because the diamond price of an animal stays at its table value; only
// dresses vary.
float ItemManager::GetDiamondCost(std::int32_t itemId, std::int32_t ownedDresses) const {
  const ItemData* item = FindItem(itemId);
  if (!item) return -1.0f;
  if (item->itemType == static_cast<std::int32_t>(ItemType::Decoration)) {
    auto it = dressItemDatas_.find(item->objId);
    return it == dressItemDatas_.end() ? -1.0f : DressCost(it->second.diamondCost, ownedDresses);
  }
  return static_cast<float>(item->diamondCost);
}

// Packs the type into the upper 32 bits and the object id into the lower: type 2 with object 5
// becomes 2 * 2^32 + 5 = 8589934597. Going through uint32 keeps a negative object id from
// spreading its sign bits over the type.
std::uint64_t ItemManager::KindKey(std::int32_t itemType, std::int32_t objId) {
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(itemType)) << 32 | static_cast<std::uint32_t>(objId);
}

// Returns the first match in table order, or -1. A criterion whose match flag is false is ignored,
// so callers may pass 0 for it.
std::int32_t ItemManager::FirstItemId(std::int32_t itemType, std::int32_t objId, std::int32_t upgradeType,
                                      bool matchUpgrade, std::int32_t itemValue, bool matchValue) const {
  const auto kind = positionsByKind_.find(KindKey(itemType, objId));
  if (kind == positionsByKind_.end()) return -1;
  for (const std::int32_t position : kind->second) {
    const ItemData& item = items_[static_cast<std::size_t>(position)];
    if (matchUpgrade && item.upgradeType != upgradeType) continue;
    if (matchValue && item.itemValue != itemValue) continue;
    return item.id;
  }
  return -1;
}

std::int32_t ItemManager::GetCustomId(std::int32_t animalId, std::int32_t decorType) const {
  return FirstItemId(static_cast<std::int32_t>(ItemType::Decoration), animalId, decorType, true, 0, false);
}

std::int32_t ItemManager::GetAnimalItemId(std::int32_t animalId, std::int32_t level) const {
  return FirstItemId(static_cast<std::int32_t>(ItemType::Animal), animalId, 0, false, level, true);
}

// For power-ups objId holds the zone: type 1, zone 0, level 3 searches the PowerUp items of object
// 0 for upgradeType 1 and itemValue 3.
std::int32_t ItemManager::GetPowerUpItemId(std::int32_t type, std::int32_t zone, std::int32_t level) const {
  return FirstItemId(static_cast<std::int32_t>(ItemType::PowerUp), zone, type, true, level, true);
}

// Scans the item list, not the dress id index, because the result must keep file order. The items
// are copies and stay valid after a reload.
std::vector<ItemData> ItemManager::FilterCustomForAnimal(std::int32_t animalId) const {
  std::vector<ItemData> out;
  for (const ItemData& item : items_) {
    if (item.itemType == static_cast<std::int32_t>(ItemType::Decoration) && item.objId == animalId) out.push_back(item);
  }
  return out;
}

SpritePtr ItemManager::GetSprite(const std::string& spriteName) const {
  return ItemsAtlas.empty() ? Sprites::Get(spriteName) : Sprites::Get(ItemsAtlas, spriteName);
}

std::string ItemManager::GetDisplayDecorName(int type) {
  const std::string tag = DecorTypeTag(type);
  return tag.empty() ? "ERROR" : tag;
}

}  // namespace zoomix
