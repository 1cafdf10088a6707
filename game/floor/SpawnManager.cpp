#include "game/floor/SpawnManager.h"

#include "game/catalog/AnimalData.h"
#include "game/catalog/AnimalManager.h"
#include "game/catalog/ZoneManager.h"
#include "game/floor/AnimalSpawner.h"
#include "game/floor/WorldManager.h"
#include "game/state/PlayerManager.h"

namespace zoomix {

void SpawnManager::Awake() {
  if (!ClaimInstance()) return;
  PlayerManager::SetFloorPort(this);
}

void SpawnManager::OnDestroy() {
  if (Instance() != this) return;
  if (PlayerManager::floorPort() == this) PlayerManager::SetFloorPort(nullptr);
  ReleaseInstance();
}

bool SpawnManager::DeliverBoughtAnimal(const AnimalData& animalData) {
  ZoneManager* zones = ZoneManager::Instance();
  if (!zones) return false;
  const int zone = zones->GetZoneIndexOfWorld(animalData.animalType.worldIndex);
  if (zone < 0 || static_cast<std::size_t>(zone) >= zones->ZoneList().size()) return false;
  const WorldManager* world = zones->ZoneList()[static_cast<std::size_t>(zone)];
  if (!world || !world->animalSpawner) return false;
  world->animalSpawner->SpawnAnimal(animalData, Vector3{0.0f, 0.0f, 0.0f}, false, true, true, false);
  return true;
}

std::int32_t SpawnManager::CountPopulation(std::int32_t worldIndex) const {
  const PlayerManager* player = PlayerManager::Instance();
  const AnimalManager* animals = AnimalManager::Instance();
  if (!player || !animals) return 0;
  std::int64_t count = 0;
  for (const AccountAnimalData& record : player->Player().AccountAnimalDatas) {
    const AnimalData* entry = animals->GetAnimalData(record.AnimalId, record.Level);
    if (entry && entry->animalType.worldIndex == worldIndex) count += record.Quantity;
  }
  return static_cast<std::int32_t>(count > INT32_MAX ? INT32_MAX : count);
}

bool SpawnManager::IsWorldFree(const AnimalType& animalType, std::int32_t queueSize) const {
  return IsWorldFree(animalType.worldIndex, queueSize);
}

bool SpawnManager::IsWorldFree(std::int32_t worldIndex, std::int32_t queueSize) const {
  const ZoneManager* zones = ZoneManager::Instance();
  const std::int64_t limit = zones ? zones->populationLimit : 16;
  return static_cast<std::int64_t>(CountPopulation(worldIndex)) + queueSize < limit;
}

}  // namespace zoomix
