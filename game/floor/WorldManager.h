// WorldManager: one zone of the zoo floor, listed in ZoneManager::ZoneList in zone order. For now it
// only carries the zone's index and its AnimalSpawner; BuildZoneWorlds makes one per zone of the
// zone table. The worlds, grounds and jails come with the zoo floor.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace zoomix {

class AnimalSpawner;
class ZoneManager;

class WorldManager : public Component {
 public:
  std::int32_t zoneIndex = 0;
  AnimalSpawner* animalSpawner = nullptr;

  // Creates a WorldManager with its spawner for every zone of the table, under the zone manager's
  // object, and lists them in ZoneList (once; later calls do nothing).
  static void BuildZoneWorlds(ZoneManager& zones);
};

}  // namespace zoomix
