/*
 * Answers the catalogues' questions about the player's record by forwarding each call to the
 * running PlayerManager. The view object has no fields of its own, so the manager's record stays
 * the single copy and a change made through the view is at once visible to the rest of the game.
 * Queries without a manager give zero, false or no value, and changes are dropped.
 */
#include "game/state/PlayerManagerRecordView.h"

#include <algorithm>

#include "game/catalog/ItemData.h"
#include "game/catalog/ItemManager.h"
#include "game/catalog/PlayerRecordView.h"
#include "game/state/PlayerManager.h"

namespace zoomix {
namespace {

class RecordOfPlayerManager final : public PlayerRecordView {
 public:
  std::int32_t BoughtCount(std::int32_t itemId) const override {
    PlayerManager* pm = PlayerManager::Instance();
    return pm ? pm->Inventory().GetQuantity(itemId) : 0;
  }

  std::int32_t OwnedDressCount(std::int32_t animalId, const ItemManager& items) const override {
    PlayerManager* pm = PlayerManager::Instance();
    if (!pm) return 0;
    // An entry counts even at quantity 0: owning is having appeared in the inventory.
    const auto& owned = pm->Inventory().itemsData;
    std::int32_t count = 0;
    // With dress ids 4, 7 and 9 and inventory entries for 4 (quantity 0) and 9, the count is 2.
    for (const std::int32_t itemId : items.DressItemIdsOf(animalId)) count += owned.count(itemId) > 0 ? 1 : 0;
    return count;
  }

  std::optional<std::int32_t> WornItemId(std::int32_t animalId, std::int32_t level) const override {
    PlayerManager* pm = PlayerManager::Instance();
    if (!pm) return std::nullopt;
    const AccountAnimalData* record = pm->GetAccountAnimalData(animalId, level);
    // No record gives no value, which a caller can tell apart from a record that exists, whatever
    // its ItemId holds.
    if (!record) return std::nullopt;
    return record->ItemId;
  }

  void SetWornItemId(std::int32_t animalId, std::int32_t level, std::int32_t itemId) override {
    if (PlayerManager* pm = PlayerManager::Instance()) pm->SetAccountAnimalItem(animalId, level, itemId);
  }

  std::int32_t PlayerZoneCount() const override {
    PlayerManager* pm = PlayerManager::Instance();
    return pm ? static_cast<std::int32_t>(pm->PlayerZones().size()) : 0;
  }

  // Takes a position in the zone list, not a zone id. True comes back only from the call that
  // flips the flag, so a repeated call reports false.
  bool MarkZoneComplete(std::int32_t zoneIndex) override {
    PlayerManager* pm = PlayerManager::Instance();
    if (!pm || zoneIndex < 0 || static_cast<std::size_t>(zoneIndex) >= pm->PlayerZones().size()) return false;
    PlayerZone& zone = pm->PlayerZones()[static_cast<std::size_t>(zoneIndex)];
    if (zone.unlockedAllAnimals) return false;
    zone.unlockedAllAnimals = true;
    return true;
  }

  bool HasPlayerZone(std::int32_t zoneId) const override {
    PlayerManager* pm = PlayerManager::Instance();
    if (!pm) return false;
    // Matches on the stored id, which need not equal the zone's position in the list.
    for (const PlayerZone& zone : pm->PlayerZones()) {
      if (zone.id == zoneId) return true;
    }
    return false;
  }

  void AddPlayerZone(std::int32_t zoneId) override {
    // Appends without looking for the id, so HasPlayerZone has to be asked first to keep ids
    // unique.
    if (PlayerManager* pm = PlayerManager::Instance()) pm->PlayerZones().emplace_back(zoneId);
  }

  void UnlockWorld(std::int32_t worldIndex) override {
    if (PlayerManager* pm = PlayerManager::Instance()) pm->ChangeWorldUnlockStatus(worldIndex);
  }
};

}  // namespace

PlayerRecordView& PlayerManagerRecordView() {
  static RecordOfPlayerManager view;
  return view;
}

}  // namespace zoomix
