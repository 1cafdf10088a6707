// DressExclamationMark: the new-item mark of the dressing room's button. A species' first adult
// marks it (the saved set holds species ids); the room marks that species' carousel cell until it
// has been centred and the room closed.
#pragma once
#include "game/shops/AbstractExclamationMark.h"
#include "game/shops/ShopIcon.h"

namespace zoomix {

class DressExclamationMark : public AbstractExclamationMark {
 public:
  ShopIcon shopIcon = ShopIcon::Lab;

  bool ShowExclamationMarkOnMerge(const AnimalData& newAnimalData) override;
  std::optional<std::set<std::int32_t>> GetObjectIds(const AnimalData& newAnimalData) override;

 protected:
  void InitUnseenObjectId() override;
};

}  // namespace zoomix
