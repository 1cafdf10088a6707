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
  // The species' few dress items looked up in the inventory (an entry counts even at quantity 0).
  std::int32_t count = 0;
  for (const std::int32_t itemId : items->DressItemIdsOf(animalId)) count += itemsData.count(itemId) > 0 ? 1 : 0;
  return count;
}

}  // namespace zoomix
