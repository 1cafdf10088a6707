// AnimalSpawner: the spawner of one zone (part of the zone's WorldManager). It restores the zone's
// animals and unopened baskets from the record when the zone is first shown, then runs the delivery
// loop: every spawnTime seconds a delivery agent brings a closed basket of the zone's first species
// (at a level drawn by spawn quality) into a world that has room. It also places every other animal
// of the zone: merges, purchases, rewards and the babies and golden animals of the jails. Its spawn
// time and quality are read from the record whenever the player's zone levels change.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/progress/TutorialPorts.h"

namespace zoomix {

class Animal;
class GameObject;
class SpawnerAgent;
class SpawnTimerIcon;
struct AnimalData;

class AnimalSpawner : public Component, public TutorialSpawner {
 public:
  std::vector<SpawnerAgent*> spawners;
  SpawnTimerIcon* timerIcon = nullptr;
  std::int32_t zoneIndex = 0;
  float spawnTime = 10.0f;
  std::int32_t spawnQuality = 0;

  void Start() override;
  void OnDestroy() override;

  Animal* SpawnAnimal(const AnimalData& animalData, Vector3 position, bool lockFlag, bool updateFlag,
                      bool randomPosFlag, bool fromPlayerData);
  void SpawnSpecificAnimal(const AnimalData* animalData, std::int32_t quantity);
  Animal* SpawnAnimalFromJail(Vector3 position, const AnimalData& animalData, std::int32_t jailWorldIndex);
  Animal* SpawnGoldenAnimal(Vector3 position, const AnimalData& animalData, std::int32_t worldIndex);
  void SpawnAnimalFromPlayerData();
  void SpawnBoxesFromPlayerData();
  const AnimalData* GetSpecificAnimalData(std::int32_t id, std::int32_t level) const;
  const AnimalData* GetSpawnBaby() const;
  const AnimalData* GetRandomAnimal() const;
  // The level drawn for r in [0, 1] with the quality row (baby, teen, adult): 1, 2 or 3, and Baby
  // when r lies above all three.
  static std::int32_t LevelForDraw(float r, float baby, float teen, float adult);
  void SetSpawnTime(std::int32_t level);
  void SetSpawnQuality(std::int32_t level);
  void SetZoneIndex(std::int32_t index);
  void SetAgentLayer(int layer);
  void RestartAnimalDelivery() override;
  // The tutorial's boxes: one closed box of that entry carried to `position`, and the wake-up of
  // the animals it delivered.
  bool DeliverTutorialBox(std::int32_t animalId, std::int32_t level, Vector3 position,
                          std::function<void(GameObject&)> onDelivered) override;
  void WakeTutorialAnimal(GameObject& animal, bool walk) override;
  void OnAnimalDelivered(GameObject& animalSpawned);
  void OnAnimalDeliveredFromPlayerData(Animal& animal);
  Vector3 RandomPosition() const;
  static bool IsDestinationValid(Vector3 pos);
  SpawnerAgent* GetDeliveryman() const;

  // The delivery loop's clock: seconds to the next attempt (for the timer icon and tests).
  float timeToNextAttempt() const { return timer_; }
  bool restored() const { return restored_; }
  bool deliveryRunning() const { return delivery_.IsRunning(); }

 private:
  Routine FetchSpawnerLevel();
  Routine DeliveryLoop();
  void ReadLevelsFromRecord();

  RoutineHandle delivery_;
  float timer_ = 0.0f;
  bool restored_ = false;
  ListenerId levelsListener_ = 0;
};

}  // namespace zoomix
