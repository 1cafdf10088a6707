// Offline earnings in the booted game: the clock jumps while the app is closed or in the
// background, the keeper pays each opened zone's production up to its keeper cap (plus the share
// of a double production still running), a short absence is paid silently, a long one is offered
// in the popup, taken or doubled with diamonds; a clock set back pays nothing; coins held for a
// doubling survive a pause.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/ui/Text.h"
#include "game/screens/DoubleIdleCoin.h"
#include "game/state/Helper.h"
#include "game/state/KeeperManager.h"
#include "game/state/ReadingFileManager.h"
#include "tests/game/screens/ScreensTestSupport.h"

namespace zoomix::test {
namespace {

constexpr std::int64_t kSecond = 10'000'000;

class OfflineEarningsTest : public ScreensTest {
 protected:
  void SetUp() override { Boot(); }
  static KeeperManager& keeper() { return *KeeperManager::Instance(); }
  static DoubleIdleCoin& popup() { return *DoubleIdleCoin::Instance(); }
  // A zoo of forty rabbits in zone 0 producing `perSecond()` coins a second.
  static void StockZone() { pm().UpdateAccountAnimalData(1, 1, 40); }
  static float perSecond() { return pm().CalculateGoldPerSec(0); }

  // The app is closed, the clock moves on by `seconds`, and it starts again.
  void AwayClosed(std::int64_t seconds) {
    game().Quit();
    game().SetUtcNow(game().utcNow() + seconds * kSecond);
    game().Restart();
    game().Step(0.1f);
  }
  // The app goes to the background and comes back `seconds` later.
  void AwayInBackground(std::int64_t seconds) {
    game().Focus(false);
    game().Pause(true);
    game().SetUtcNow(game().utcNow() + seconds * kSecond);
    game().Pause(false);
    game().Focus(true);
    game().Step(0.1f);
  }
};

TEST_F(OfflineEarningsTest, AbsencesArePaidUpToTheKeeperCapAndLongOnesAreOffered) {
  struct Case {
    const char* name;
    std::int64_t away;
    std::int32_t keeperLevel;
    float paidSeconds;
    bool offered;
    const char* shownTime;
  };
  const Case cases[] = {
      {"ten minutes", 600, 0, 600, true, "00:10:00"},
      {"two minutes: silently", 120, 0, 120, false, ""},
      {"five hours, capped", 5 * 3600, 0, 3600, true, "01:00:00"},
      {"five hours, keeper level 1", 5 * 3600, 1, 7200, true, "02:00:00"},
      {"clock set back an hour", -3600, 0, 0, false, ""},
  };
  StockZone();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pm().PlayerZones()[0].gardenerLevel = c.keeperLevel;
    const float rate = perSecond();
    ASSERT_GT(rate, 0.0f);
    const float before = pm().Gold();
    AwayInBackground(c.away);
    EXPECT_EQ(popup().mainShown(), c.offered);
    EXPECT_EQ(keeper().offerShown(), c.offered);
    if (c.offered) {
      EXPECT_FLOAT_EQ(keeper().keeperMoney, rate * c.paidSeconds);
      EXPECT_EQ(pm().Gold(), before);
      EXPECT_NE(popup().mainText->text().find(c.shownTime), std::string::npos) << popup().mainText->text();
      EXPECT_NE(popup().goldText->text().find(Helper::CurrencyFormat(rate * c.paidSeconds, 2)), std::string::npos);
      popup().CollectCoins();
    }
    EXPECT_FLOAT_EQ(pm().Gold(), before + rate * c.paidSeconds);
    game().Step(popup().burstSeconds + 0.1f);
    EXPECT_FALSE(popup().mainShown());
    EXPECT_EQ(keeper().keeperMoney, 0.0f);
  }
}

TEST_F(OfflineEarningsTest, ClosedAppIsPaidOnTheNextStartWithTheDoubleProductionShare) {
  StockZone();
  const float rate = perSecond();
  // A four-hour double production started 100 s before the player left ran through the whole
  // absence: every second counts twice.
  pm().Player().DoubleCoinProductionData.StartDoubleCoinTime = std::to_string(game().utcNow() - 100 * kSecond);
  const float before = pm().Gold();
  AwayClosed(1000);
  ASSERT_TRUE(popup().mainShown());
  EXPECT_FLOAT_EQ(keeper().keeperMoney, rate * (1000 + 1000));
  popup().CollectCoins();
  EXPECT_FLOAT_EQ(pm().Gold(), before + rate * 2000);

  // One of 300 s started 100 s before leaving had 200 s left: 1000 + 200 seconds are paid.
  game().Step(1.0f);
  keeper().doubleDuration = 300.0f;
  keeper().maxRewardTime = 0.0f;
  pm().Player().lastLogin = DateTime::FromTicks(game().utcNow() - 1000 * kSecond);
  pm().Player().DoubleCoinProductionData.StartDoubleCoinTime =
      std::to_string(game().utcNow() - 1100 * kSecond);
  keeper().CalculateAndDisplayMoneyInfo(0);
  EXPECT_FLOAT_EQ(keeper().keeperMoney, rate * 1200);
  EXPECT_FLOAT_EQ(keeper().GetOfflineDoubleCoinTime(1000), 200.0f);
  EXPECT_FLOAT_EQ(keeper().GetOfflineDoubleCoinTime(50), 50.0f);
}

TEST_F(OfflineEarningsTest, DiamondsDoubleTheCoinsAndTheVideoWaitsForTheService) {
  StockZone();
  const float rate = perSecond();
  pm().SetDiamond(4.0f);
  AwayInBackground(600);
  ASSERT_TRUE(popup().mainShown());
  game().Step(0.1f);
  EXPECT_FALSE(popup().diamondButton->IsInteractable());  // 4 < 5 diamonds
  EXPECT_FALSE(popup().adsButton->IsInteractable());
  EXPECT_TRUE(popup().loadingLabel->gameObject().activeSelf());
  popup().PayDiamonds();
  EXPECT_TRUE(popup().mainShown());  // refused: nothing changed
  EXPECT_EQ(pm().Diamond(), 4.0f);

  pm().SetDiamond(7.0f);
  game().Step(0.1f);
  EXPECT_TRUE(popup().diamondButton->IsInteractable());
  const float before = pm().Gold();
  popup().PayDiamonds();
  EXPECT_FALSE(popup().mainShown());
  EXPECT_TRUE(popup().successShown());
  EXPECT_EQ(pm().Diamond(), 2.0f);
  EXPECT_FLOAT_EQ(keeper().collectedGold, 2 * rate * 600);
  EXPECT_NE(popup().successGoldText->text().find(Helper::CurrencyFormat(2 * rate * 600, 2)), std::string::npos);

  // A pause while the doubled coins wait: the save file holds them, the resume takes them out.
  game().Focus(false);
  game().Pause(true);
  EXPECT_FLOAT_EQ(ReadingFileManager::LoadPlayerDataOrRecover().player.gold, before + 2 * rate * 600);
  game().Pause(false);
  game().Focus(true);
  EXPECT_FLOAT_EQ(pm().Gold(), before);
  EXPECT_TRUE(popup().successShown());

  popup().CloseSuccessPopup();
  EXPECT_FLOAT_EQ(pm().Gold(), before + 2 * rate * 600);
  EXPECT_EQ(keeper().collectedGold, 0.0f);
  game().Step(popup().burstSeconds + 0.1f);
  EXPECT_FALSE(popup().successShown());
}

TEST_F(OfflineEarningsTest, GoingToTheBackgroundPaysAnOpenOfferAndClosesThePopup) {
  StockZone();
  const float rate = perSecond();
  const float before = pm().Gold();
  AwayInBackground(600);
  ASSERT_TRUE(popup().mainShown());
  game().Focus(false);
  game().Pause(true);
  EXPECT_FALSE(popup().mainShown());
  EXPECT_FLOAT_EQ(pm().Gold(), before + rate * 600);
  EXPECT_FLOAT_EQ(ReadingFileManager::LoadPlayerDataOrRecover().player.gold, before + rate * 600);
  game().Pause(false);
  game().Focus(true);
  EXPECT_FLOAT_EQ(pm().Gold(), before + rate * 600);
}

}  // namespace
}  // namespace zoomix::test
