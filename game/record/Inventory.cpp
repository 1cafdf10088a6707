#include "game/record/Inventory.h"

#include <limits>

namespace zoomix {

void Inventory::UpdateData(std::int32_t itemId) {
  auto it = itemsData.find(itemId);
  if (it == itemsData.end()) {
    itemsData.emplace(itemId, ItemInventoryData(itemId, 1));
  } else if (it->second.quantity < std::numeric_limits<std::int32_t>::max()) {
    // A count read from the save may already stand at the largest; it stays there.
    it->second.quantity += 1;
  }
}

std::int32_t Inventory::GetQuantity(std::int32_t itemId) const {
  auto it = itemsData.find(itemId);
  return it == itemsData.end() ? 0 : it->second.quantity;
}

bool Inventory::IsItemOwned(std::int32_t itemId) const { return GetQuantity(itemId) > 0; }

}  // namespace zoomix
