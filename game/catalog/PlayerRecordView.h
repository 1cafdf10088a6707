// PlayerRecordView: the few facts of the player's record that the catalogues need (how often an
// item was bought, how many dresses a species owns, which dress a species wears at a level). The
// catalogues sit below the owner of the record, so the owner gives them this view while it exists
// (SetCurrent; the player manager does it when it is created). Without a view every count is 0 and
// no species wears anything, so the catalogues answer with their own defaults.
#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace zoomix {

class ItemManager;

class PlayerRecordView {
 public:
  virtual ~PlayerRecordView() = default;

  // Inventory.GetQuantity(itemId).
  virtual std::int32_t BoughtCount(std::int32_t itemId) const = 0;
  // Inventory entries that are dress items of the species (quantities not summed), tested
  // against `items`.
  virtual std::int32_t OwnedDressCount(std::int32_t animalId, const ItemManager& items) const = 0;
  // ItemId of the account record for (species, level), none without one.
  virtual std::optional<std::int32_t> WornItemId(std::int32_t animalId, std::int32_t level) const = 0;
  // Sets ItemId on the account record for (species, level) if there is one.
  virtual void SetWornItemId(std::int32_t animalId, std::int32_t level, std::int32_t itemId) = 0;

  // Zones and worlds, for opening the next zone.
  virtual std::int32_t PlayerZoneCount() const = 0;
  // Sets unlockedAllAnimals on the zone record at that position; true when it was false before.
  virtual bool MarkZoneComplete(std::int32_t zoneIndex) = 0;
  virtual bool HasPlayerZone(std::int32_t zoneId) const = 0;
  virtual void AddPlayerZone(std::int32_t zoneId) = 0;
  // PlayerManager::ChangeWorldUnlockStatus.
  virtual void UnlockWorld(std::int32_t worldIndex) = 0;

  // The view the catalogues read; nullptr while no record owner exists.
  static PlayerRecordView* Current();
  static void SetCurrent(PlayerRecordView* view);
};

}  // namespace zoomix
