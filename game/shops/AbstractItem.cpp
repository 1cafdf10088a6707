/*
 * Carries a shop item from its record to its look, its bound cell and its purchase. A tap on a
 * price tests the balance, plays the button's punch and, when that ends, looks the item up again
 * by id and runs its click action. The default action buys, hides the item and has the shop of its
 * type list everything anew.
 */
#include "game/shops/AbstractItem.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/shops/AbstractShopController.h"
#include "game/shops/AnimalShopController.h"
#include "game/shops/DressManager.h"
#include "game/shops/PowerUpShopController.h"
#include "game/shops/ShopUi.h"
#include "game/shops/UpgradeShopController.h"
#include "game/progress/TutorialManager.h"
#include "game/state/PlayerManager.h"

namespace zoomix {

void AbstractItem::SetShop(AbstractShopController* shop) { shop_ = shop; }
AbstractShopController* AbstractItem::shop() const { return shop_.Get(); }

void AbstractItem::InitData(const ItemData& data) {
  itemData = data;
  InitItem();
}

void AbstractItem::SetActiveInLayout(bool status) {
  // The hook runs on the change from shown to hidden, so hiding an item twice calls it once.
  if (activeInLayout_ && !status) OnCellDisabled();
  activeInLayout_ = status;
}

void AbstractItem::Render() {
  // Cells are recycled: the view may show another item by now, and drawing through it would put
  // this look in the wrong row.
  if (ShopCellView* v = view_.Get(); v && v->item() == this) v->Draw(look);
}

namespace {

// A shown price label is white and its button pressable when the balance covers the price, red and
// not pressable otherwise.
void RenderPrice(Button* button, Text* label, bool affordable) {
  if (!button || !label || !button->gameObject().activeInHierarchy()) return;
  label->SetColor(affordable ? Color::white() : shopui::PriceRed());
  button->SetInteractable(affordable);
}

}  // namespace

void AbstractItem::RefreshView(ShopCellView& view) {
  const PlayerManager* pm = PlayerManager::Instance();
  if (!pm) return;
  RenderPrice(view.goldButton, view.goldText, pm->IsEnoughGold(itemData));
  RenderPrice(view.diamondButton, view.diamondText, pm->IsEnoughDiamond(itemData));
}

void AbstractItem::OnClickBuyByGold() {
  const PlayerManager* pm = PlayerManager::Instance();
  // The lesson that asks for this tap moves on before the purchase, bought or not.
  if (TutorialManager* tutorial = TutorialManager::Instance()) {
    if (itemData.itemType == static_cast<std::int32_t>(ItemType::Animal) && !TutorialManager::LessonDone(1)) {
      tutorial->HandleTutorial1Part5();
    } else if (itemData.itemType == static_cast<std::int32_t>(ItemType::PowerUp) && !TutorialManager::LessonDone(2)) {
      tutorial->StartTutorial2Part3();
    }
  }
  if (!pm || !pm->IsEnoughGold(itemData)) return;
  Button* button = view() && view()->item() == this ? view()->goldButton : nullptr;
  Handle<AbstractShopController> shop = shop_;
  const std::int32_t id = itemData.id;
  // The action runs after the punch, so it carries the shop's handle and the item's id; if the
  // shop is gone by then, nothing is bought.
  ButtonClickEffect(preGoldEffect, button ? &button->transform() : nullptr, [shop, id] {
    if (AbstractShopController* s = shop.Get()) {
      if (AbstractItem* item = s->FindItem(id)) item->GoldClickAction();
    }
  });
}

void AbstractItem::OnClickBuyByDiamond() {
  const PlayerManager* pm = PlayerManager::Instance();
  if (!pm || !pm->IsEnoughDiamond(itemData)) return;
  Button* button = view() && view()->item() == this ? view()->diamondButton : nullptr;
  Handle<AbstractShopController> shop = shop_;
  const std::int32_t id = itemData.id;
  ButtonClickEffect(preDiamondEffect, button ? &button->transform() : nullptr, [shop, id] {
    if (AbstractShopController* s = shop.Get()) {
      if (AbstractItem* item = s->FindItem(id)) item->DiamondClickAction();
    }
  });
}

void AbstractItem::ButtonClickEffect(Tween& previous, Transform* button, std::function<void()> action) {
  // Must come before the new tween is stored: a second quick tap carries out the first one's
  // purchase instead of dropping it.
  if (previous.IsActive()) previous.Complete();
  if (!button) {
    if (action) action();
    return;
  }
  button->SetLocalScale(Vector3(1, 1, 1));
  Handle<GameObject> target(&button->gameObject());
  previous = Tweens::PunchScale(*button, Vector3(kDeltaScale, kDeltaScale, kDeltaScale), kPressSeconds, 0, 1.0f)
                 .SetLink(&button->gameObject())
                 .OnComplete([target, action = std::move(action)] {
                   // The scale is restored before the action, because the action redisplays the
                   // list and this cell may then serve another item.
                   if (GameObject* go = target.Get()) go->transform().SetLocalScale(Vector3(1, 1, 1));
                   if (action) action();
                 });
}

void AbstractItem::GoldClickAction() { DefaultPurchase(PaymentType::GOLD); }
void AbstractItem::DiamondClickAction() { DefaultPurchase(PaymentType::DIAMOND); }

bool AbstractItem::DefaultPurchase(PaymentType paymentType) {
  PlayerManager* pm = PlayerManager::Instance();
  const bool bought = pm && pm->Buy(itemData, paymentType);
  // Hiding first runs OnCellDisabled even when the type's shop has no instance; an item that is
  // still listed is switched on again by the redisplay.
  SetActiveInLayout(false);
  ShopRedisplay();
  return bought;
}

void AbstractItem::ShopRedisplay() {
  AbstractShopController* target = nullptr;
  switch (static_cast<ItemType>(itemData.itemType)) {
    case ItemType::Upgrade: target = UpgradeShopController::Instance(); break;
    case ItemType::Decoration: target = DressManager::Instance(); break;
    case ItemType::Animal: target = AnimalShopController::Instance(); break;
    case ItemType::PowerUp: target = PowerUpShopController::Instance(); break;
  }
  // An itemType outside the four cases leaves the target null, and no list is redrawn.
  if (target) target->DisplayItems();
}

}  // namespace zoomix
