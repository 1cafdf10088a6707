// The player manager on the fixture content: currencies and "AC22", owned animals and default
// dresses, world unlocks, upgrade levels, production, the daily streak and the morning play.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Clock.h"
#include "game/catalog/ItemManager.h"
#include "game/catalog/ZoneManager.h"
#include "game/floor/AnimalSpawner.h"
#include "game/floor/WorldManager.h"
#include "game/progress/AchievementManager.h"
#include "game/state/PlayerManager.h"
#include "tests/support/GameHarness.h"

namespace zoomix {
namespace {

// Boots a whole game on the scene fixture and drives the player manager through its public calls,
// then reads the effects back from the player record, the inventory, the zone's spawner and the
// achievement counters. SetUp boots the game before a test body runs, because pm() and
// achievements() dereference singletons. Several tests write straight into the record first, which
// sets a starting state without going through the setter under test. Achievement counters are
// running totals, so a test either compares against a value read beforehand or relies on the
// counter starting at zero.
class PlayerManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { game_.Boot(); }
  PlayerManager& pm() { return *PlayerManager::Instance(); }
  AchievementManager& achievements() { return *AchievementManager::Instance(); }
  std::uint64_t Step(const std::string& code) { return achievements().GetAchievementStep(code); }

  GameHarness game_{ZOOMIX_FIXTURES_DIR "/scene/content"};
};

// A rise from 10.4 to 12.9 is 2.5 and counts as 2, while a fall or an unchanged balance counts
// nothing.
TEST_F(PlayerManagerTest, GoldRiseCountsTowardsAC22RoundedDownAndSaturated) {
  struct Case {
    float from;
    float to;
    std::uint64_t counted;
  };
  // 3.0e9 does not fit a signed 32-bit number, so the count stops at 2147483647. Going from
  // -FLT_MAX to FLT_MAX overflows float to infinity and must end at the same limit. The last pair
  // is exact in float, so its 500000000 shows that large rises below the limit are not clipped.
  const Case cases[] = {
      {10.4f, 12.9f, 2},      {12.9f, 10.4f, 0},  {0.0f, 0.99f, 0}, {5.0f, 5.0f, 0},
      {0.0f, 3.0e9f, 2147483647u}, {-FLT_MAX, FLT_MAX, 2147483647u}, {1.0e9f, 1.5e9f, 500000000u},
  };
  for (const Case& c : cases) {
    // Writing the field directly keeps the starting balance out of AC22; going through SetGold
    // here could count the jump from the previous case.
    pm().Player().gold = c.from;
    const std::uint64_t before = Step("AC22");
    pm().SetGold(c.to);
    EXPECT_EQ(Step("AC22") - before, c.counted) << c.from << " -> " << c.to;
    EXPECT_EQ(pm().Gold(), c.to);
  }
}

// A refund changes the balance and raises the gold event like any other change, but it is not
// income, so AC22 must stay where it was.
TEST_F(PlayerManagerTest, BalanceEventsFollowEveryChangeAndRefundsDoNotCount) {
  std::vector<float> golds;
  std::vector<float> diamonds;
  pm().OnGoldChanged.AddListener([&](float gold) { golds.push_back(gold); });
  pm().OnDiamondChanged.AddListener([&](float diamond) { diamonds.push_back(diamond); });
  pm().SetGold(1500.0f);
  pm().SetDiamond(12.0f);

  const ItemData* keeper = ItemManager::Instance()->FindItem(201);
  ASSERT_NE(keeper, nullptr);
  // Read after SetGold, because that call moves AC22 itself.
  const std::uint64_t before = Step("AC22");
  pm().ReturnMoney(PaymentType::GOLD, *keeper);
  EXPECT_EQ(pm().Gold(), 1510.0f);
  // The refund of 10 arrives as the new balance 1510, not as the difference, and the diamond
  // listener hears nothing of it.
  EXPECT_EQ(golds, (std::vector<float>{1500.0f, 1510.0f}));
  EXPECT_EQ(diamonds, (std::vector<float>{12.0f}));
  EXPECT_EQ(Step("AC22"), before);
}

// The arguments are species, level and change in quantity. A Baby record gets ItemId 0, while Teen
// and Adult records get the species' default dress, which enters the inventory a single time
// however many levels wear it.
TEST_F(PlayerManagerTest, AnimalRecordsKeepTheirPlaceAndTheDefaultDressIsOwnedFromTheFirstTeen) {
  const std::uint64_t unlocksBefore = Step("AC09");
  pm().UpdateAccountAnimalData(1, 1, 1);
  ASSERT_NE(pm().GetAccountAnimalData(1, 1), nullptr);
  EXPECT_EQ(pm().GetAccountAnimalData(1, 1)->ItemId, 0);
  EXPECT_EQ(Step("AC09"), unlocksBefore + 1);  // the first Baby of the rabbit

  pm().UpdateAccountAnimalData(1, 2, 1);  // first Teen: wears and owns the fire dress 301
  EXPECT_EQ(pm().GetAccountAnimalData(1, 2)->ItemId, 301);
  EXPECT_EQ(pm().Inventory().GetQuantity(301), 1);
  EXPECT_TRUE(pm().IsItemEquipped(1, 301));

  pm().UpdateAccountAnimalData(1, 3, 1);  // first Adult: same dress, no second entry
  EXPECT_EQ(pm().GetAccountAnimalData(1, 3)->ItemId, 301);
  EXPECT_EQ(pm().Inventory().GetQuantity(301), 1);

  pm().UpdateAccountAnimalData(1, 2, -2);  // quantity 1 - 2: floored at 0, the record stays
  EXPECT_EQ(pm().GetAccountAnimalData(1, 2)->Quantity, 0);
  // The record still counts as having the animal at quantity 0, so HasAnimal must not be read as
  // "at least one is alive".
  EXPECT_TRUE(pm().HasAnimal(1, 2));
  EXPECT_EQ(pm().Inventory().GetQuantity(301), 1);
  EXPECT_EQ(Step("AC09"), unlocksBefore + 1);  // only Babies unlock a species
}

// A Teen with no default dress stores ItemId -1. That marker must not be passed on to the
// inventory as if it were an item.
TEST_F(PlayerManagerTest, ASpeciesWithoutADefaultDressAddsNoInventoryEntry) {
  const auto entriesBefore = pm().Inventory().itemsData.size();
  pm().UpdateAccountAnimalData(2, 2, 1);  // the dog has no fire dress
  EXPECT_EQ(pm().GetAccountAnimalData(2, 2)->ItemId, -1);
  // The size check is needed beside GetQuantity, which gives 0 for a missing entry and for an
  // entry with quantity 0 alike.
  EXPECT_EQ(pm().Inventory().itemsData.size(), entriesBefore);
  EXPECT_EQ(pm().Inventory().GetQuantity(-1), 0);
}

TEST_F(PlayerManagerTest, WorldUnlockRaisesTheAchievementOfItsRangeOnce) {
  auto& worlds = pm().AccountWorldDatas();
  // Adds locked records up to world 12, since unlocking only works on a world that has one.
  for (int w = static_cast<int>(worlds.size()); w <= 12; ++w) worlds.emplace_back(w, 0, 0, 0);
  struct Case {
    int world;
    const char* code;
  };
  // One world from each range: 3 raises AC10, 7 raises AC10.1 and 12 raises AC10.2. The repeated
  // call finds the world open and must leave the step at 1.
  for (const Case c : {Case{3, "AC10"}, Case{7, "AC10.1"}, Case{12, "AC10.2"}}) {
    EXPECT_FALSE(pm().CheckWorldUnlockStatus(c.world));
    pm().ChangeWorldUnlockStatus(c.world);
    EXPECT_TRUE(pm().CheckWorldUnlockStatus(c.world));
    EXPECT_EQ(Step(c.code), 1u) << c.world;
    pm().ChangeWorldUnlockStatus(c.world);
    EXPECT_EQ(Step(c.code), 1u) << "a second unlock of world " << c.world;
  }
  // The list ends at world 12, so 40 is ignored and no record is created for it.
  pm().ChangeWorldUnlockStatus(40);  // no record: nothing
  EXPECT_FALSE(pm().CheckWorldUnlockStatus(40));
  EXPECT_EQ(Step("AC10.2"), 1u);
}

TEST_F(PlayerManagerTest, SpawnTimeLevelRaisesTheAchievementOfItsZone) {
  while (pm().PlayerZones().size() < 4) pm().PlayerZones().emplace_back(static_cast<int>(pm().PlayerZones().size()));
  const char* codes[] = {"AC26", "AC27", "AC28"};
  // Runs one zone past the table of codes: zones 0 to 2 each raise their own code, and zone 3
  // takes its level without raising any of them.
  for (int zone = 0; zone < 4; ++zone) {
    EXPECT_TRUE(pm().SetSpawnTimeLevel(zone, 2));
    EXPECT_EQ(pm().PlayerZones()[zone].spawnTimeLevel, 2);
  }
  for (const char* code : codes) EXPECT_EQ(Step(code), 1u) << code;
  EXPECT_EQ(Step("AC26") + Step("AC27") + Step("AC28"), 3u);  // zone 3 raised nothing
  // The zone's spawner read the new level from the record.
  EXPECT_EQ(ZoneManager::Instance()->ZoneList()[0]->animalSpawner->spawnTime, ItemManager::Instance()->SpawnTimeSeconds(0, 2));

  EXPECT_FALSE(pm().SetSpawnTimeLevel(9, 1));  // no such zone in the record: refused
  EXPECT_FALSE(pm().SetGardenerLevel(-1, 1));
  EXPECT_EQ(Step("AC25"), 0u);
}

// Rounding happens per zone, before the sum. One cat and one owl give 2 + 4 = 6, where rounding
// halves up would give 3 + 4 = 7 and cutting off the fraction 2 + 3 = 5.
TEST_F(PlayerManagerTest, CoinPerSecRoundsEachZoneHalfToEvenAndSetsAC23) {
  struct Case {
    int cats;  // 2.5 coins/s each, zone 0
    int owls;  // 3.5 coins/s each, zone 1
    std::uint64_t expected;
  };
  // 2.5 -> 2 and 3.5 -> 4; 7.5 -> 8; 5 + 7 = 12.
  const Case cases[] = {{1, 1, 6}, {3, 0, 8}, {2, 2, 12}, {0, 0, 0}};
  for (const Case& c : cases) {
    pm().AccountAnimalDatas().clear();
    pm().AccountAnimalDatas().emplace_back(1, 1, c.cats, 0);
    pm().AccountAnimalDatas().emplace_back(3, 1, c.owls, 0);
    EXPECT_EQ(pm().CoinPerSec(), c.expected) << c.cats << " cats, " << c.owls << " owls";
    // The expected steps run 6, 8, 12, 0 within one game, so CoinPerSec has to overwrite these
    // counters; adding to them could never bring them back to 0.
    for (const char* code : {"AC23", "AC23.1", "AC23.2"}) EXPECT_EQ(Step(code), c.expected) << code;
  }
}

TEST(PlayerManagerCoinsTest, ZoneCoinsRoundHalfToEvenAndUnusableValuesGiveZero) {
  struct Case {
    float goldPerSec;
    std::uint64_t coins;
  };
  // Converting a negative, infinite, NaN or too large float to an unsigned integer is undefined in
  // C++, so these values have to be caught before the cast. 1.0e30 is beyond 64 bits and gives the
  // largest value instead of zero.
  const Case cases[] = {
      {2.5f, 2},          {3.5f, 4},  {0.49f, 0}, {-3.0f, 0},
      {INFINITY, 0},      {-INFINITY, 0},         {NAN, 0},
      {1.0e30f, UINT64_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(PlayerManager::CoinsOfZone(c.goldPerSec), c.coins) << c.goldPerSec;
}

TEST_F(PlayerManagerTest, ProductionSkipsRecordsMissingFromTheCatalogue) {
  pm().AccountAnimalDatas().clear();
  pm().AccountAnimalDatas().emplace_back(1, 1, 2, 0);
  pm().AccountAnimalDatas().emplace_back(1, 9, 5, 0);  // no such level
  // Two animals at 2.5 coins each make 5. The five animals of level 9 have no catalogue entry and
  // add nothing, and they do not stop the sum.
  EXPECT_FLOAT_EQ(pm().CalculateGoldPerSec(0), 5.0f);
  EXPECT_FLOAT_EQ(pm().CalculateGoldPerSec(7), 0.0f);  // no such zone
  EXPECT_EQ(pm().CalculateTotalGoldPerSec(), "5");
  pm().SetDoubleCoinProduction(true);
  EXPECT_EQ(pm().CalculateTotalGoldPerSec(), "10");
}

// The streak compares calendar dates, not elapsed hours. With now at 00:30, a login 24.5 hours ago
// falls on yesterday's date and adds a day, while one 25.5 hours ago is two dates back and resets
// to 0. The same date or a future one leaves the streak alone.
TEST_F(PlayerManagerTest, DailyStreakGrowsAfterOneDayAndResetsAfterMore) {
  const std::int64_t now = Clock::FromCivil(2024, 3, 14, 0, 30, 0);
  game_.SetUtcNow(now);
  struct Case {
    std::int64_t lastLogin;
    std::uint64_t expected;  // AC15 after the check, starting from 5
  };
  const Case cases[] = {
      {Clock::FromCivil(2024, 3, 13, 23, 59, 0), 6},  // yesterday, a minute ago: one day
      {Clock::FromCivil(2024, 3, 13, 0, 0, 0), 6},    // yesterday at midnight
      {Clock::FromCivil(2024, 3, 12, 23, 0, 0), 0},   // two dates back: reset
      {Clock::FromCivil(2024, 3, 14, 0, 10, 0), 5},   // earlier today
      {Clock::FromCivil(2024, 3, 14, 23, 0, 0), 5},   // later today
      {Clock::FromCivil(2024, 3, 16, 0, 0, 0), 5},    // in the future (clock set back)
  };
  for (const Case& c : cases) {
    // Both counters are brought back to exactly 5, because the previous case left them at 0, 5 or
    // 6.
    achievements().ResetAchievement("AC15", 0);
    achievements().ResetAchievement("AC15.1", 0);
    achievements().Increment("AC15", 5);
    achievements().Increment("AC15.1", 5);
    pm().Player().lastLogin = DateTime::FromTicks(c.lastLogin);
    pm().UpdateDailyStreak();
    EXPECT_EQ(Step("AC15"), c.expected) << DateTime::FromTicks(c.lastLogin).ToString();
    EXPECT_EQ(Step("AC15.1"), c.expected);
  }
}

// AC18 holds the longest run, not a total: after an earlier 2 minutes, a run of 3 gives 3 and not
// 5. The small steps also check that fractions of a minute add up correctly.
TEST_F(PlayerManagerTest, RunMinutesRaiseAC18OnlyOncePastItsProgress) {
  achievements().Increment("AC18", 2);  // an earlier run of two minutes
  game_.Step(180.0f, 0.3f);
  EXPECT_EQ(pm().runMinutes(), 3);
  EXPECT_EQ(Step("AC18"), 3u);  // minutes 1 and 2 are not longer than 2; minute 3 is
}

// The window includes hour 6 and excludes hour 9. At 59:59 past each hour, 08:59:59 still counts
// and 05:59:59 does not yet.
TEST_F(PlayerManagerTest, MorningPlayCountsBetweenSixAndNineUtc) {
  for (const auto& [hour, counted] : {std::pair{5, 0}, {6, 1}, {8, 1}, {9, 0}}) {
    game_.SetUtcNow(Clock::FromCivil(2024, 3, 14, hour, 59, 59));
    const std::uint64_t before = Step("AC21");
    pm().CheckMorningPlay();
    EXPECT_EQ(Step("AC21") - before, static_cast<std::uint64_t>(counted)) << hour;
  }
}

}  // namespace
}  // namespace zoomix
