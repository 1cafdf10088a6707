/*
 * Fills an animal's shop cell, hands the animal over for gold, diamonds or a watched video, and
 * tracks whether the cell's new-item mark has been seen. InitItem looks up the animal record that
 * the later steps depend on. The video offer passes from the tap through the press effect, a room
 * test and the ad to the spawn, finding the item again by id after each wait. A mark counts as
 * seen by scroll position, but is cleared only when the cell is next hidden.
 */
#include "game/shops/AnimalItem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/catalog/AnimalManager.h"
#include "game/catalog/ItemManager.h"
#include "game/catalog/ZoneManager.h"
#include "game/floor/SpawnManager.h"
#include "game/rewards/AdsManager.h"
#include "game/shops/AnimalShopAds.h"
#include "game/shops/AnimalShopController.h"
#include "game/shops/AnimalShopExclamationMark.h"
#include "game/shops/ShopText.h"
#include "game/shops/SpeciesContainer.h"
#include "game/state/Helper.h"
#include "game/state/PlayerManager.h"

namespace zoomix {
namespace {

const char* LevelTextId(std::int32_t level) {
  switch (level) {
    case 1: return "BABY";
    case 2: return "TEEN";
    case 3: return "ADULT";
    case 4: return "HERO";
    // Any value outside 1 to 4 ends up here, so the cell has a text id for every level.
    default: return "GOLDEN";
  }
}

}  // namespace

void AnimalItem::InitItem() {
  const AnimalManager* animals = AnimalManager::Instance();
  // itemValue is the animal's level, the same number LevelTextId reads. data_ stays null without
  // an AnimalManager, and the steps that need it are then skipped.
  data_ = animals ? animals->GetAnimalData(itemData.objId, itemData.itemValue) : nullptr;
  if (const ZoneManager* zones = ZoneManager::Instance(); zones && data_) {
    look.icon = zones->GetWorldIconSprite(data_->animalType.worldIndex);
  }
  // The level word from the text table (the group above names the species), so the cell reads in
  // every language; the catalogue's English name stays the record's.
  look.name = shoptext::Get(LevelTextId(itemData.itemValue));
  if (look.name.empty()) look.name = itemData.name;
}

void AnimalItem::DisplayItem() {
  const ItemManager* items = ItemManager::Instance();
  const AnimalManager* animals = AnimalManager::Instance();
  const PlayerManager* pm = PlayerManager::Instance();
  // -1 stands for no price: DisplayPriceButton hides the button below 0, while a price of 0 still
  // shows it.
  const float gold = items ? items->GetGoldCost(itemData.id) : -1.0f;
  const float diamond = items ? items->GetDiamondCost(itemData.id) : -1.0f;
  look.gold = Helper::CurrencyFormat(gold, 2);
  look.diamond = Helper::CurrencyFormat(diamond, 2);
  const std::int32_t bought = pm ? pm->Player().Inventory.GetQuantity(itemData.id) : 0;
  const float perSecond = animals && data_ ? animals->GetGoldPerSecond(*data_) : 0.0f;
  look.description = shoptext::Format(
      "{0} {1}\n{2}", {Helper::CurrencyFormat(perSecond, 2), shoptext::Get(cpsId),
                       shoptext::ReplaceX(shoptext::Get(purchasedId), Helper::NumberFormat(bought, 2))});
  if (animals && data_) look.picture = animals->GetAnimalSprite(*data_, animals->GetDecorType(*data_));
  look.goldShown = DisplayPriceButton(gold);
  look.diamondShown = DisplayPriceButton(diamond);
  look.extra = shoptext::Get(watchAdsId);
  Render();
}

void AnimalItem::RefreshView(ShopCellView& view) {
  AbstractItem::RefreshView(view);
  if (view.extraButton && view.extraButton->gameObject().activeInHierarchy()) {
    // Asked on each refresh, because a video can become ready or stop being ready while the cell
    // is on screen.
    AdsManager* ads = AdsManager::Instance();
    view.extraButton->SetInteractable(ads && ads->IsAdsReady());
  }
}

void AnimalItem::GoldClickAction() { BuyWith(PaymentType::GOLD); }
void AnimalItem::DiamondClickAction() { BuyWith(PaymentType::DIAMOND); }

void AnimalItem::BuyWith(PaymentType paymentType) {
  // A refused purchase (a full world) has opened the world-full popup and refunded; it plays no
  // purchase sound, so nothing tells the player it went through.
  PlayerManager* pm = PlayerManager::Instance();
  if (pm && pm->Buy(itemData, paymentType)) shoptext::PlaySound("BUYANIMAL");
  // Follows a refusal as well. Unlike DefaultPurchase, hiding the item is left to the redisplay.
  ShopRedisplay();
}

// ---- the video offer ------------------------------------------------------------------------

void AnimalItem::DisplayWatchAds(bool on) {
  look.extraShown = on;
  Render();
}

void AnimalItem::OnClickWatchAds() {
  AdsManager* ads = AdsManager::Instance();
  if (!ads || !ads->IsAdsReady()) return;
  Button* button = view() && view()->item() == this ? view()->extraButton : nullptr;
  Handle<AbstractShopController> s(shop());
  const std::int32_t id = itemData.id;
  // This button has its own tween, so the tap does not complete a price press that is still
  // running.
  ButtonClickEffect(preWatchAdsEffect, button ? &button->transform() : nullptr, [s, id] {
    if (AbstractShopController* sh = s.Get()) {
      if (auto* item = dynamic_cast<AnimalItem*>(sh->FindItem(id))) item->AdsClickAction();
    }
  });
}

void AnimalItem::AdsClickAction() {
  const SpawnManager* spawns = SpawnManager::Instance();
  if (!data_ || !spawns) return;
  // A full world stops here with its popup, before the player spends time on a video.
  if (!spawns->IsWorldFree(data_->animalType, 0)) {
    if (AnimalShopController* s = AnimalShopController::Instance()) s->TogglePopupPanel(true, data_->animalType.worldIndex);
    return;
  }
  AdsManager* ads = AdsManager::Instance();
  if (!ads) return;
  Handle<AbstractShopController> s(shop());
  const std::int32_t id = itemData.id;
  // No incomplete handler: an unwatched video ends with the ad wrapper's sorry message and the offer
  // stays where it is.
  ads->SetHandlersAndShowAds(
      [s, id] {
        if (AbstractShopController* sh = s.Get()) {
          if (auto* item = dynamic_cast<AnimalItem*>(sh->FindItem(id))) item->OnAdsCompleted();
        }
      },
      {});
}

void AnimalItem::OnAdsCompleted() {
  // The animal is given first and does not depend on the offer's reset, which is skipped when
  // AnimalShopAds has no instance.
  RewardAnimal();
  if (AnimalShopAds* ads = AnimalShopAds::Instance()) ads->ResetWatchAds();
}

void AnimalItem::RewardAnimal() {
  // Free and not counted in the inventory, so the price does not rise; the room was tested before
  // the video, not again after it.
  if (SpawnManager* spawns = SpawnManager::Instance(); spawns && data_) spawns->SpawnSpecificAnimalInSpawner(*data_, 1);
}

// ---- the cell's new-item mark ---------------------------------------------------------------

void AnimalItem::ToggleExclamationMark(bool isOn) {
  look.markShown = isOn;
  Render();
}

void AnimalItem::TurnOnExclamationMark(AnimalShopExclamationMark* mark) {
  // While the mark is already showing, a repeated call just redraws it and adds no second
  // listener.
  if (!look.markShown) {
    shopMark_ = mark;
    // A listener can remain from an earlier mark that was turned off before it was seen; the zero
    // test keeps it from being added twice.
    if (AbstractShopController* s = shop(); s && scrollListener_ == 0) {
      Handle<AbstractShopController> h(s);
      const std::int32_t id = itemData.id;
      scrollListener_ = s->AddScrollRectListener([h, id](Vector2) {
        if (AbstractShopController* sh = h.Get()) {
          if (auto* item = dynamic_cast<AnimalItem*>(sh->FindItem(id))) item->IsItemSeen();
        }
      });
    }
    // Tested at once, because a group already in view may never cause a scroll event. Even if this
    // counts as seen, the mark is still turned on below and stays for this showing.
    IsItemSeen();
  }
  ToggleExclamationMark(true);
}

void AnimalItem::TurnOffExclamationMark() { ToggleExclamationMark(false); }

void AnimalItem::IsItemSeen() {
  AbstractShopController* s = shop();
  if (!s || !speciesContainer || isFirstSeen_) return;
  const float y = s->ScrolledDistance();
  const float slack = AbstractShopController::kListSpacing + 1.0f;
  const float top = speciesContainer->speciesTopPos;
  // The whole species group must be in view, give or take 24 + 1 = 25 units. Scrolled to 500 in a
  // view of 1300, a group at 480 with height 600 passes, as 480 >= 475 and 1080 <= 1825; one
  // starting at 470 does not.
  if (top >= y - slack && top + speciesContainer->speciesHeight <= y + s->GetItemsViewPortHeight() + slack) {
    isFirstSeen_ = true;
    if (scrollListener_) s->RemoveScrollRectListener(scrollListener_);
    // Zeroed so that a later mark on this item can register again.
    scrollListener_ = 0;
  }
}

void AnimalItem::OnCellDisabled() {
  // A cell hidden before it was seen keeps its mark and its saved id for the next opening.
  if (!isFirstSeen_) return;
  isFirstSeen_ = false;
  TurnOffExclamationMark();
  // Takes the id out of the saved set, which also turns off the shop's own mark once no ids
  // remain.
  if (shopMark_) shopMark_->RemoveUnseenObjectId(itemData.id);
}

}  // namespace zoomix
