/*
 * Caches the number of dressing items per species. A coroutine started in Start refills the whole
 * map at intervals, and UpdateNumDressingItem renews a single species in between.
 */
#include "game/shops/DressItemCounter.h"

#include "game/catalog/AnimalManager.h"
#include "game/state/PlayerManager.h"

namespace zoomix {
namespace {

std::int32_t Count(std::int32_t animalId) {
  const PlayerManager* pm = PlayerManager::Instance();
  return pm ? pm->Player().Inventory.CountDressingItem(animalId) : 0;
}

}  // namespace

void DressItemCounter::Start() { StartCoroutine(Refresh()); }

Routine DressItemCounter::Refresh() {
  // Count returns 0 without a PlayerManager, so waiting here keeps the first pass from caching
  // false zeros.
  co_await WaitUntil{[] { return PlayerManager::Instance() != nullptr; }};
  while (true) {
    SetOwnedDict();
    co_await WaitForSeconds{kRefreshSeconds};
  }
}

std::int32_t DressItemCounter::GetNumDressingItem(std::int32_t animalId) const {
  const auto it = numOwnedDressItem.find(animalId);
  // A species not cached yet is counted on the spot, and the result is not stored.
  return it != numOwnedDressItem.end() ? it->second : Count(animalId);
}

void DressItemCounter::UpdateNumDressingItem(std::int32_t animalId) { numOwnedDressItem[animalId] = Count(animalId); }

void DressItemCounter::SetOwnedDict() {
  const AnimalManager* animals = AnimalManager::Instance();
  // Without the catalog this pass leaves the map as it is, and the next one tries again.
  if (!animals) return;
  for (std::int32_t id : animals->GetAnimalOrderList()) UpdateNumDressingItem(id);
}

}  // namespace zoomix
