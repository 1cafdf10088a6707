#include "game/floor/ShowCaseManager.h"

#include "game/catalog/AnimalData.h"
#include "game/floor/Animal.h"
#include "game/state/PlayerManager.h"

namespace zoomix {

void ShowCaseManager::Awake() { ClaimInstance(); }

void ShowCaseManager::OnDestroy() { ReleaseInstance(); }

bool ShowCaseManager::CheckNewAnimal(const AnimalData& animalData) const {
  const PlayerManager* player = PlayerManager::Instance();
  return player && !player->HasAnimal(animalData.animalType.id, animalData.level);
}

// The window itself comes with the showcase; until then a celebration keeps the animal in view.
void ShowCaseManager::OpenAnimalShowCase(Animal*, const AnimalData*, bool) {}
void ShowCaseManager::OpenShowCaseWithWorldTransition(Animal*, const AnimalData*, bool) {}
void ShowCaseManager::OpenShowCaseWithoutWorldTransition(Animal*, const AnimalData*, bool) {}
void ShowCaseManager::OpenShowCasePopup(const AnimalData&) {}
void ShowCaseManager::OpenShowCasePopup(SpritePtr) {}

void ShowCaseManager::ResetShowCase(bool value) {
  if (value && newAnimal) newAnimal->SetPictureVisible(true);
  newAnimal = nullptr;
}

}  // namespace zoomix
