// SpawnManager: the population of the worlds, reached through Instance(). For now it counts the
// animals of a world from the player's record (the species' world in the animal catalogue) against
// ZoneManager::populationLimit (16); the pool and the floor's animals come with the zoo floor.
// It is the floor the player manager asks about bought animals (FloorPort), registered while it
// exists.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "game/state/FloorPort.h"

namespace zoomix {

struct AnimalType;

class SpawnManager : public Component, public Singleton<SpawnManager>, public FloorPort {
 public:
  void Awake() override;
  void OnDestroy() override;

  // FloorPort: room in the species' world, and a bought animal handed to its zone's spawner.
  bool IsWorldFree(const AnimalType& animalType, std::int32_t queueSize) const override;
  bool DeliverBoughtAnimal(const AnimalData& animalData) override;

  // Animals of the world: the record's quantities of every species that lives there.
  std::int32_t CountPopulation(std::int32_t worldIndex) const;
  // CountPopulation + queueSize < populationLimit.
  bool IsWorldFree(std::int32_t worldIndex, std::int32_t queueSize) const;
};

}  // namespace zoomix
