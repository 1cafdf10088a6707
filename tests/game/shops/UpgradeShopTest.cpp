// The upgrade shop in the booted game on the real content: each power-up of zone 0 raises its
// zone's level, the next level's record takes the bought one's place, and the top level keeps the
// last record listed with its badge and no price; the keeper waits for the tutorial's unlock and
// the spawn quality for the zone's gap animal; the tree page sells the next tree level.
#include <string>

#include "game/shops/PowerUpExclamationMark.h"
#include "game/shops/PowerUpItem.h"
#include "game/shops/PowerUpShopController.h"
#include "game/shops/TreeItem.h"
#include "game/shops/UpgradeShopController.h"
#include "game/state/PlayerPrefsManager.h"
#include "tests/game/shops/ShopTestSupport.h"

namespace zoomix::test {
namespace {

class UpgradeShopTest : public ShopTest {
 protected:
  static PowerUpShopController& shop() { return *PowerUpShopController::Instance(); }
  static PowerUpItem* Cell(std::int32_t type, std::int32_t zone, std::int32_t level) {
    return dynamic_cast<PowerUpItem*>(Listed(shop(), items().GetPowerUpItemId(type, zone, level)));
  }
  // Everything that holds power-ups back is out of the way: the keeper's unlock and every animal of
  // zone 0 discovered.
  static void UnlockAll() {
    PlayerPrefsManager::SetTUTORIAL_PART2_UNLOCK(1);
    for (std::int32_t id : AnimalManager::Instance()->animalOrder().front()) {
      for (int level = 1; level <= 3; ++level) Discover(id, level);
    }
  }
  static std::int32_t Level(const PlayerZone& zone, std::int32_t type) {
    switch (type) {
      case 0: return zone.gardenerLevel;
      case 1: return zone.spawnTimeLevel;
      case 2: return zone.spawnQualityLevel;
      default: return zone.jailQualityLevel;
    }
  }
};

TEST_F(UpgradeShopTest, EachPowerUpRaisesItsZoneLevelAndTheNextLevelTakesItsPlace) {
  Boot();
  UnlockAll();
  pm().SetGold(1e9f);
  Open(shop());
  const char* names[] = {"keeper", "spawn time", "spawn quality", "jail level"};
  for (std::int32_t type = 0; type < 4; ++type) {
    SCOPED_TRACE(names[type]);
    PowerUpItem* first = Cell(type, 0, 1);
    ASSERT_NE(first, nullptr) << "level 0 lists the level-1 record";
    EXPECT_EQ(first->look.level, "0/6");
    const float gold = pm().Gold();
    PressGold(*first);
    EXPECT_EQ(Level(pm().Player().PlayerZones[0], type), 1);
    EXPECT_LT(pm().Gold(), gold);
    EXPECT_EQ(Cell(type, 0, 1), nullptr);
    PowerUpItem* second = Cell(type, 0, 2);
    ASSERT_NE(second, nullptr) << "the next level's record is listed";
    EXPECT_EQ(second->look.level, "1/6");
    EXPECT_TRUE(second->look.goldShown);
  }
  // The keeper's change is written in hours, the spawn time's in seconds.
  EXPECT_NE(Cell(0, 0, 2)->look.detail.find("h -> "), std::string::npos) << Cell(0, 0, 2)->look.detail;
  EXPECT_NE(Cell(1, 0, 2)->look.detail.find("s -> "), std::string::npos) << Cell(1, 0, 2)->look.detail;
  EXPECT_TRUE(Cell(2, 0, 2)->look.detail.empty());
}

TEST_F(UpgradeShopTest, TheTopLevelKeepsTheLastRecordWithItsBadge) {
  Boot();
  UnlockAll();
  pm().SetGardenerLevel(0, 6);
  pm().SetSpawnTimeLevel(0, 5);
  Open(shop());
  PowerUpItem* top = Cell(0, 0, 6);
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(top->look.badgeShown);
  EXPECT_FALSE(top->look.goldShown);
  EXPECT_FALSE(top->look.diamondShown);
  EXPECT_EQ(top->look.level, "6/6");
  EXPECT_EQ(top->look.detail.find("->"), std::string::npos) << "the last level shows its value alone";
  // One below the top: the last record is on sale, with its value alone as well.
  PowerUpItem* last = Cell(1, 0, 6);
  ASSERT_NE(last, nullptr);
  EXPECT_FALSE(last->look.badgeShown);
  EXPECT_EQ(last->look.level, "5/6");
  pm().SetGold(1e9f);
  PressGold(*last);
  ASSERT_NE(Cell(1, 0, 6), nullptr);
  EXPECT_TRUE(Cell(1, 0, 6)->look.badgeShown);
}

TEST_F(UpgradeShopTest, PowerUpsWaitForTheKeeperUnlockAndTheZonesGapAnimals) {
  Boot();
  PlayerPrefsManager::SetTUTORIAL_PART2_UNLOCK(0);  // a player before the upgrade-shop lesson's end
  Open(shop());
  EXPECT_EQ(Cell(0, 0, 1), nullptr) << "the keeper waits for the tutorial's unlock";
  EXPECT_NE(Cell(1, 0, 1), nullptr) << "the spawn time is sold from the start";
  EXPECT_EQ(Cell(2, 0, 1), nullptr);
  EXPECT_EQ(Cell(3, 0, 1), nullptr);
  EXPECT_EQ(Cell(1, 1, 1), nullptr) << "a zone not yet opened lists nothing";
  PlayerPrefsManager::SetTUTORIAL_PART2_UNLOCK(1);
  Discover(1, 3);  // the third animal of zone 0: spawnQualityGap 3
  shop().DisplayItems();
  EXPECT_NE(Cell(0, 0, 1), nullptr);
  EXPECT_NE(Cell(2, 0, 1), nullptr);
  EXPECT_EQ(Cell(3, 0, 1), nullptr);
  EXPECT_EQ(shop().rows().front().header, "Zone 1");
}

TEST_F(UpgradeShopTest, TheTreePageSellsTheNextTreeLevelOfEachOpenWorld) {
  Boot();
  pm().SetGold(1e6f);
  Open(shop());
  shop().OpenTreeTab();
  game().Step(0.1f);
  UpgradeShopController& trees = *UpgradeShopController::Instance();
  ASSERT_TRUE(trees.IsPanelOpen());
  ASSERT_EQ(trees.rows().size(), 1u) << "world 0 only is open";
  auto* tree = dynamic_cast<TreeItem*>(trees.rows().front().item);
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->itemData.id, 4001);
  EXPECT_NE(tree->look.detail.find("per harvest"), std::string::npos) << tree->look.detail;
  PressGold(*tree);
  EXPECT_EQ(pm().Player().AccountWorldDatas[0].TreeLevel, 1);
  ASSERT_EQ(trees.rows().size(), 1u);
  EXPECT_EQ(trees.rows().front().item->itemData.id, 4002);
  // The top level: the last record, named in red, with no price.
  pm().SetTreeLevel(0, 4);
  trees.DisplayItems();
  ASSERT_EQ(trees.rows().size(), 1u);
  const CellLook& top = trees.rows().front().item->look;
  EXPECT_EQ(trees.rows().front().item->itemData.itemValue, 4);
  EXPECT_FALSE(top.goldShown);
  EXPECT_TRUE(top.nameRed);
  EXPECT_EQ(top.name, "Max upgrade");
  // Back to the power-ups closes the tree page.
  Close(shop());
  EXPECT_FALSE(trees.IsPanelOpen());
}

TEST_F(UpgradeShopTest, ARecordWhoseTypeTheShopDoesNotShowGetsNoCell) {
  Boot();
  UnlockAll();
  shop().subTypes = {0, 1};  // keeper and spawn time only, before the cells are built
  Open(shop());
  EXPECT_NE(shop().FindItem(items().GetPowerUpItemId(0, 0, 1)), nullptr);
  EXPECT_EQ(shop().FindItem(items().GetPowerUpItemId(2, 0, 1)), nullptr);
  EXPECT_EQ(shop().FindItem(items().GetPowerUpItemId(3, 0, 1)), nullptr);
  for (const ShopRow& row : shop().rows()) {
    if (row.item) {
      EXPECT_LE(row.item->itemData.upgradeType, 1);
    }
  }
}

TEST_F(UpgradeShopTest, NewPowerUpsMarkTheShopUntilSeenAndClosed) {
  Boot();
  PowerUpExclamationMark& mark = *shop().exclamationMark();
  game().Step(0.1f);
  EXPECT_FALSE(mark.isShown());
  // Opening a zone marks its first keeper and spawn-time levels.
  mark.OnUnlockZone(1);
  EXPECT_TRUE(mark.isShown());
  EXPECT_EQ(mark.unseenObjectId(), (std::set<std::int32_t>{items().GetPowerUpItemId(0, 1, 1), items().GetPowerUpItemId(1, 1, 1)}));
  // Discovering zone 0's third animal makes its spawn quality available (spawnQualityGap 3).
  mark.unseenObjectId().clear();
  const AnimalData& adult = *AnimalManager::Instance()->GetAnimalData(1, 3);
  mark.OnReadyToMergeAnimal(nullptr, &adult, true);
  EXPECT_EQ(mark.unseenObjectId(), (std::set<std::int32_t>{items().GetPowerUpItemId(2, 0, 1)}));
  Discover(1, 3);
  Open(shop());
  PowerUpItem* quality = Cell(2, 0, 1);
  ASSERT_NE(quality, nullptr);
  EXPECT_TRUE(quality->look.markShown);
  EXPECT_TRUE(quality->isFirstSeen());
  Close(shop());
  EXPECT_TRUE(mark.unseenObjectId().empty());
  EXPECT_FALSE(mark.isShown());
}

}  // namespace
}  // namespace zoomix::test
