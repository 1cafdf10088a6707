// Double production in the booted game: offered in the videos panel by a video or for diamonds,
// it doubles every coin the floor pays for four hours, shows its countdown, ends when the four
// hours are over, resumes after a restart with the time left, and counts in the offline earnings.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/floor/CoinSpawner.h"
#include "game/record/Player.h"
#include "game/screens/DoubleCoinProduction.h"
#include "game/state/KeeperManager.h"
#include "tests/game/screens/RewardsTestSupport.h"

namespace zoomix::test {
namespace {

class DoubleCoinProductionTest : public RewardsTest {
 protected:
  static DoubleCoinProduction& boost() { return *DoubleCoinProduction::Instance(); }
  static bool Shown(GameObject* object) { return object && object->activeSelf(); }
  static bool OffersShown() {
    return Shown(&boost().adsButton->gameObject()) && Shown(&boost().diamondButton->gameObject());
  }
  // Gold one coin of 10 pays through the floor's coin spawner.
  static float PaidForTen() {
    const float before = pm().Gold();
    CoinSpawner::Instance()->SpawnCoin(0, {0, 0}, 10.0f, nullptr);
    return pm().Gold() - before;
  }
};

TEST_F(DoubleCoinProductionTest, ADiamondStartDoublesEveryCoinForFourHours) {
  EXPECT_EQ(pm().Player().DoubleCoinProductionData.StartDoubleCoinTime, "0");
  EXPECT_FALSE(boost().running());
  EXPECT_TRUE(OffersShown());
  EXPECT_FLOAT_EQ(PaidForTen(), 10.0f);

  ui().OpenShop(ShopIcon::Ads);
  game().Step(0.8f);
  ASSERT_NE(UiObject("WatchAdsPopUp/Content/DoubleCoinButton"), nullptr);
  pm().SetDiamond(4.0f);
  game().Step(0.1f);
  EXPECT_FALSE(boost().diamondButton->IsInteractable());
  EXPECT_EQ(boost().diamondPriceText->text(), "5");
  EXPECT_EQ(boost().diamondPriceText->color(), Color(1.0f, 0.3f, 0.3f));
  boost().DiamondButton();
  EXPECT_FALSE(boost().running());

  pm().SetDiamond(5.0f);
  game().Step(0.1f);
  ASSERT_TRUE(boost().diamondButton->IsInteractable());
  boost().diamondButton->Click();
  EXPECT_FLOAT_EQ(pm().Diamond(), 0.0f);
  EXPECT_TRUE(boost().running());
  EXPECT_NEAR(boost().timeLeft, 14400.0f, 1.0f);
  EXPECT_EQ(pm().Player().DoubleCoinProductionData.StartDoubleCoinTime, std::to_string(game().utcNow()));
  EXPECT_FALSE(OffersShown());
  EXPECT_TRUE(Shown(boost().timerObject));
  game().Step(0.1f);
  EXPECT_EQ(boost().timerText->text(), "03:59:59");
  EXPECT_FLOAT_EQ(PaidForTen(), 20.0f);

  // A minute before the end (the clock moved while the app was in the background) ...
  game().Focus(false);
  game().SetUtcNow(game().utcNow() + 4 * kHourTicks - 60 * kSecondTicks);
  game().Focus(true);
  game().Step(0.1f);
  EXPECT_NEAR(boost().timeLeft, 60.0f, 0.5f);
  EXPECT_FLOAT_EQ(PaidForTen(), 20.0f);
  // ... and over: single coins again, both offers back.
  game().Step(61.0f, 0.25f);
  EXPECT_FALSE(boost().running());
  EXPECT_FALSE(pm().doubleCoinProduction());
  EXPECT_TRUE(OffersShown());
  EXPECT_FLOAT_EQ(PaidForTen(), 10.0f);
}

TEST_F(DoubleCoinProductionTest, AVideoStartsItAndARestartResumesWithTheTimeLeft) {
  OpenVideos();
  ASSERT_TRUE(boost().adsButton->IsInteractable());
  boost().adsButton->Click();
  ASSERT_TRUE(WatchVideo());
  ASSERT_TRUE(boost().running());

  struct Case {
    const char* name;
    std::int64_t away;  // since the start
    bool running;
    const char* timer;
  };
  const Case cases[] = {
      {"3 h 59 min after the start", 3 * kHourTicks + 59 * 60 * kSecondTicks, true, "00:01:00"},
      {"5 hours after the start", 5 * kHourTicks, false, ""},
  };
  const std::int64_t start = game().utcNow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pm().Player().DoubleCoinProductionData.StartDoubleCoinTime = std::to_string(start);
    RestartAfter(start + c.away - game().utcNow());
    EXPECT_EQ(boost().running(), c.running);
    EXPECT_EQ(pm().doubleCoinProduction(), c.running);
    EXPECT_EQ(OffersShown(), !c.running);
    if (c.running) {
      OpenVideos();
      EXPECT_NEAR(boost().timeLeft, 59.0f, 1.5f);
      EXPECT_EQ(boost().timerText->text().substr(0, 4), std::string(c.timer).substr(0, 4));
    }
  }
}

TEST_F(DoubleCoinProductionTest, TheOfflineEarningsPayTheDoubledShareOfTheAbsence) {
  pm().UpdateAccountAnimalData(1, 1, 40);
  const float perSecond = pm().CalculateGoldPerSec(0);
  ASSERT_GT(perSecond, 0.0f);
  pm().SetDiamond(5.0f);
  game().Step(0.1f);
  boost().DiamondButton();
  ASSERT_TRUE(boost().running());
  // Away for 20 minutes in the background: every second of it still doubled.
  game().Focus(false);
  game().Pause(true);
  game().SetUtcNow(game().utcNow() + 1200 * kSecondTicks);
  game().Pause(false);
  game().Focus(true);
  game().Step(0.1f);
  KeeperManager& keeper = *KeeperManager::Instance();
  ASSERT_TRUE(keeper.offerShown());
  EXPECT_NEAR(keeper.keeperMoney, perSecond * 2400.0f, perSecond);
  EXPECT_NEAR(boost().timeLeft, 14400.0f - 1200.0f, 1.0f);
}

}  // namespace
}  // namespace zoomix::test
