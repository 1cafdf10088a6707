#include "game/floor/WorldManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/catalog/ZoneManager.h"
#include "game/floor/AnimalSpawner.h"

namespace zoomix {

void WorldManager::BuildZoneWorlds(ZoneManager& zones) {
  if (!zones.ZoneList().empty()) return;
  for (int zone = 0; zone < zones.GetNumberOfZone(); ++zone) {
    GameObject* object = GameObject::Create("Zone" + std::to_string(zone), &zones.transform());
    auto* world = object->AddComponent<WorldManager>();
    auto* spawner = object->AddComponent<AnimalSpawner>();
    world->zoneIndex = zone;
    spawner->zoneIndex = zone;
    world->animalSpawner = spawner;
    zones.ZoneList().push_back(world);
  }
}

}  // namespace zoomix
