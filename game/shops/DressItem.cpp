/*
 * Fills the look of one dress cell and handles its clicks. InitItem sets the texts and picture
 * that stay fixed for the item, while DisplayItem works out the rest on each display and ends in
 * Render. Purchases go through DefaultPurchase, and equipping goes through the room's SetDress.
 * The number of owned elements comes from the DressItemCounter cache, or from ItemManager when
 * there is no counter.
 */
#include "game/shops/DressItem.h"

#include <cstdio>

#include "game/catalog/AnimalManager.h"
#include "game/catalog/ItemManager.h"
#include "game/shops/DressItemCounter.h"
#include "game/shops/DressManager.h"
#include "game/shops/ShopText.h"
#include "game/state/Helper.h"
#include "game/state/PlayerManager.h"

namespace zoomix {

std::string PercentText(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
  std::string text = buffer;
  while (!text.empty() && text.back() == '0') text.pop_back();
  // The two fixed decimals guarantee a point, which stops the loop above before it reaches the
  // whole part: "10.00" becomes "10." and then "10", while "2.50" stops at "2.5".
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

const std::vector<std::string>& DressItem::rewardDetailColors() {
  static const std::vector<std::string> colors{"8A8A8A", "3C9A4A", "2F7FD0", "C0392B"};
  return colors;
}

void DressItem::InitItem() {
  const AnimalManager* animals = AnimalManager::Instance();
  const AnimalData* adult = animals ? animals->GetAnimalData(itemData.objId, static_cast<std::int32_t>(AnimalLevel::Adult)) : nullptr;
  // The picture is the adult wearing this item's element, since upgradeType doubles as the
  // DecorType. Without adult data the picture is left as it was.
  if (adult) look.picture = animals->GetAnimalSprite(*adult, static_cast<DecorType>(itemData.upgradeType));
  const std::string element = ItemManager::GetDisplayDecorName(itemData.upgradeType);
  elementNameId = shoptext::Format("{0}{1}", {"TITLE_", element});
  elementDescId = shoptext::Format("{0}{1}", {"DES_", element});
  look.name = shoptext::Get(elementNameId);
  look.description = shoptext::Get(elementDescId);
  look.extra = shoptext::Get("EQUIP");
  look.badge = shoptext::Get("EQUIPPED");
}

DressItem::DressState DressItem::CheckState() const {
  const PlayerManager* pm = PlayerManager::Instance();
  if (!pm) return DressState::NotOwn;
  // Equipped is tested before owned, so a dress that is both shows the label and not the equip
  // button.
  if (pm->IsItemEquipped(itemData.objId, itemData.id)) return DressState::Equipped;
  if (pm->Player().Inventory.IsItemOwned(itemData.id)) return DressState::Owned;
  return DressState::NotOwn;
}

void DressItem::DisplayButton() {
  const ItemManager* items = ItemManager::Instance();
  look.extraShown = state == DressState::Owned;
  look.badgeShown = state == DressState::Equipped;
  // A price needs both the NotOwn state and a true result from DisplayPriceButton, so gold and
  // diamond are decided separately and an owned dress shows neither.
  look.goldShown = state == DressState::NotOwn && items && DisplayPriceButton(items->GetGoldCost(itemData.id));
  look.diamondShown = state == DressState::NotOwn && items && DisplayPriceButton(items->GetDiamondCost(itemData.id));
}

float DressItem::GetCurrentPercentage() const {
  const ItemManager* items = ItemManager::Instance();
  const DressItemCounter* counter = DressItemCounter::Instance();
  if (!items) return 0.0f;
  const std::int32_t n = counter ? counter->GetNumDressingItem(itemData.objId) : items->OwnedDressCount(itemData.objId);
  // Bonus rows count from zero while elements count from one: three owned elements ask for index
  // 2, and none owned asks for index -1.
  return items->DressingPercentage(n - 1);
}

void DressItem::SetCurrentReward() {
  currentReward = shoptext::Format("+ {0}% {1}", {PercentText(GetCurrentPercentage()), shoptext::Get(cpsId)});
  look.detail = currentReward;
}

void DressItem::SetRewardDetail() {
  const ItemManager* items = ItemManager::Instance();
  rewardDetail.clear();
  if (!items) return;
  const std::vector<float>& table = items->dressingPercentage;
  const std::vector<std::string>& colors = rewardDetailColors();
  // Runs from the last row down, so the largest set of elements heads the text. The index is
  // signed so that the loop can end at -1, and an empty table gives an empty text.
  for (int k = static_cast<int>(table.size()) - 1; k >= 0; --k) {
    // Colours repeat when the table has more rows than there are colours: with four colours, row
    // index 4 takes colour 0 again.
    const std::string& color = colors[static_cast<std::size_t>(k) % colors.size()];
    rewardDetail += shoptext::Format("<color=#{0}>{1} {2} : + {3}% {4}</color>\n",
                                     {color, std::to_string(k + 1), shoptext::Get(k == 0 ? elementId : elementsId),
                                      PercentText(table[static_cast<std::size_t>(k)]), shoptext::Get(cpsId)});
  }
  look.level = rewardDetail;
}

void DressItem::DisplayItem() {
  // The state has to be renewed first, because DisplayButton reads it to choose between prices,
  // equip button and label.
  state = CheckState();
  DisplayButton();
  SetCurrentReward();
  SetRewardDetail();
  if (const ItemManager* items = ItemManager::Instance()) {
    look.gold = Helper::CurrencyFormat(items->GetGoldCost(itemData.id), 2);
    look.diamond = Helper::CurrencyFormat(items->GetDiamondCost(itemData.id), 2);
  }
  Render();
}

void DressItem::OnClickEquip() {
  // SetDress redisplays the room's items, so the cell does not render itself here.
  if (DressManager* room = DressManager::Instance()) room->SetDress(itemData.id);
  shoptext::PlaySound("BUTTON");
}

void DressItem::GoldClickAction() { BuyWith(PaymentType::GOLD); }
void DressItem::DiamondClickAction() { BuyWith(PaymentType::DIAMOND); }

void DressItem::BuyWith(PaymentType paymentType) {
  if (DefaultPurchase(paymentType)) shoptext::PlaySound("BUYUPGRADE");
  // After the redisplay: the bonus shown right after a purchase is the one from before it, until
  // the next display.
  if (DressItemCounter* counter = DressItemCounter::Instance()) counter->UpdateNumDressingItem(itemData.objId);
}

}  // namespace zoomix
