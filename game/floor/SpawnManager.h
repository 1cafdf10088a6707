// SpawnManager: the pool every animal object comes from (300 made when the scene starts; it grows
// by a batch, logged, when all are in use), the population of the worlds (active pooled animals of
// a world, baskets and waiting heroes included) against ZoneManager::populationLimit, and the
// zones' spawners. It is the floor's FloorPort: the player manager asks it whether a world has room
// and hands it bought animals. Reached through Instance().
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Singleton.h"
#include "game/state/FloorPort.h"

namespace zoomix {

class Animal;
class AnimalSpawner;
class GameObject;
class Transform;
struct AnimalData;
struct AnimalType;

class SpawnManager : public Component, public Singleton<SpawnManager>, public FloorPort {
 public:
  static constexpr int kPoolSize = 300;
  static constexpr int kPoolGrowth = 50;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  std::vector<AnimalSpawner*> animalSpawners;
  Transform* animalLayer = nullptr;
  std::vector<Animal*> animalsPool;
  Vector3 animalMaxScale{0.8f, 0.8f, 1.0f};

  void InitPool();
  // The first inactive animal of the pool, made ready (active, opaque, under animalLayer).
  Animal* GetFromPool();
  void BackToPool(GameObject& go);
  std::int32_t CountPopulation(std::int32_t worldIndex) const;
  // Moves whenever a population count may have changed (an object switched itself on or off, an
  // animal changed its entry): a display of the counts can keep what it shows while it stands.
  static std::uint64_t populationStamp();
  bool IsWorldFree(const AnimalType& animalType, std::int32_t queueSize) const override;
  bool IsWorldFree(std::int32_t worldIndex, std::int32_t queueSize) const;
  bool DeliverBoughtAnimal(const AnimalData& animalData) override;
  // Active pooled animals showing that very catalogue entry.
  std::vector<Animal*> GetAnimalByData(const AnimalData& animalData) const;
  void AssignSpawner(AnimalSpawner* spawner);
  std::pair<AnimalSpawner*, const AnimalData*> GetSpecificAnimalDataFromSpawner(std::int32_t id, std::int32_t level) const;
  void SpawnSpecificAnimalInSpawner(const AnimalData& animalData, std::int32_t quantity);
  // Every active animal on the floor (baskets and heroes included), in pool order.
  std::vector<Animal*> ActiveAnimals() const;

 private:
  void GrowPool(int count);

  // The active animals and the population per world, found in one walk of the pool and kept
  // while populationStamp and the pool's size stand (asked every frame by each delivery loop and
  // several times a look by the autoplay).
  void RefreshActive() const;
  mutable std::vector<Animal*> activeList_;
  mutable std::vector<std::int32_t> populationByWorld_;
  mutable std::uint64_t activeStamp_ = 0;
  mutable std::size_t activePoolSize_ = 0;
  mutable bool activeKnown_ = false;
};

}  // namespace zoomix
