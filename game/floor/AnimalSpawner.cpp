#include "game/floor/AnimalSpawner.h"

#include <string>

#include "engine/core/Log.h"
#include "game/catalog/AnimalData.h"
#include "game/state/PlayerManager.h"

namespace zoomix {

Animal* AnimalSpawner::SpawnAnimal(const AnimalData& animalData, Vector3 /*position*/, bool /*lockFlag*/,
                                   bool updateFlag, bool /*randomPosFlag*/, bool /*fromPlayerData*/) {
  if (updateFlag) {
    if (PlayerManager* player = PlayerManager::Instance()) {
      player->UpdateAccountAnimalData(animalData.animalType.id, animalData.level, 1);
    }
  }
  ++spawnedCount_;
  Log::Info("Zone " + std::to_string(zoneIndex) + ": spawned species " + std::to_string(animalData.animalType.id) +
            " level " + std::to_string(animalData.level));
  return nullptr;
}

}  // namespace zoomix
