// DressAnimalListCell: one species of the dressing room's carousel: its baby's picture, or the
// lock picture until the player has the species' adult, and a new-item mark for a species whose
// first adult arrived since the last visit (cleared once it has been centred and the room closed).
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/catalog/AnimalData.h"

namespace zoomix {

class DressExclamationMark;
class DressScrollRect;
class Image;
class RectTransform;

class DressAnimalListCell : public Component {
 public:
  void OnDisable() override;

  AnimalData animalData;
  Image* image = nullptr;
  Image* exclamationMark = nullptr;
  bool isLocked = true;
  bool isFirstSeen = false;

  RectTransform* rectTransform() const;
  void SetAnimalData(const AnimalData& data, float width);
  void SetSprite();
  void SetSize(float width);
  void Unlock();
  void TurnOnExclamationMark(DressExclamationMark* mark, DressScrollRect* carousel);
  void TurnOffExclamationMark();
  void IsItemSeen(DressAnimalListCell* cell);
  bool markShown() const;

 private:
  Handle<DressExclamationMark> shopMark_;
  Handle<DressScrollRect> carousel_;
  ListenerId seenListener_ = 0;
};

}  // namespace zoomix
