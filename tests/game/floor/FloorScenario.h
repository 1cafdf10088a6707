// Shared steps of the jail and showcase scenarios on the real content: placing animals of a
// species and level through their zone's spawner, making a hero from two Adults, finding the
// animals on the floor.
#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "game/catalog/AnimalData.h"
#include "game/catalog/AnimalManager.h"
#include "game/catalog/ZoneManager.h"
#include "game/floor/Animal.h"
#include "game/floor/AnimalSpawner.h"
#include "game/floor/MatchingSystem.h"
#include "game/floor/SpawnManager.h"
#include "game/floor/WorldManager.h"

namespace zoomix::scenario {

inline const AnimalData* Entry(int species, int level) { return AnimalManager::Instance()->GetAnimalData(species, level); }

// One animal of that species and level at `at`, counted in the record, as a merge places it.
inline Animal* Place(int species, int level, Vector3 at) {
  const AnimalData* data = Entry(species, level);
  WorldManager* zone = data ? ZoneManager::Instance()->GetWorldManager(data->animalType.worldIndex) : nullptr;
  if (!zone || !zone->animalSpawner) return nullptr;
  return zone->animalSpawner->SpawnAnimal(*data, at, false, true, false, false);
}

// Two Adults of the species merged into a hero at `at`; the hero (the partner) or nullptr.
inline Animal* MakeHero(int species, Vector3 at) {
  Animal* dropped = Place(species, 3, Vector3(at.x + 0.3f, at.y, 0));
  Animal* partner = Place(species, 3, at);
  if (!dropped || !partner) return nullptr;
  return MatchingSystem::Instance()->MergeAnimal(*dropped, *partner) ? partner : nullptr;
}

// Active animals on the floor showing that species and level.
inline std::vector<Animal*> OnFloor(int species, int level) {
  std::vector<Animal*> found;
  for (Animal* a : SpawnManager::Instance()->ActiveAnimals()) {
    const AnimalData* d = a->GetAnimalData();
    if (d && d->animalType.id == species && d->level == level) found.push_back(a);
  }
  return found;
}

}  // namespace zoomix::scenario
