// The Inventory operations that ask the item catalogue of the running scene (ItemManager). They
// are declared with the record's Inventory but defined here, above the record library, which
// knows no catalogue.
#include "game/catalog/ItemData.h"
#include "game/catalog/ItemManager.h"
#include "game/record/Inventory.h"

namespace zoomix {

bool Inventory::IsItemOwned(const ItemData& itemData) const { return IsItemOwned(itemData.id); }

std::int32_t Inventory::CountDressingItem(std::int32_t animalId) const {
  const ItemManager* items = ItemManager::Instance();
  if (!items) return 0;
  return CountDressingItem(animalId, [items](std::int32_t itemId, std::int32_t species) {
    const ItemData* item = items->FindItem(itemId);
    return item && item->itemType == static_cast<std::int32_t>(ItemType::Decoration) && item->objId == species;
  });
}

}  // namespace zoomix
