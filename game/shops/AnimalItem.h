// AnimalItem: a cell of the animal shop: one animal (species and level) sold for gold or diamonds,
// with its production per second, the times bought, its world's icon, its own new-item mark and,
// when the shop's video offer sits on it, a button that gives the animal for watching a video.
#pragma once
#include <cstdint>

#include "engine/core/Event.h"
#include "game/catalog/AnimalData.h"
#include "game/shops/AbstractItem.h"

namespace zoomix {

class AnimalShopExclamationMark;
struct SpeciesContainer;

class AnimalItem : public AbstractItem {
 public:
  static constexpr const char* cpsId = "COIN_SECOND";
  static constexpr const char* purchasedId = "PURCHASED";
  static constexpr const char* watchAdsId = "FREE_ANIMAL";

  void InitItem() override;
  void DisplayItem() override;
  void RefreshView(ShopCellView& view) override;
  void GoldClickAction() override;
  void DiamondClickAction() override;
  void OnClickExtra() override { OnClickWatchAds(); }
  void OnCellDisabled() override;

  // The video offer.
  void OnClickWatchAds();
  void AdsClickAction();
  void DisplayWatchAds(bool on);
  bool watchAdsShown() const { return look.extraShown; }
  void OnAdsCompleted();
  void RewardAnimal();

  // The cell's own new-item mark.
  void ToggleExclamationMark(bool isOn);
  void TurnOnExclamationMark(AnimalShopExclamationMark* mark);
  void TurnOffExclamationMark();
  void IsItemSeen();
  bool isFirstSeen() const { return isFirstSeen_; }

  const AnimalData* data() const { return data_; }
  SpeciesContainer* speciesContainer = nullptr;

 private:
  void BuyWith(PaymentType paymentType);

  const AnimalData* data_ = nullptr;
  Tween preWatchAdsEffect;
  bool isFirstSeen_ = false;
  AnimalShopExclamationMark* shopMark_ = nullptr;
  ListenerId scrollListener_ = 0;
};

}  // namespace zoomix
