// Counting an inventory's dress items of a species. Which item is a dress of which species is the
// item catalogue's knowledge, so the caller passes that test in; the form that asks the running
// catalogue itself lives with the catalogue (game/catalog/InventoryCatalogLookups.cpp).
#include "game/record/Inventory.h"

namespace zoomix {

std::int32_t Inventory::CountDressingItem(std::int32_t animalId, const DressItemTest& isDressOf) const {
  if (!isDressOf) return 0;
  std::int32_t count = 0;
  // An entry counts even at quantity 0: owning is having appeared in the inventory.
  for (const auto& [itemId, entry] : itemsData) {
    if (isDressOf(itemId, animalId)) ++count;
  }
  return count;
}

}  // namespace zoomix
