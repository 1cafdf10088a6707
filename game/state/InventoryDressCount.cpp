// Inventory::CountDressingItem against the item catalogue of the running scene.
#include "game/state/Inventory.h"

namespace zoomix {

std::int32_t Inventory::CountDressingItem(std::int32_t animalId) const {
  return CountDressingItem(animalId, DressItemTest{});
}

}  // namespace zoomix
