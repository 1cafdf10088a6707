// PlayerRecordView: the few facts of the player's record that the catalogues need (how often an
// item was bought, how many dresses a species owns, which dress a species wears at a level), read
// through the running PlayerManager. Without a player manager every count is 0 and no species
// wears anything, so the catalogues answer with their own defaults.
#pragma once
#include <cstdint>
#include <optional>

namespace zoomix {

class ItemManager;

class PlayerRecordView {
 public:
  // Inventory.GetQuantity(itemId).
  static std::int32_t BoughtCount(std::int32_t itemId);
  // Inventory entries that are dress items of the species (quantities not summed), tested
  // against `items`; 0 without a record or catalogue.
  static std::int32_t OwnedDressCount(std::int32_t animalId, const ItemManager* items);
  // ItemId of the account record for (species, level), none without one.
  static std::optional<std::int32_t> WornItemId(std::int32_t animalId, std::int32_t level);
  // Sets ItemId on the account record for (species, level) if there is one.
  static void SetWornItemId(std::int32_t animalId, std::int32_t level, std::int32_t itemId);

  // Zones and worlds, for opening the next zone.
  static std::int32_t PlayerZoneCount();
  // Sets unlockedAllAnimals on the zone record at that position; true when it was false before.
  static bool MarkZoneComplete(std::int32_t zoneIndex);
  static bool HasPlayerZone(std::int32_t zoneId);
  static void AddPlayerZone(std::int32_t zoneId);
  // PlayerManager::ChangeWorldUnlockStatus.
  static void UnlockWorld(std::int32_t worldIndex);
};

}  // namespace zoomix
