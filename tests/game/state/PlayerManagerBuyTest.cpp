// Buying through PlayerManager::Buy on the fixture content: paid and delivered, a full world
// refunded, a script error refunded and undone, an empty script, diamonds, trees and dresses.
#include <gtest/gtest.h>

#include "game/catalog/ItemManager.h"
#include "game/floor/AnimalSpawner.h"
#include "game/progress/AchievementManager.h"
#include "game/shops/AnimalShopController.h"
#include "game/catalog/AnimalManager.h"
#include "game/floor/SpawnManager.h"
#include "game/state/PlayerManager.h"
#include "tests/support/GameHarness.h"

namespace zoomix {
namespace {

// Every test boots its own game on the fixture content, buys catalogue items through
// PlayerManager::Buy and then checks the balance, the inventory and the state the item's script
// should have changed. Failed purchases are checked on the same three sides, since a refund alone
// would not show that the delivery was undone. GoogleTest builds a new fixture object per test, so
// no purchase carries over to the next one.
class PlayerManagerBuyTest : public ::testing::Test {
 protected:
  void SetUp() override { game_.Boot(); }
  PlayerManager& pm() { return *PlayerManager::Instance(); }
  const ItemData& Item(int id) {
    const ItemData* item = ItemManager::Instance()->FindItem(id);
    EXPECT_NE(item, nullptr) << id;
    return *item;
  }
  // Reads the progress of an achievement by its code, to show which counters a purchase moves.
  std::uint64_t Step(const std::string& code) { return AchievementManager::Instance()->GetAchievementStep(code); }

  GameHarness game_{ZOOMIX_FIXTURES_DIR "/scene/content"};
};

TEST_F(PlayerManagerBuyTest, AnimalIsPaidDeliveredAndCountedWhichRaisesItsNextPrice) {
  // The later balances are worked out from this starting gold, so the test stops here if the
  // fixture's amount differs.
  ASSERT_EQ(pm().Gold(), 1000.0f);
  EXPECT_EQ(ItemManager::Instance()->GetGoldCost(101), 100.0f);
  EXPECT_TRUE(pm().Buy(Item(101), PaymentType::GOLD));
  EXPECT_EQ(pm().Gold(), 900.0f);
  ASSERT_NE(pm().GetAccountAnimalData(1, 1), nullptr);
  EXPECT_EQ(pm().GetAccountAnimalData(1, 1)->Quantity, 1);
  EXPECT_EQ(pm().Inventory().GetQuantity(101), 1);
  // The price depends on what was already bought: the first costs 100, the next 200.
  EXPECT_EQ(ItemManager::Instance()->GetGoldCost(101), 200.0f);
  EXPECT_EQ(Step("AC22"), 0u);  // spending is not earning
}

TEST_F(PlayerManagerBuyTest, AnimalForAFullWorldIsRefundedExactlyAndOpensThePopup) {
  // World 0 holds 16 animals on the floor.
  SpawnManager::Instance()->SpawnSpecificAnimalInSpawner(*AnimalManager::Instance()->GetAnimalData(1, 2), 16);
  // A fractional balance compared with exact float equality: the refund has to restore the very
  // same value, not one close to it.
  pm().Player().gold = 1234.56f;
  EXPECT_FALSE(pm().Buy(Item(101), PaymentType::GOLD));
  EXPECT_EQ(pm().Gold(), 1234.56f);
  EXPECT_EQ(pm().Inventory().GetQuantity(101), 0);
  // Neither the inventory nor the animal record may keep a trace of the undelivered animal.
  EXPECT_FALSE(pm().HasAnimal(1, 1));
  EXPECT_TRUE(AnimalShopController::Instance()->popupShown());
  EXPECT_EQ(AnimalShopController::Instance()->popupWorldIndex(), 0);

  // Room is judged in the world of the animal being bought, so a full world 0 does not block this
  // one.
  EXPECT_TRUE(pm().Buy(Item(102), PaymentType::GOLD));  // the owl's world 2 has room
  EXPECT_EQ(pm().GetAccountAnimalData(3, 1)->Quantity, 1);
}

TEST_F(PlayerManagerBuyTest, ScriptErrorIsLoggedWithTheItemRefundedAndUndone) {
  const float gold = pm().Gold();
  EXPECT_FALSE(pm().Buy(Item(202), PaymentType::GOLD));  // setKeeper(0, 2) then error('boom')
  EXPECT_EQ(pm().Gold(), gold);
  EXPECT_EQ(pm().Inventory().GetQuantity(202), 0);
  // The script had already set this level to 2 before it failed, so 0 shows that its changes were
  // rolled back along with the payment.
  EXPECT_EQ(pm().PlayerZones()[0].gardenerLevel, 0);
  EXPECT_TRUE(game_.LogContains("item 202"));
  EXPECT_TRUE(game_.LogContains("boom"));
}

TEST_F(PlayerManagerBuyTest, EmptyScriptIsBoughtNormally) {
  EXPECT_TRUE(pm().Buy(Item(203), PaymentType::GOLD));
  // With no script to run, the purchase still takes its 10 gold and is recorded in the inventory.
  EXPECT_EQ(pm().Gold(), 990.0f);
  EXPECT_EQ(pm().Inventory().GetQuantity(203), 1);
}

TEST_F(PlayerManagerBuyTest, DiamondsPayAndTheScriptSetsTheKeeperLevel) {
  EXPECT_TRUE(pm().Buy(Item(201), PaymentType::DIAMOND));
  EXPECT_EQ(pm().Diamond(), 9.0f);
  // Paying in one currency must leave the other untouched.
  EXPECT_EQ(pm().Gold(), 1000.0f);
  EXPECT_EQ(pm().PlayerZones()[0].gardenerLevel, 1);
  EXPECT_EQ(Step("AC25"), 1u);
}

TEST_F(PlayerManagerBuyTest, UnpayableOrUnhandledPurchasesChangeNothing) {
  // Item 101 costs 100 gold, so 5 cannot pay for it.
  pm().Player().gold = 5.0f;
  EXPECT_FALSE(pm().Buy(Item(101), PaymentType::GOLD));
  EXPECT_FALSE(pm().Buy(Item(101), PaymentType::CASH));
  // Item returns a const reference into the catalogue, so the test alters a copy and the shared
  // record stays intact.
  ItemData unknownKind = Item(203);
  unknownKind.itemType = 7;
  // 100 gold covers item 203's price of 10, so the refusal below comes from the item type and not
  // from the balance.
  pm().Player().gold = 100.0f;
  EXPECT_FALSE(pm().Buy(unknownKind, PaymentType::GOLD));
  EXPECT_EQ(pm().Gold(), 100.0f);
  ItemData notInCatalogue = Item(203);
  notInCatalogue.id = 999;  // no price: paying it must not give money
  EXPECT_FALSE(pm().Buy(notInCatalogue, PaymentType::GOLD));
  EXPECT_EQ(pm().Gold(), 100.0f);
  // After all four refused attempts nothing may have been recorded.
  EXPECT_TRUE(pm().Inventory().itemsData.empty());
}

TEST_F(PlayerManagerBuyTest, TreeItemSetsTheWorldsTreeLevel) {
  EXPECT_TRUE(pm().Buy(Item(401), PaymentType::GOLD));
  EXPECT_EQ(pm().AccountWorldDatas()[0].TreeLevel, 1);
}

TEST_F(PlayerManagerBuyTest, DressItemDressesTheSpeciesAndCountsAC11) {
  pm().UpdateAccountAnimalData(1, 2, 1);  // owns the fire dress 301 by default
  const float price = ItemManager::Instance()->GetGoldCost(302);
  // With a price of 0 the balance check below would pass even if nothing were charged.
  ASSERT_GT(price, 0.0f);
  EXPECT_TRUE(pm().Buy(Item(302), PaymentType::GOLD));
  EXPECT_EQ(pm().Gold(), 1000.0f - price);
  // The record for animal 1 at level 2 now wears 302 in place of its default 301.
  EXPECT_EQ(pm().GetAccountAnimalData(1, 2)->ItemId, 302);
  EXPECT_EQ(pm().Inventory().GetQuantity(302), 1);
  EXPECT_EQ(Step("AC11"), 1u);
}

}  // namespace
}  // namespace zoomix
