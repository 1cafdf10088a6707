// FloorPort: what the player manager asks of the zoo floor without knowing it. The floor's
// SpawnManager registers itself with PlayerManager::SetFloorPort in its creation step and clears it
// when it is destroyed; with no floor registered the player manager treats every world as full.
#pragma once
#include <cstdint>

namespace zoomix {

struct AnimalData;
struct AnimalType;

class FloorPort {
 public:
  virtual ~FloorPort() = default;
  // True when the world of this species has room for `extra` more animals.
  virtual bool IsWorldFree(const AnimalType& animalType, std::int32_t extra) const = 0;
  // Puts a bought animal onto the floor (its spawner's SpawnAnimal); false when it cannot.
  virtual bool DeliverBoughtAnimal(const AnimalData& animalData) = 0;
};

}  // namespace zoomix
