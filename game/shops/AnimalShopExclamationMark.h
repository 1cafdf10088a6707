// AnimalShopExclamationMark: the new-item mark of the animal shop's button. A discovery marks the
// animal it makes sellable (the one ShopConfig::AnimalLevelGap places back in the global order);
// while the shop sells one animal only, the mark also shows whenever the player can afford it.
#pragma once
#include "game/shops/AbstractExclamationMark.h"
#include "game/shops/ShopIcon.h"

namespace zoomix {

class AnimalShopExclamationMark : public AbstractExclamationMark {
 public:
  ShopIcon shopIcon = ShopIcon::Animal;

  bool IsOneAnimalInShop() const { return isOneAnimalInShop_; }
  void ToggleIsOneAnimalInShop(bool isOne);
  void OnDestroy() override;

  bool ShowExclamationMarkOnMerge(const AnimalData& newAnimalData) override;
  std::optional<std::set<std::int32_t>> GetObjectIds(const AnimalData& newAnimalData) override;

 protected:
  void InitUnseenObjectId() override;
  Routine AfterStart() override;

 private:
  Routine OneAnimalWatch();

  bool isOneAnimalInShop_ = false;
  ListenerId openListener_ = 0;
};

}  // namespace zoomix
