/*
 * Ties the mark to the player's saved set of unseen species ids and decides which merges may add
 * to it.
 */
#include "game/shops/DressExclamationMark.h"

#include "game/catalog/AnimalData.h"
#include "game/state/PlayerManager.h"

namespace zoomix {

void DressExclamationMark::InitUnseenObjectId() {
  if (PlayerManager* pm = PlayerManager::Instance()) SetUnseen(&pm->Player().ExclamationMarkData.unseenObjectIdsInDressShop);
}

bool DressExclamationMark::ShowExclamationMarkOnMerge(const AnimalData& data) {
  const PlayerManager* pm = PlayerManager::Instance();
  // HasAnimal has to be asked before the new adult is recorded, or even a first adult would count
  // as already owned.
  return ShopIconStatus::CheckIconStatus(shopIcon) && pm && data.level == static_cast<std::int32_t>(AnimalLevel::Adult) &&
         !pm->HasAnimal(data.animalType.id, data.level);
}

std::optional<std::set<std::int32_t>> DressExclamationMark::GetObjectIds(const AnimalData& data) {
  return std::set<std::int32_t>{data.animalType.id};
}

}  // namespace zoomix
