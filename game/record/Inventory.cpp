#include "game/record/Inventory.h"

namespace zoomix {

void Inventory::UpdateData(std::int32_t itemId) {
  auto it = itemsData.find(itemId);
  if (it == itemsData.end()) {
    itemsData.emplace(itemId, ItemInventoryData(itemId, 1));
  } else {
    it->second.quantity += 1;
  }
}

std::int32_t Inventory::GetQuantity(std::int32_t itemId) const {
  auto it = itemsData.find(itemId);
  return it == itemsData.end() ? 0 : it->second.quantity;
}

bool Inventory::IsItemOwned(std::int32_t itemId) const { return GetQuantity(itemId) > 0; }

}  // namespace zoomix
