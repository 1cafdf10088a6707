// AnimalSpawner: the spawner of one zone (part of the zone's WorldManager). For now it keeps the
// zone's spawn-time and spawn-quality levels and places a bought animal by counting it in the
// player's record; the pool, the baskets, the delivery loop and the animals on the floor come with
// the zoo floor.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/state/PlayerManagerLinks.h"

namespace zoomix {

class Animal;
struct AnimalData;

class AnimalSpawner : public Component {
 public:
  std::int32_t zoneIndex = 0;

  // Takes the zone's spawn-time and spawn-quality levels from the record whenever they may have
  // changed (the player manager's OnZoneLevelsChanged).
  void Awake() override;
  void OnDestroy() override;

  // Places one animal. With updateFlag the player's record gains it (+1). Returns the animal on the
  // floor, which does not exist yet: nullptr.
  Animal* SpawnAnimal(const AnimalData& animalData, Vector3 position, bool lockFlag, bool updateFlag,
                      bool randomPosFlag, bool fromPlayerData);
  void SetSpawnTime(std::int32_t level) { spawnTimeLevel_ = level; }
  void SetSpawnQuality(std::int32_t level) { spawnQualityLevel_ = level; }

  std::int32_t spawnTimeLevel() const { return spawnTimeLevel_; }
  std::int32_t spawnQualityLevel() const { return spawnQualityLevel_; }
  int spawnedCount() const { return spawnedCount_; }

 private:
  void ReadZoneLevels(const PlayerManager& pm, std::int32_t zone);

  PlayerManagerLinks player_;
  std::int32_t spawnTimeLevel_ = 0;
  std::int32_t spawnQualityLevel_ = 0;
  int spawnedCount_ = 0;
};

}  // namespace zoomix
