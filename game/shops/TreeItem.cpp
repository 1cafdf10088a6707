/*
 * Fills a tree cell in two steps. InitItem writes the texts and pictures of the record's level and
 * the one before it; DisplayItem then compares the record with the player's tree level, decides
 * what is visible and renders. Both static setters return an empty result when the world or level
 * is unknown.
 */
#include "game/shops/TreeItem.h"

#include "game/catalog/ZoneManager.h"
#include "game/shops/ShopText.h"
#include "game/state/Helper.h"
#include "game/state/PlayerManager.h"

namespace zoomix {
namespace {

const TreeData* TreeOf(std::int32_t worldId) {
  const ZoneManager* zones = ZoneManager::Instance();
  const WorldData* world = zones ? zones->GetWorldData(worldId) : nullptr;
  return world ? &world->treeData : nullptr;
}

const AccountWorldData* WorldRecord(std::int32_t worldId) {
  const PlayerManager* pm = PlayerManager::Instance();
  if (!pm) return nullptr;
  for (const AccountWorldData& world : pm->Player().AccountWorldDatas) {
    if (world.WorldId == worldId) return &world;
  }
  return nullptr;
}

}  // namespace

SpritePtr TreeItem::SetTreeSprite(std::int32_t objId, std::int32_t objLevel) {
  const TreeData* tree = TreeOf(objId);
  const ZoneManager* zones = ZoneManager::Instance();
  // Level -1 is a normal input here: InitItem asks for itemValue - 1, which is -1 for a record of
  // value 0.
  if (!tree || !zones || objLevel < 0 || static_cast<std::size_t>(objLevel) >= tree->TreeSprites.size()) return nullptr;
  return zones->GetTreeSprite(tree->TreeSprites[static_cast<std::size_t>(objLevel)]);
}

std::string TreeItem::SetTreeInfo(std::int32_t objId, std::int32_t objLevel) {
  const TreeData* tree = TreeOf(objId);
  if (!tree || objLevel < 0 || static_cast<std::size_t>(objLevel) >= tree->TreeGolds.size()) return {};
  // A tree pays once per harvest, not per second.
  return shoptext::ReplaceX(shoptext::Get(treeGoldId),
                            Helper::CurrencyFormat(tree->TreeGolds[static_cast<std::size_t>(objLevel)], 2));
}

void TreeItem::InitItem() {
  // Levels count from 0 in the data and from 1 on screen, so itemValue 2 reads as level 3.
  look.name = shoptext::ReplaceX(shoptext::Get("TREE_LEVEL"), std::to_string(itemData.itemValue + 1));
  if (look.name.empty()) look.name = itemData.name;
  look.gold = Helper::CurrencyFormat(itemData.goldCost, 2);
  look.picture = SetTreeSprite(itemData.objId, itemData.itemValue - 1);
  look.picture2 = SetTreeSprite(itemData.objId, itemData.itemValue);
  look.description = SetTreeInfo(itemData.objId, itemData.itemValue - 1);
  look.detail = SetTreeInfo(itemData.objId, itemData.itemValue);
}

void TreeItem::DisplayItem() {
  const TreeData* tree = TreeOf(itemData.objId);
  const AccountWorldData* world = WorldRecord(itemData.objId);
  // Top level: with five TreeGolds entries the last level is 4, so TreeLevel 4 and itemValue 4
  // match.
  const bool top = tree && world && static_cast<std::int32_t>(tree->TreeGolds.size()) == world->TreeLevel + 1 &&
                   itemData.itemValue == world->TreeLevel;
  look.nextShown = true;
  // At the top the record stands for the level already reached, so its own picture stays and the
  // one before it is hidden.
  look.currentShown = !top;
  look.goldShown = !top && DisplayPriceButton(itemData.goldCost);
  look.nameRed = top;
  if (top) {
    // This overwrites what InitItem wrote, and nothing here restores it; a cell that leaves the
    // top level needs InitItem again.
    look.name = shoptext::Get("MAX_UPGRADE");
    look.description.clear();
  }
  Render();
}

}  // namespace zoomix
