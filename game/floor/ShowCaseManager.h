// ShowCaseManager: celebrates the first animal of a species and level the player gets: a copy of
// its picture flies to the middle of the floor, then the showcase window opens with the enlarged
// picture, its level and name and its production per second.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "engine/render/Sprite.h"

namespace zoomix {

class Animal;
struct AnimalData;

class ShowCaseManager : public Component, public Singleton<ShowCaseManager> {
 public:
  void Awake() override;
  void OnDestroy() override;

  Animal* newAnimal = nullptr;
  const AnimalData* newAnimalData = nullptr;
  float showCaseTime = 1.0f;
  float waitForTransition = 1.0f;

  // True when the record has no animal of that species and level.
  bool CheckNewAnimal(const AnimalData& animalData) const;
  void OpenAnimalShowCase(Animal* animal, const AnimalData* animalData, bool newAnimalFlag);
  void OpenShowCaseWithWorldTransition(Animal* animal, const AnimalData* animalData, bool newAnimalFlag);
  void OpenShowCaseWithoutWorldTransition(Animal* animal, const AnimalData* animalData, bool newAnimalFlag);
  void OpenShowCasePopup(const AnimalData& animalData);
  void OpenShowCasePopup(SpritePtr sprite);
  void ResetShowCase(bool value);
};

}  // namespace zoomix
