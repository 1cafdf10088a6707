#include "game/floor/AnimalSpawner.h"

#include <string>

#include "engine/core/Log.h"
#include "game/catalog/AnimalData.h"
#include "game/state/PlayerManager.h"

namespace zoomix {

void AnimalSpawner::Awake() {
  player_.LinkWhenReady(*this, [this](PlayerManager& pm) {
    player_.Listen(&PlayerManager::OnZoneLevelsChanged,
                   [this, &pm](std::int32_t zone) { ReadZoneLevels(pm, zone); });
  });
}

void AnimalSpawner::OnDestroy() { player_.Clear(); }

void AnimalSpawner::ReadZoneLevels(const PlayerManager& pm, std::int32_t zone) {
  if (zone != zoneIndex || zone < 0 || static_cast<std::size_t>(zone) >= pm.Player().PlayerZones.size()) return;
  const PlayerZone& record = pm.Player().PlayerZones[static_cast<std::size_t>(zone)];
  SetSpawnTime(record.spawnTimeLevel);
  SetSpawnQuality(record.spawnQualityLevel);
}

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
