// MatchingSystem: decides whether two animals on the floor merge and carries the merge out. Two
// Babies make a Teen, two Teens an Adult; two Adults make a hero that goes to its species' jail when
// the world that jail feeds has room. Each merge updates the record, raises OnReadyToMerge, may open
// the showcase, counts the species achievement and the combo ("AC14").
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace zoomix {

class Animal;
class GameObject;
struct AnimalData;

// The floor's shared event types.
using OnReadyToMerge = Event<Animal*, const AnimalData*, bool>;

class MatchingSystem : public Component {
 public:
  // The instance; created on a new object "Matching System" when the scene has none.
  static MatchingSystem* Instance();
  // The instance if one exists (never creates).
  static MatchingSystem* Existing();

  void Awake() override;
  void OnDestroy() override;

  GameObject* draggingObject = nullptr;
  std::string nextFullId = "NEXT_WORLD_FULL";
  bool isComboMerge = false;
  float comboClock = 10.0f;
  std::int32_t comboCount = 0;
  ::zoomix::OnReadyToMerge OnReadyToMerge;

  static bool ValidateMatchingCondition(const Animal& animalDropped, const Animal& animalToMatch);
  // Merges the dropped animal obj1 into obj2; false when a hero merge was refused.
  bool MergeAnimal(Animal& obj1, Animal& obj2);
  void NotifyReadyToMerge(Animal* animal, const AnimalData* newData);
  const AnimalData* GetSpawnBabyDataFromJail(const Animal& hero) const;
  // The species achievement code of a merge, empty for species that count none.
  static const char* SpeciesAchievement(std::int32_t speciesId);

 private:
  void ComboStep();
  Routine CloseComboWindow();
};

}  // namespace zoomix
