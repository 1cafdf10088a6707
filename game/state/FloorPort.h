// FloorPort: what the player manager asks of the zoo floor when an animal is bought. The floor
// (its SpawnManager) registers itself with PlayerManager::SetFloorPort while it exists, so the
// player manager never names a floor class; without a floor, animals cannot be bought.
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
