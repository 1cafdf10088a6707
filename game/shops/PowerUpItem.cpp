/*
 * Fills and updates one power-up cell: InitItem writes the fixed texts, DisplayItem chooses
 * between prices and the top-level badge, and Render follows each change of look. The level tables
 * come from ItemManager and the reached level from the player's zone, both indexed by
 * itemData.objId. The new-item mark has its own cycle: TurnOnExclamationMark shows it and watches
 * scrolling, IsItemSeen notes when the row is in view, and OnCellDisabled finally clears it.
 */
#include "game/shops/PowerUpItem.h"

#include "game/catalog/ItemManager.h"
#include "game/shops/AbstractShopController.h"
#include "game/shops/PowerUpExclamationMark.h"
#include "game/shops/PowerUpItemContainer.h"
#include "game/shops/ShopText.h"
#include "game/state/Helper.h"
#include "game/state/PlayerManager.h"

namespace zoomix {
namespace {

// A zone without a table counts as 0 entries, so callers need no range check of their own.
template <class T>
std::int32_t ZoneTableSize(const std::vector<std::vector<T>>& tables, std::int32_t zone) {
  if (zone < 0 || static_cast<std::size_t>(zone) >= tables.size()) return 0;
  return static_cast<std::int32_t>(tables[static_cast<std::size_t>(zone)].size());
}

const ItemManager& Items() { return *ItemManager::Instance(); }

std::string Hours(float seconds) { return Helper::HourFormat(seconds); }
std::string Seconds(float seconds) { return Helper::SecondFormat(seconds); }

}  // namespace

std::string PowerUpDetail(const std::vector<float>& table, std::int32_t itemValue, std::string (*format)(float)) {
  if (table.empty()) return {};
  const float value = *ClampedEntry(table, itemValue);
  // Entry 0 is the value before any upgrade. With entries 8, 6 and 4, itemValue 1 shows 8 -> 6,
  // while itemValue 2 is the last index and shows 4 alone.
  if (itemValue + 1 == static_cast<std::int32_t>(table.size())) return shoptext::Format("{0}", {format(value)});
  return shoptext::Format("{0} -> {1}", {format(*ClampedEntry(table, itemValue - 1)), format(value)});
}

std::int32_t GardenerItem::TableSize() const { return ItemManager::Instance() ? ZoneTableSize(Items().Gardener(), itemData.objId) : 0; }
std::int32_t SpawnTimeItem::TableSize() const { return ItemManager::Instance() ? ZoneTableSize(Items().SpawnTime(), itemData.objId) : 0; }
std::int32_t SpawnQualityItem::TableSize() const {
  return ItemManager::Instance() ? ZoneTableSize(Items().SpawnQuality(), itemData.objId) : 0;
}
std::int32_t JailQualityItem::TableSize() const {
  return ItemManager::Instance() ? ZoneTableSize(Items().JailQuality(), itemData.objId) : 0;
}

std::string GardenerItem::SetDetailText() const {
  const auto& tables = Items().Gardener();
  if (itemData.objId < 0 || static_cast<std::size_t>(itemData.objId) >= tables.size()) return {};
  return PowerUpDetail(tables[static_cast<std::size_t>(itemData.objId)], itemData.itemValue, Hours);
}

std::string SpawnTimeItem::SetDetailText() const {
  const auto& tables = Items().SpawnTime();
  if (itemData.objId < 0 || static_cast<std::size_t>(itemData.objId) >= tables.size()) return {};
  return PowerUpDetail(tables[static_cast<std::size_t>(itemData.objId)], itemData.itemValue, Seconds);
}

std::int32_t PowerUpItem::ZoneLevel() const {
  const PlayerManager* pm = PlayerManager::Instance();
  if (!pm) return 0;
  const std::vector<PlayerZone>& zones = pm->Player().PlayerZones;
  // A zone the player has not opened yet has no entry and reads as level 0.
  if (itemData.objId < 0 || static_cast<std::size_t>(itemData.objId) >= zones.size()) return 0;
  const PlayerZone& zone = zones[static_cast<std::size_t>(itemData.objId)];
  switch (static_cast<PowerUpType>(itemData.upgradeType)) {
    case PowerUpType::KeeperLevel: return zone.gardenerLevel;
    case PowerUpType::SpawnTime: return zone.spawnTimeLevel;
    case PowerUpType::SpawnQuality: return zone.spawnQualityLevel;
    case PowerUpType::JailLevel: return zone.jailQualityLevel;
    default: return 0;
  }
}

bool PowerUpItem::MaxUpgradeCondition() const {
  // Both halves are needed. With 6 entries the top level is 5: record 5 is at its maximum once the
  // zone is at level 5, but still for sale while the zone is at level 4.
  return itemData.itemValue >= TableSize() - 1 && ZoneLevel() == itemData.itemValue;
}

std::string PowerUpItem::SetLevelText(bool isMax) const {
  const std::int32_t top = TableSize() - 1;
  // An item on sale shows the level below its own, the one already reached: with top level 5,
  // record 3 reads 2/5, and the maximum reads 5/5.
  return shoptext::Format("{0}/{1}", {std::to_string(isMax ? top : itemData.itemValue - 1), std::to_string(top)});
}

void PowerUpItem::InitItem() {
  if (const ItemManager* items = ItemManager::Instance()) look.picture = items->GetSprite(itemData.spriteName);
  look.name = shoptext::Get(TitleId());
  // The record's own name stands in when the text table gives an empty title.
  if (look.name.empty()) look.name = itemData.name;
  look.gold = Helper::CurrencyFormat(itemData.goldCost, 2);
  look.diamond = Helper::CurrencyFormat(static_cast<float>(itemData.diamondCost), 2);
  look.level = SetLevelText(false);
  look.detail = SetDetailText();
  look.badge = shoptext::Get("MAX");
}

void PowerUpItem::RenderMax() {
  look.goldShown = false;
  look.diamondShown = false;
  look.badgeShown = true;
  look.level = SetLevelText(true);
}

void PowerUpItem::DisplayItem() {
  if (MaxUpgradeCondition()) {
    RenderMax();
  } else {
    const ItemManager* items = ItemManager::Instance();
    look.badgeShown = false;
    // Only the visibility of the prices is decided here; their texts were written by InitItem.
    look.goldShown = items && DisplayPriceButton(items->GetGoldCost(itemData.id));
    look.diamondShown = items && DisplayPriceButton(items->GetDiamondCost(itemData.id));
  }
  Render();
}

void PowerUpItem::RefreshView(ShopCellView& view) {
  AbstractItem::RefreshView(view);
  // The first jail power-up of the second zone is tested for being seen every frame.
  if (itemData.upgradeType == static_cast<std::int32_t>(PowerUpType::JailLevel) && itemData.objId == 1 &&
      itemData.itemValue == 1) {
    IsItemSeen();
  }
}

// The purchase sound only for a purchase that went through.
void PowerUpItem::GoldClickAction() {
  if (DefaultPurchase(PaymentType::GOLD)) shoptext::PlaySound("BUYUPGRADE");
}

void PowerUpItem::DiamondClickAction() {
  if (DefaultPurchase(PaymentType::DIAMOND)) shoptext::PlaySound("BUYUPGRADE");
}

void PowerUpItem::TurnOnExclamationMark(PowerUpExclamationMark* mark) {
  if (!look.markShown) {
    shopMark_ = mark;
    // A non-zero id means this item is already subscribed, so repeated displays do not stack
    // listeners.
    if (AbstractShopController* s = shop(); s && scrollListener_ == 0) {
      Handle<AbstractShopController> h(s);
      const std::int32_t id = itemData.id;
      // Captures the item's id instead of its pointer and looks it up on each scroll, so an item
      // that is gone is simply not found.
      scrollListener_ = s->AddScrollRectListener([h, id](Vector2) {
        if (AbstractShopController* sh = h.Get()) {
          if (auto* item = dynamic_cast<PowerUpItem*>(sh->FindItem(id))) item->IsItemSeen();
        }
      });
    }
  }
  look.markShown = true;
  Render();
  // A row already in view counts as seen without any scrolling. markShown must be set before this
  // call, since IsItemSeen returns early without it.
  IsItemSeen();
}

void PowerUpItem::TurnOffExclamationMark() {
  look.markShown = false;
  Render();
}

void PowerUpItem::IsItemSeen() {
  AbstractShopController* s = shop();
  if (!s || isFirstSeen_ || !look.markShown) return;
  // The row count serves as the not-found value; an item outside the current rows cannot be seen.
  std::size_t row = s->rows().size();
  for (std::size_t i = 0; i < s->rows().size(); ++i) {
    if (s->rows()[i].item == this) row = i;
  }
  if (row == s->rows().size()) return;
  const float y = s->ScrolledDistance();
  const float t = s->RowTop(row);
  // The whole row must lie in the viewport, with 1 unit of tolerance at each edge. Scrolled to 200
  // with a height of 600, a row of height 150 at 650 ends at 800 and passes; at 655 it ends at 805
  // and fails.
  if (t >= y - 1.0f && t + s->RowHeight(row) <= y + s->GetItemsViewPortHeight() + 1.0f) {
    isFirstSeen_ = true;
    if (scrollListener_) s->RemoveScrollRectListener(scrollListener_);
    // Zeroed so that a later mark can subscribe again.
    scrollListener_ = 0;
  }
}

void PowerUpItem::OnCellDisabled() {
  // The mark outlives the moment it is seen and goes only when the cell is disabled; an unseen
  // item keeps its mark and its id.
  if (!isFirstSeen_) return;
  isFirstSeen_ = false;
  TurnOffExclamationMark();
  // Drops the id from the unseen ones, so the next display does not mark this item again.
  if (shopMark_) shopMark_->RemoveUnseenObjectId(itemData.id);
}

}  // namespace zoomix
