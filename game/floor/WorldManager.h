// WorldManager: one zone of the zoo floor, made from the zone template under the ZoneManager and
// listed in ZoneManager::ZoneList in zone order. It builds one World per world of the zone from the
// world template, lists their jails for the JailManager and carries the zone's AnimalSpawner.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "game/catalog/ZoneData.h"

namespace zoomix {

class AnimalSpawner;
class GameObject;
class Jail;
class SpriteRenderer;
class Transform;
class World;
class ZoneManager;

class WorldManager : public Component {
 public:
  std::int32_t zoneIndex = 0;
  std::vector<WorldData> WorldDatas;
  std::vector<World*> worldsPool;
  AnimalSpawner* animalSpawner = nullptr;
  std::vector<Jail*> jailList;
  static constexpr int numJails = 2;

  // Takes the zone's worlds, builds their tree data, then InitWorlds().
  void SetZoneDatas(const std::vector<WorldData>& worldDatas);
  void InitWorlds();
  const WorldData* GetWorldData(std::int32_t worldIndex) const;
  World* GetWorld(std::int32_t worldIndex) const;
  SpriteRenderer* GetGroundRenderer(std::int32_t worldIndex) const;
  // Opens a world of this zone: the record, then the map button and the view (through the world
  // switcher and the floor's screen events).
  void UnlockWorld(std::int32_t worldIndex);

  // The zone template: a "Zone" object holding a WorldManager and its AnimalSpawner.
  static GameObject* Template(Transform* parent);
  // Builds the zones of the zone table under the zone manager (the zone manager's start step has
  // read the table), the jail types, and the zones' visibility from the record.
  static void BuildZones(ZoneManager& zones);
};

}  // namespace zoomix
