// The animal shop in the booted game on the real content: buying for gold and for diamonds
// delivers the animal into its world and raises the next gold price; a full world refuses the
// purchase with its popup and changes nothing; a price the balance does not cover does nothing; the
// video offer (counted from the end of the list) gives a free animal for a watched video and
// nothing for a skipped one; the daily reset counts a month later as a new day.
#include <string>

#include "engine/core/Clock.h"
#include "game/rewards/AdsManager.h"
#include "game/shops/AnimalItem.h"
#include "game/shops/AnimalShopAds.h"
#include "game/shops/AnimalShopController.h"
#include "game/screens/UIManager.h"
#include "platform/ads/VideoOverlay.h"
#include "tests/game/shops/ShopTestSupport.h"

namespace zoomix::test {
namespace {

constexpr std::int32_t kBabyRabbit = 1011;  // species 1 (world 0), the shop's first animal

class AnimalShopTest : public ShopTest {
 protected:
  static AnimalShopController& shop() { return *AnimalShopController::Instance(); }
  static AnimalItem* Cell(std::int32_t itemId) { return dynamic_cast<AnimalItem*>(Listed(shop(), itemId)); }
  static const AnimalData& Entry(int id, int level) { return *AnimalManager::Instance()->GetAnimalData(id, level); }
  void FillWorld0() {
    int spot = 0;
    while (Population(0) < ZoneManager::Instance()->populationLimit) {
      Spawner(0)->SpawnAnimal(Entry(1, 1), Vector3(-2.5f + 0.3f * static_cast<float>(spot % 10), -2.0f - 0.4f * static_cast<float>(spot / 10), 0),
                              false, true, false, false);
      ++spot;
    }
  }
};

TEST_F(AnimalShopTest, BoughtForGoldAndForDiamondsTheAnimalArrivesInItsWorld) {
  Boot();
  pm().SetGold(10000);
  pm().SetDiamond(50);
  Open(shop());
  AnimalItem* baby = Cell(kBabyRabbit);
  ASSERT_NE(baby, nullptr) << "a new player is sold the first species' baby";
  EXPECT_EQ(baby->look.gold, "100");
  EXPECT_TRUE(baby->look.goldShown);
  EXPECT_TRUE(baby->look.diamondShown);

  const std::int32_t before = Population(0);
  PressGold(*baby);
  EXPECT_FLOAT_EQ(pm().Gold(), 9900.0f);
  EXPECT_EQ(pm().Player().Inventory.GetQuantity(kBabyRabbit), 1);
  EXPECT_TRUE(game().RunUntil([&] { return Population(0) == before + 1; }, 10.0f)) << "delivered into world 0";
  EXPECT_EQ(Cell(kBabyRabbit)->look.gold, "120") << "each one bought makes the next dearer";
  EXPECT_NE(Cell(kBabyRabbit)->look.description.find("1"), std::string::npos);

  PressDiamond(*Cell(kBabyRabbit));
  EXPECT_FLOAT_EQ(pm().Diamond(), 48.0f);
  EXPECT_FLOAT_EQ(pm().Gold(), 9900.0f);
  EXPECT_TRUE(game().RunUntil([&] { return Population(0) == before + 2; }, 10.0f));
  EXPECT_EQ(pm().Player().Inventory.GetQuantity(kBabyRabbit), 2);
}

TEST_F(AnimalShopTest, AFullWorldRefusesThePurchaseWithItsPopupAndChangesNothing) {
  Boot();
  FillWorld0();
  pm().SetGold(10000);
  Open(shop());
  ASSERT_NE(Cell(kBabyRabbit), nullptr);
  const std::int32_t population = Population(0);
  PressGold(*Cell(kBabyRabbit));
  EXPECT_FLOAT_EQ(pm().Gold(), 10000.0f) << "refunded";
  EXPECT_EQ(pm().Player().Inventory.GetQuantity(kBabyRabbit), 0);
  EXPECT_TRUE(shop().popupShown());
  EXPECT_EQ(shop().popupWorldIndex(), 0);
  EXPECT_EQ(shop().maxPopulationText(), "This world is full! 16/16");
  ASSERT_NE(Cell(kBabyRabbit), nullptr) << "the cell is still listed";
  EXPECT_EQ(Cell(kBabyRabbit)->look.gold, "100");
  game().Step(3.0f);
  EXPECT_EQ(Population(0), population);

  // The video offer on a full world opens the same popup and shows no video.
  shop().TogglePopupPanel(false, 0);
  Cell(kBabyRabbit)->AdsClickAction();
  game().Step(0.1f);
  EXPECT_TRUE(shop().popupShown());
  EXPECT_EQ(VideoOverlay::Current(), nullptr);
}

TEST_F(AnimalShopTest, APriceTheBalanceDoesNotCoverDoesNothing) {
  Boot();
  pm().SetGold(99);
  pm().SetDiamond(1);
  Open(shop());
  const std::int32_t population = Population(0);
  PressGold(*Cell(kBabyRabbit));
  PressDiamond(*Cell(kBabyRabbit));
  EXPECT_FLOAT_EQ(pm().Gold(), 99.0f);
  EXPECT_FLOAT_EQ(pm().Diamond(), 1.0f);
  EXPECT_EQ(pm().Player().Inventory.GetQuantity(kBabyRabbit), 0);
  EXPECT_EQ(Population(0), population);
  // Exactly the price buys.
  pm().SetGold(100);
  PressGold(*Cell(kBabyRabbit));
  EXPECT_FLOAT_EQ(pm().Gold(), 0.0f);
}

TEST_F(AnimalShopTest, TheShopSellsTheDiscoveredAnimalsBarTheLastGapOnes) {
  Boot();
  for (int level = 1; level <= 3; ++level) Discover(1, level);
  Discover(2, 1);
  Discover(2, 2);
  Open(shop());
  // Five discovered, the last two held back: baby (default), then baby, teen and adult rabbit.
  EXPECT_NE(Cell(1011), nullptr);
  EXPECT_NE(Cell(1012), nullptr);
  EXPECT_NE(Cell(1013), nullptr);
  EXPECT_EQ(Cell(1021), nullptr);
  EXPECT_EQ(shop().rows().front().header, "Rabbit") << "grouped under the species' name";
  EXPECT_EQ(Cell(1013)->look.name, "Adult") << "an adult is labelled as one";
}

TEST_F(AnimalShopTest, TheVideoOfferGivesAFreeAnimalForAWatchedVideoAndNothingForASkippedOne) {
  Boot();
  for (int level = 1; level <= 3; ++level) Discover(1, level);
  Discover(2, 1);
  Discover(2, 2);
  AnimalShopAds& ads = *AnimalShopAds::Instance();
  ads.SetRandAnimal(2);
  Open(shop());
  game().Step(0.3f);  // the first network's video has loaded
  // Listed: baby (default), baby, teen, adult; the second counted from the end is the teen.
  ASSERT_NE(Cell(1012), nullptr);
  EXPECT_TRUE(Cell(1012)->watchAdsShown());
  EXPECT_FALSE(Cell(1013)->watchAdsShown());
  ASSERT_TRUE(AdsManager::Instance()->IsAdsReady());

  const std::int32_t before = Population(0);
  const float gold = pm().Gold();
  Cell(1012)->OnClickExtra();
  ASSERT_TRUE(game().RunUntil([] { return VideoOverlay::Current() != nullptr; }, 1.0f));
  ASSERT_TRUE(game().RunUntil([] { return VideoOverlay::Current() == nullptr; }, 3.0f));
  game().Step(0.1f);
  EXPECT_TRUE(game().RunUntil([&] { return Population(0) == before + 1; }, 10.0f));
  EXPECT_FALSE(Cell(1012)->watchAdsShown());
  EXPECT_EQ(ads.RandAnimal(), 0);
  EXPECT_EQ(ads.NumShowedAds(), 1);
  EXPECT_NE(ads.SectionTimer(), 0) << "the first rewarded offer starts a section";
  EXPECT_EQ(pm().Player().Inventory.GetQuantity(1012), 0) << "a free animal is not counted";
  EXPECT_FLOAT_EQ(pm().Gold(), gold);

  // A skipped video gives nothing and leaves the offer where it is.
  ads.SetRandAnimal(1);
  shop().DisplayItems();
  ASSERT_TRUE(Cell(1013)->watchAdsShown());
  game().Step(0.5f);
  Cell(1013)->OnClickExtra();
  ASSERT_TRUE(game().RunUntil([] { return VideoOverlay::Current() != nullptr; }, 1.0f));
  VideoOverlay::Current()->Skip();
  game().Step(0.5f);
  EXPECT_EQ(ads.RandAnimal(), 1);
  EXPECT_TRUE(Cell(1013)->watchAdsShown());
  EXPECT_EQ(ads.NumShowedAds(), 1);
  ASSERT_NE(UIManager::Instance(), nullptr);
  EXPECT_EQ(UIManager::Instance()->popUpMessage(), AdsManager::kSorryText);
  game().Step(3.0f);
  EXPECT_EQ(Population(0), before + 1);
}

TEST_F(AnimalShopTest, TheOfferCountsResetOnANewUtcDateEvenAMonthLater) {
  Boot();
  AnimalShopAds& ads = *AnimalShopAds::Instance();
  struct Case {
    const char* what;
    std::int64_t lastLogin;
    bool reset;
  };
  // Noon, so an hour before is the same date.
  const std::int64_t now = game().utcNow() + 12 * 3600 * kTicksPerSecond;
  game().SetUtcNow(now);
  const Case cases[] = {
      {"earlier the same day", now - 3600 * kTicksPerSecond, false},
      {"yesterday", now - kTicksPerDay, true},
      // The same day of the month, a month earlier:
      {"a month earlier", now - 29 * kTicksPerDay, true},  // 2024-02-14 noon
      {"a clock set back (later than now)", now + kTicksPerDay, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ads.SetNumShowedAds(3);
    ads.SetRandAnimal(2);
    pm().Player().lastLogin = DateTime::FromTicks(c.lastLogin);
    ads.CheckDate();
    EXPECT_EQ(ads.NumShowedAds(), c.reset ? 0 : 3);
    EXPECT_EQ(ads.RandAnimal(), c.reset ? 0 : 2);
  }
}

TEST_F(AnimalShopTest, MidnightClearsTheCountsAndThePendingOfferButLeavesItsButtonShowing) {
  Boot();
  AnimalShopAds& ads = *AnimalShopAds::Instance();
  ads.SetRandAnimal(1);
  ads.SetNumShowedAds(4);
  Open(shop());
  ASSERT_TRUE(Cell(kBabyRabbit)->watchAdsShown());
  // The harness's clock stands at a midnight: the next one is a day on.
  game().SetUtcNow(game().utcNow() + kTicksPerDay);
  game().Step(0.1f);
  EXPECT_EQ(ads.NumShowedAds(), 0);
  EXPECT_EQ(ads.RandAnimal(), 0);
  EXPECT_TRUE(Cell(kBabyRabbit)->watchAdsShown());
}

TEST_F(AnimalShopTest, ADiscoveryMarksTheAnimalItMakesSellableUntilSeenAndClosed) {
  Boot();
  for (int level = 1; level <= 3; ++level) Discover(1, level);
  Discover(2, 1);
  AnimalShopExclamationMark& mark = *shop().exclamationMark();
  game().Step(0.1f);
  // The teen hedgehog is new: it makes the animal two places back (the rabbit's adult) sellable.
  const AnimalData& teen = Entry(2, 2);
  ASSERT_TRUE(mark.ShowExclamationMarkOnMerge(teen));
  mark.OnReadyToMergeAnimal(nullptr, &teen, true);
  Discover(2, 2);
  EXPECT_TRUE(mark.isShown());
  EXPECT_EQ(mark.unseenObjectId(), (std::set<std::int32_t>{1013}));
  mark.OnReadyToMergeAnimal(nullptr, nullptr, true);
  EXPECT_EQ(mark.unseenObjectId().size(), 1u) << "a merge without new animal data changes nothing";

  Open(shop());
  EXPECT_TRUE(Cell(1013)->look.markShown);
  EXPECT_TRUE(Cell(1013)->isFirstSeen()) << "the rabbit group is on screen";
  Close(shop());
  EXPECT_TRUE(mark.unseenObjectId().empty());
  EXPECT_FALSE(mark.isShown());
  EXPECT_TRUE(pm().Player().ExclamationMarkData.unseenObjectIdsInAnimalShop.empty()) << "saved with the record";
}

}  // namespace
}  // namespace zoomix::test
