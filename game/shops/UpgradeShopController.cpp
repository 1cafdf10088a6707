/*
 * Chooses which tree records the upgrade shop lists. FilterDisplayItems pairs each unlocked world
 * with the shop's items, and IsItemValid keeps those that fit the world's tree level.
 */
#include "game/shops/UpgradeShopController.h"

#include "game/catalog/ZoneManager.h"
#include "game/shops/TreeItem.h"
#include "game/state/PlayerManager.h"

namespace zoomix {

void UpgradeShopController::Awake() {
  if (!ClaimInstance()) return;
  // Item type and subtypes are set before the base Awake runs, so it starts with them in place.
  itemType = static_cast<std::int32_t>(ItemType::Upgrade);
  subTypes = {static_cast<std::int32_t>(UpgradeType::Tree)};
  AbstractShopController::Awake();
}

void UpgradeShopController::OnDestroy() {
  // An instance that does not hold the singleton skips both the base teardown and the release.
  if (Instance() != this) return;
  AbstractShopController::OnDestroy();
  ReleaseInstance();
}

std::unique_ptr<AbstractItem> UpgradeShopController::CreateItem(int, const ItemData&) { return std::make_unique<TreeItem>(); }

bool UpgradeShopController::IsTreeValid(const AbstractItem& item, const AccountWorldData& world) {
  // The usual case is the next level: a tree at level 2 shows the record with itemValue 3.
  if (item.itemData.itemValue == world.TreeLevel + 1) return true;
  const ZoneManager* zones = ZoneManager::Instance();
  const WorldData* data = zones ? zones->GetWorldData(world.WorldId) : nullptr;
  // With five TreeGolds entries and TreeLevel 4, the next level 5 would have no gold entry, so the
  // record of level 4 is listed instead.
  return data && static_cast<std::int32_t>(data->treeData.TreeGolds.size()) == world.TreeLevel + 1 &&
         item.itemData.itemValue == world.TreeLevel;
}

bool UpgradeShopController::IsItemValid(const AbstractItem& item, const AccountWorldData& world) {
  if (item.itemData.upgradeType > 1) return false;
  return IsTreeValid(item, world);
}

std::vector<AbstractItem*> UpgradeShopController::FilterDisplayItems() {
  std::vector<AbstractItem*> list;
  const PlayerManager* pm = PlayerManager::Instance();
  if (!pm) return list;
  const std::int32_t tab = GetCurrentTabId();
  // The worlds form the outer loop, so cells follow the order of the player's world records, not
  // that of the items.
  for (const AccountWorldData& world : pm->Player().AccountWorldDatas) {
    // Only the trees the player can see: a closed world's tree is not for sale yet.
    if (world.Unlock == 0) continue;
    for (AbstractItem* item : items()) {
      if (item->itemData.objId == world.WorldId && item->itemData.upgradeType == tab && IsItemValid(*item, world)) {
        list.push_back(item);
      }
    }
  }
  return list;
}

}  // namespace zoomix
