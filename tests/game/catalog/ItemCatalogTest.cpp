// The item catalogue: prices (animal growth rounded half to even, the dress price index and its
// c = 0 case, unknown ids), look-ups by kind, the power-up tables and loading failures.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CatalogTestSupport.h"
#include "engine/core/GameObject.h"
#include "game/catalog/ContentError.h"
#include "game/catalog/ItemManager.h"
#include "game/catalog/ItemPrices.h"
#include "game/catalog/ItemTables.h"
#include "game/state/PlayerManager.h"

namespace zoomix {
namespace {

using testing::ReadValid;

// Fills a manager straight from text, with no scene or player record, so the tests that use it
// hand the owned counts to the price calls themselves. If a fixture file cannot be read, ReadValid
// records a failure and the load runs on an empty string.
std::unique_ptr<ItemManager> LoadedItems() {
  auto m = std::make_unique<ItemManager>();
  m->LoadFromText(ReadValid("ItemsData.json"), ReadValid("PowerUpData.json"), ReadValid("DressItemData.json"));
  return m;
}

// The price is goldCost times coefficient to the power of the number owned, then rounded: for two
// owned, 100 x 1.15 x 1.15 = 132.25 gives 132, and for three 152.0875 gives 152.
TEST(ItemPrices, AnimalPriceGrowsAndRoundsHalfToEven) {
  ItemData animal;
  animal.itemType = static_cast<int>(ItemType::Animal);
  animal.goldCost = 100.0f;
  animal.coefficient = 1.15f;
  const float expected[] = {100.0f, 115.0f, 132.0f, 152.0f};
  for (int q = 0; q < 4; ++q) EXPECT_EQ(AnimalGoldCost(animal, q), expected[q]) << q;

  // A coefficient of 1 takes the growth out and leaves the rounding alone: 2.5 goes to 2 and 3.5
  // to 4, where rounding halves up would give 3 for the first.
  animal.coefficient = 1.0f;
  animal.goldCost = 2.5f;
  EXPECT_EQ(AnimalGoldCost(animal, 3), 2.0f);
  animal.goldCost = 3.5f;
  EXPECT_EQ(AnimalGoldCost(animal, 3), 4.0f);
  animal.goldCost = -1.0f;  // a hidden gold button stays hidden
  EXPECT_EQ(AnimalGoldCost(animal, 5), -1.0f);
  // The growth reaches 1e30 x 1e30 = 1e60, past the range of float, so the price stops at the
  // largest finite float instead of becoming infinite.
  animal.goldCost = 1e30f;
  animal.coefficient = 1e10f;
  EXPECT_EQ(AnimalGoldCost(animal, 3), std::numeric_limits<float>::max());
  // 10 x -2 is -20, and a negative result of the growth is cut to 0, unlike a negative goldCost,
  // which comes back unchanged.
  animal.goldCost = 10.0f;
  animal.coefficient = -2.0f;
  EXPECT_EQ(AnimalGoldCost(animal, 1), 0.0f);

  EXPECT_EQ(WholePrice(std::nanf("")), 0.0f);
  EXPECT_EQ(WholePrice(-std::numeric_limits<float>::infinity()), 0.0f);
  EXPECT_EQ(WholePrice(std::numeric_limits<float>::infinity()), std::numeric_limits<float>::max());
}

// With several prices, c dresses owned read index c - 1, but no further than the last but one:
// with four prices, c = 3, 4 and 9 stop at index 2, so the 40 is not used.
TEST(ItemPrices, DressPriceIndexByDressesOwned) {
  const std::vector<float> prices{10.0f, 20.0f, 30.0f, 40.0f};
  struct Case { int owned; float price; };
  // c = 0 never happens in play (the default dress counts) and uses the first price.
  for (const Case& c : {Case{0, 10.0f}, Case{1, 10.0f}, Case{2, 20.0f}, Case{3, 30.0f}, Case{4, 30.0f}, Case{9, 30.0f}}) {
    EXPECT_EQ(DressCost(prices, c.owned), c.price) << c.owned;
  }
  EXPECT_EQ(DressCost({}, 1), -1.0f);
  EXPECT_EQ(DressCost({7.0f}, 3), 7.0f);
}

// The first count is the animals owned and the second the dresses owned; the kind of item decides
// which one matters. GetDiamondCost takes the dress count alone.
TEST(ItemCatalog, PricesByKindWithCountsGiven) {
  auto m = LoadedItems();
  const std::int32_t babyCat = m->GetAnimalItemId(1, 1);
  // A look-up without a match answers -1, so the test stops here rather than go on to price an id
  // that does not exist.
  ASSERT_GT(babyCat, 0);
  EXPECT_EQ(m->GetGoldCost(babyCat, 2, 0), 132.0f);
  EXPECT_EQ(m->GetDiamondCost(babyCat, 0), 10.0f);  // animals never grow dearer in diamonds

  const std::int32_t dress = m->GetCustomId(1, 2);
  ASSERT_GT(dress, 0);
  EXPECT_EQ(m->GetGoldCost(dress, 0, 2), 200.0f);
  EXPECT_EQ(m->GetDiamondCost(dress, 2), 10.0f);
  EXPECT_EQ(m->GetGoldCost(dress, 0, 4), 400.0f);
  EXPECT_EQ(m->GetDiamondCost(dress, 4), 20.0f);

  const std::int32_t keeper = m->GetPowerUpItemId(static_cast<int>(PowerUpType::KeeperLevel), 1, 1);
  ASSERT_GT(keeper, 0);
  EXPECT_EQ(m->GetGoldCost(keeper, 9, 9), 1000.0f);
  EXPECT_EQ(m->GetDiamondCost(keeper, 0), -1.0f);

  EXPECT_EQ(m->GetGoldCost(424242), -1.0f);
  EXPECT_EQ(m->GetDiamondCost(424242), -1.0f);
}

TEST(ItemCatalog, LookUpsByKindAndKey) {
  auto m = LoadedItems();
  EXPECT_EQ(m->GetCustomId(1, 7), -1);
  EXPECT_EQ(m->GetCustomId(99, 0), -1);
  EXPECT_EQ(m->GetAnimalItemId(1, 4), -1);
  EXPECT_EQ(m->GetPowerUpItemId(0, 5, 1), -1);
  const std::vector<ItemData> dresses = m->FilterCustomForAnimal(3);
  ASSERT_EQ(dresses.size(), 4u);
  for (int d = 0; d < 4; ++d) EXPECT_EQ(dresses[static_cast<std::size_t>(d)].upgradeType, d);
  EXPECT_EQ(ItemManager::GetDisplayDecorName(2), "ICE");
  EXPECT_EQ(ItemManager::GetDisplayDecorName(-1), "ERROR");

  ASSERT_EQ(m->Gardener().size(), 2u);
  EXPECT_EQ(m->SpawnTime()[1][0], 12.0f);
  EXPECT_EQ(m->SpawnQuality()[0][1].teen, 0.2f);
  EXPECT_EQ(m->JailQuality()[1][0].baby, 1.0f);
  EXPECT_EQ(m->dressItemDatas().at(4).goldCost.size(), 4u);

  // Levels from the save file past a table read its last entry; unknown zones read nothing.
  EXPECT_EQ(m->GardenerSeconds(0, 1), 7200.0f);
  EXPECT_EQ(m->GardenerSeconds(0, 9), 7200.0f);
  EXPECT_EQ(m->GardenerSeconds(2, 0), 0.0f);
  // A negative level reads the first entry, the same 12 seconds found at index 0 above.
  EXPECT_EQ(m->SpawnTimeSeconds(1, -3), 12.0f);
  EXPECT_EQ(m->SpawnQualityAt(0, 5)->level, 1);
  // An unknown zone gives a null pointer here, where the getters of seconds give 0, so a caller
  // has to test the result before using it.
  EXPECT_EQ(m->JailQualityAt(-1, 0), nullptr);

  EXPECT_EQ(m->DressingPercentage(0), 0.0f);
  EXPECT_EQ(m->DressingPercentage(3), 10.0f);
  EXPECT_EQ(m->DressingPercentage(12), 10.0f);
  // Clearing comes last because the checks above read this list; an empty one must give 0.
  m->dressingPercentage.clear();
  EXPECT_EQ(m->DressingPercentage(1), 0.0f);
}

TEST(ItemCatalog, BrokenTablesFail) {
  struct Case { std::string items; std::string power; std::string dress; std::string message; };
  const std::string power = ReadValid("PowerUpData.json");
  const std::string dress = ReadValid("DressItemData.json");
  const Case cases[] = {
      {R"([{"id":1},{"id":2},{"id":1}])", power, dress, R"(ItemsData: element 2: key "id" duplicates id 1)"},
      {R"([{"name":"x"}])", power, dress, R"(ItemsData: element 0: key "id" is missing)"},
      {R"([{"id":1,"goldCost":"9"}])", power, dress, R"(ItemsData: element 0: key "goldCost" is not a finite number)"},
      {"[]", R"({"gardener":[],"spawnTime":[],"spawnQuality":[]})", dress, R"(PowerUpData: key "jailQuality" is missing)"},
      {"[]", R"({"gardener":[[1,"a"]],"spawnTime":[],"spawnQuality":[],"jailQuality":[]})", dress,
       R"(PowerUpData: key "gardener" zone 0 level 1 is not a finite number)"},
      {"[]", power, R"([{"animalId":1,"goldCost":[],"diamondCost":[]},{"animalId":1,"goldCost":[],"diamondCost":[]}])",
       R"(DressItemData: element 1: key "animalId" duplicates species 1)"},
      {"[]", power, R"([{"animalId":1,"goldCost":[1]}])", R"(DressItemData: element 0: key "diamondCost" is missing)"},
  };
  for (const Case& c : cases) {
    ItemManager m;
    try {
      m.LoadFromText(c.items, c.power, c.dress);
      // Without this line a load that wrongly succeeds would pass unnoticed. It records the
      // failure and lets the remaining cases run.
      ADD_FAILURE() << "no failure for " << c.message;
    } catch (const ContentError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

class ItemCatalogScene : public testing::CatalogScene {};

TEST_F(ItemCatalogScene, PricesFollowThePlayersRecord) {
  // No text is handed over and no frame runs, so the tables must be ready right after
  // AddComponent, from the content folder the fixture set.
  auto* items = GameObject::Create("items")->AddComponent<ItemManager>();
  auto* pm = GameObject::Create("player")->AddComponent<PlayerManager>();
  ASSERT_EQ(PlayerManager::Instance(), pm);
  const std::int32_t babyCat = items->GetAnimalItemId(1, 1);
  EXPECT_EQ(items->GetGoldCost(babyCat), 100.0f);
  // Two updates make a quantity of 2, which gives the same 132 as the count passed by hand in the
  // test above.
  pm->Inventory().UpdateData(babyCat);
  pm->Inventory().UpdateData(babyCat);
  EXPECT_EQ(items->GetGoldCost(babyCat), 132.0f);

  // Dresses owned count entries, so the species' default plus one more pays the second price.
  const std::int32_t fire = items->GetCustomId(2, 0);
  const std::int32_t ice = items->GetCustomId(2, 2);
  pm->Inventory().UpdateData(fire);
  EXPECT_EQ(items->GetGoldCost(ice), 100.0f);
  pm->Inventory().UpdateData(ice);
  EXPECT_EQ(items->OwnedDressCount(2), 2);
  EXPECT_EQ(items->GetGoldCost(ice), 200.0f);
  EXPECT_EQ(items->GetDiamondCost(ice), 10.0f);
}

}  // namespace
}  // namespace zoomix
