// Free diamonds in the booted game: the videos panel's offer pays its diamonds after a video and a
// claim, within the videos of one section (the next offer waits for the section's end, the video
// after it starts a new section) and of one day (no further offer in that run, even past midnight;
// the next start offers again); an unclaimed reward survives a restart and blocks further offers.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/record/Player.h"
#include "game/screens/ButtonWatchAd.h"
#include "game/screens/FreeDiamondsManager.h"
#include "game/screens/InterfaceKit.h"
#include "tests/game/screens/RewardsTestSupport.h"

namespace zoomix::test {
namespace {

class FreeDiamondsTest : public RewardsTest {
 protected:
  void SetUp() override {
    RewardsTest::SetUp();
    Configure();
    OpenVideos();
  }
  // Small limits for the scenarios: 2 videos a section of 10 minutes, 3 a day, 5 diamonds each.
  static void Configure() {
    offer().amountOfDiamondsGiven = 5;
    offer().numAdsPerSection = 2;
    offer().sectionDuration = 600;
    offer().numAdsPerDay = 3;
  }
  static FreeDiamondsManager& offer() { return *FreeDiamondsManager::Instance(); }
  static FreeDiamondAdsData& data() { return pm().Player().FreeDiamondAdsData; }
  // Watch and claim one reward; the diamonds gained.
  float WatchAndClaim() {
    const float before = pm().Diamond();
    EXPECT_TRUE(offer().adsButton->IsInteractable());
    offer().adsButton->Click();
    EXPECT_TRUE(WatchVideo());
    EXPECT_TRUE(offer().isClaimable());
    EXPECT_TRUE(offer().claimButton->gameObject().activeSelf());
    EXPECT_FALSE(offer().adsButton->gameObject().activeSelf());
    offer().claimButton->Click();
    game().Step(1.0f);
    return pm().Diamond() - before;
  }
};

TEST_F(FreeDiamondsTest, VideosWithinASectionThenAWaitForTheNextSection) {
  ASSERT_NE(UiObject("WatchAdsPopUp/Content/FreeDiamondButton"), nullptr);
  EXPECT_EQ(offer().descriptionText->text(), "Watch a video to earn 5 diamonds");
  EXPECT_FLOAT_EQ(WatchAndClaim(), 5.0f);
  EXPECT_EQ(data().NumShowedAdsInSection, 1);
  EXPECT_EQ(data().SectionTimer, std::to_string(game().utcNow()));
  game().SetUtcNow(game().utcNow() + 60 * kSecondTicks);
  EXPECT_FLOAT_EQ(WatchAndClaim(), 5.0f);
  EXPECT_EQ(data().NumShowedAdsInSection, 2);
  // The section is used up: no offer until its ten minutes are over.
  EXPECT_FALSE(offer().IsAdsReady());
  EXPECT_FALSE(offer().adsButton->IsInteractable());
  EXPECT_NEAR(offer().CalculateTimeToNextAds(), 540.0, 1.0);
  game().SetUtcNow(game().utcNow() + 530 * kSecondTicks);
  game().Step(0.2f);
  EXPECT_FALSE(offer().IsAdsReady());
  game().SetUtcNow(game().utcNow() + 20 * kSecondTicks);
  game().Step(0.2f);
  EXPECT_TRUE(offer().IsAdsReady());
  // The first video after it starts a new section.
  EXPECT_FLOAT_EQ(WatchAndClaim(), 5.0f);
  EXPECT_EQ(data().NumShowedAdsInSection, 1);
  EXPECT_EQ(data().NumShowedAds, 3);
  EXPECT_EQ(data().SectionTimer, std::to_string(game().utcNow()));
}

TEST_F(FreeDiamondsTest, TheDailyNumberEndsTheOffersOfThisRunEvenPastMidnight) {
  offer().numAdsPerSection = 10;
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(WatchAndClaim(), 5.0f);
  EXPECT_EQ(data().NumShowedAds, 3);
  game().Step(1.0f);
  EXPECT_FALSE(offer().IsAdsReady());
  // Midnight clears the counts but makes no offer by itself.
  game().SetUtcNow(game().utcNow() + 14 * kHourTicks);
  game().Step(0.5f);
  EXPECT_EQ(data().NumShowedAds, 0);
  EXPECT_FALSE(offer().IsAdsReady());
  // The next start offers again.
  RestartAfter(kHourTicks);
  EXPECT_TRUE(offer().IsAdsReady());
}

TEST_F(FreeDiamondsTest, AnUnclaimedRewardSurvivesARestartAndBlocksNewOffers) {
  offer().adsButton->Click();
  ASSERT_TRUE(WatchVideo());
  ASSERT_TRUE(offer().isClaimable());
  const float diamonds = pm().Diamond();
  RestartAfter(60 * kSecondTicks);
  Configure();
  OpenVideos();
  EXPECT_TRUE(offer().isClaimable());
  EXPECT_FALSE(offer().IsAdsReady());
  EXPECT_TRUE(offer().claimButton->gameObject().activeSelf());
  EXPECT_EQ(offer().descriptionText->text(), "Your diamonds are ready!");
  offer().claimButton->Click();
  offer().claimButton->Click();  // a second press while the effect plays pays nothing
  EXPECT_FLOAT_EQ(pm().Diamond(), diamonds + 5.0f);
  EXPECT_FALSE(offer().isClaimable());
  EXPECT_TRUE(offer().IsAdsReady());
}

TEST_F(FreeDiamondsTest, TheBanksButtonPaysAtOnceAndLeavesNothingToClaim) {
  RectTransform* box = InterfaceKit::Box("BankWatchAd", ui().transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                         {0, 0}, {300, 120});
  Button* button = InterfaceKit::MakeButton(*box);
  ButtonWatchAd* bank = box->gameObject().AddComponent<ButtonWatchAd>();
  game().Step(0.1f);
  ASSERT_TRUE(button->IsInteractable());
  const float diamonds = pm().Diamond();
  button->Click();
  ASSERT_TRUE(WatchVideo());
  EXPECT_FLOAT_EQ(pm().Diamond(), diamonds + 5.0f);
  EXPECT_FALSE(offer().isClaimable());
  EXPECT_EQ(bank->paidRewards, 1);
  EXPECT_EQ(data().NumShowedAds, 1);
  // The popup's next video is claimed as usual: the extra reward was for one video only.
  EXPECT_FLOAT_EQ(WatchAndClaim(), 5.0f);
  EXPECT_EQ(bank->paidRewards, 1);
}

}  // namespace
}  // namespace zoomix::test
