// The lucky wheel in the booted game: opened from the main screen's wheel button, the day's free
// spin paid before the turn and the wheel resting on the paid segment, video spins up to four a
// day, the diamond spin refused without diamonds, every prize kind with its growing counters, and
// the daily reset at midnight, on a return from the background and at a start on another day.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Text.h"
#include "game/catalog/AnimalData.h"
#include "game/floor/SpawnManager.h"
#include "game/record/Player.h"
#include "game/screens/LuckySpin.h"
#include "game/screens/LuckyWheelManager.h"
#include "game/screens/SpinWheel.h"
#include "engine/input/Input.h"
#include "game/state/Helper.h"
#include "tests/game/screens/RewardsTestSupport.h"

namespace zoomix::test {
namespace {

class LuckyWheelTest : public RewardsTest {
 protected:
  static LuckyWheelManager& wheel() { return *LuckyWheelManager::Instance(); }
  static LuckySpinSaveData& data() { return pm().LuckySpinSaveData(); }
  static bool Shown(GameObject* object) { return object && object->activeInHierarchy(); }
  void OpenWheel() {
    OwnWheelAndDressingRoomAnimals();
    ASSERT_TRUE(Tap("LuckySpinButton"));
    game().Step(0.8f);
    ASSERT_TRUE(wheel().panelShown());
  }
  // The wheel turns to its end; the prize block's continue plays the effect and brings back the
  // spin buttons.
  void FinishSpin() {
    ASSERT_TRUE(game().RunUntil([] { return !wheel().spinning; }, 4.0f));
    ASSERT_TRUE(Shown(wheel().RewardSpinPanel));
    wheel().continueButton->Click();
    ASSERT_TRUE(game().RunUntil([] { return !Shown(wheel().RewardSpinPanel); }, 3.0f));
  }
  // Forty rabbits in zone 0; the zoo's coins per second.
  static float StockZoo() {
    pm().UpdateAccountAnimalData(1, 1, 40);
    float perSecond = 0.0f;
    for (std::size_t i = 0; i < pm().PlayerZones().size(); ++i) {
      perSecond += pm().CalculateGoldPerSec(static_cast<std::int32_t>(i));
    }
    return perSecond;
  }
};

TEST_F(LuckyWheelTest, TheFreeSpinIsPaidBeforeTheTurnAndTheWheelRestsOnThePaidSegment) {
  EXPECT_TRUE(UiObject("LuckySpinButton/Noti")->activeSelf()) << "a free spin waits";
  OpenWheel();
  EXPECT_TRUE(Shown(wheel().FreeSpinPanel));
  EXPECT_FALSE(Shown(wheel().NormalSpinPanel));
  const float gold = pm().Gold();
  const float diamonds = pm().Diamond();
  wheel().FreeSpinNoRecordButton->Click();
  ASSERT_TRUE(wheel().spinning);
  const int segment = wheel().luckySpin->itemNumber;
  ASSERT_GE(segment, 0);
  ASSERT_LT(segment, 8);
  EXPECT_FALSE(Shown(wheel().closeButton)) << "no closing while the wheel turns";
  EXPECT_FALSE(wheel().FreeSpinNoRecordButton->IsInteractable());
  // Already paid: coins, diamonds, spins or an animal, whichever the segment holds.
  const bool paid = pm().Gold() > gold || pm().Diamond() > diamonds || data().FREE_SPIN > 0 || segment == 3 ||
                    segment == 7;
  EXPECT_TRUE(paid) << "segment " << segment;
  wheel().FreeSpinNoRecordButton->Click();  // a second press while turning does nothing
  EXPECT_EQ(wheel().luckySpin->itemNumber, segment);
  ASSERT_TRUE(game().RunUntil([] { return !wheel().spinning; }, 4.0f));
  const float angle = std::fmod(wheel().luckySpin->transform().localEulerAngles().z + 360.0f, 360.0f);
  EXPECT_NEAR(angle, 45.0f * static_cast<float>(segment), 0.01f);
  EXPECT_TRUE(Shown(wheel().closeButton));
  FinishSpin();
  if (data().FREE_SPIN == 0) {
    EXPECT_TRUE(Shown(wheel().NormalSpinPanel));
    EXPECT_FALSE(UiObject("LuckySpinButton/Noti")->activeSelf());
    // 10:00: fourteen hours to the next UTC midnight.
    EXPECT_EQ(wheel().timer->text(), "(FREE SPIN BACK IN: 14H0M)");
  }
  // Closing pops the panel away, also when close is tapped again during the pop; the wheel starts
  // from 0 when shown again.
  wheel().Close();
  game().Step(0.4f);
  wheel().Close();
  game().Step(0.5f);
  EXPECT_FALSE(wheel().panelShown());
  OpenWheel();
  EXPECT_FLOAT_EQ(wheel().luckySpin->transform().localEulerAngles().z, 0.0f);
}

TEST_F(LuckyWheelTest, VideoSpinsStopAtFourADay) {
  data().FREE_SPIN = 0;
  OpenWheel();
  ASSERT_TRUE(Shown(wheel().NormalSpinPanel));
  for (int spin = 1; spin <= 4; ++spin) {
    SCOPED_TRACE(spin);
    // Segments 2 and 6 may give free spins; they are used up so the video button stays on show.
    data().FREE_SPIN = 0;
    wheel().CheckButtonStatus();
    ASSERT_TRUE(wheel().AdSpinButton->IsInteractable());
    wheel().AdSpinButton->Click();
    EXPECT_TRUE(wheel().spinAd);
    if (spin == 1) wheel().Close();  // closed while the video plays: the spin opens it again
    ASSERT_TRUE(WatchVideo());
    EXPECT_TRUE(wheel().panelShown());
    EXPECT_EQ(data().SPIN_ADS, spin);
    EXPECT_FALSE(wheel().spinAd);
    FinishSpin();
  }
  game().Step(0.3f);  // the next video is loaded: only the day's limit stops the fifth
  EXPECT_FALSE(wheel().AdSpinButton->IsInteractable());
  wheel().SpinAd();
  EXPECT_FALSE(wheel().spinAd);
  EXPECT_FALSE(game().RunUntil([] { return VideoOverlay::Current() != nullptr; }, 0.5f));
  EXPECT_EQ(data().SPIN_ADS, 4);
}

TEST_F(LuckyWheelTest, TheDiamondSpinNeedsTheFullPrice) {
  data().FREE_SPIN = 0;
  pm().SetDiamond(9.0f);
  OpenWheel();
  EXPECT_FALSE(wheel().DiamondSpinButton->IsInteractable());
  EXPECT_EQ(wheel().DiamondButtonText->text(), "10");
  wheel().SpinDiamond();
  EXPECT_FALSE(wheel().spinning);
  EXPECT_FLOAT_EQ(pm().Diamond(), 9.0f);

  pm().SetDiamond(10.0f);
  game().Step(0.1f);
  wheel().CheckButtonStatus();
  ASSERT_TRUE(wheel().DiamondSpinButton->IsInteractable());
  wheel().DiamondSpinButton->Click();
  ASSERT_TRUE(wheel().spinning);
  const int segment = wheel().luckySpin->itemNumber;
  const float prize = segment == 1 ? 5.0f : segment == 5 ? 10.0f : 0.0f;
  EXPECT_FLOAT_EQ(pm().Diamond(), prize) << "the price leaves 0, plus a diamond prize";
  FinishSpin();
}

TEST_F(LuckyWheelTest, EachSegmentPaysItsPrizeAndItsCounterGrows) {
  OwnWheelAndDressingRoomAnimals();  // before the income is measured: they produce too
  const float perSecond = StockZoo();
  ASSERT_GT(perSecond, 0.0f);
  OpenWheel();
  auto coinsOf = [&](int segment) {
    const float before = pm().Gold();
    wheel().GetPrice(segment);
    return (pm().Gold() - before) / (perSecond * 3600.0f);
  };
  auto diamondsOf = [&](int segment) {
    const float before = pm().Diamond();
    wheel().GetPrice(segment);
    return pm().Diamond() - before;
  };
  // Within a day: segment 0 pays 0.5, 1, 1.5, then 2 hours; segment 4 pays 1, 1.5, then 2 hours.
  for (float hours : {0.5f, 1.0f, 1.5f, 2.0f, 2.0f}) EXPECT_NEAR(coinsOf(0), hours, 1e-3f);
  for (float hours : {1.0f, 1.5f, 2.0f, 2.0f}) EXPECT_NEAR(coinsOf(4), hours, 1e-3f);
  EXPECT_EQ(wheel().rewardShownText, Helper::CurrencyFormat(perSecond * 7200.0f, 2));
  // Segments 1 and 5: 5, 10, 15, 20 and 10, 15, 20 diamonds, never more than 20.
  for (float d : {5.0f, 10.0f, 15.0f, 20.0f, 20.0f}) EXPECT_FLOAT_EQ(diamondsOf(1), d);
  for (float d : {10.0f, 15.0f, 20.0f, 20.0f}) EXPECT_FLOAT_EQ(diamondsOf(5), d);
  // Segment 2: one free spin once, then 1.5 hours, then 2; segment 6: two free spins once, then 2.
  const int spins = data().FREE_SPIN;
  wheel().GetPrice(2);
  EXPECT_EQ(data().FREE_SPIN, spins + 1);
  EXPECT_EQ(wheel().rewardShownText, "1");
  EXPECT_NEAR(coinsOf(2), 1.5f, 1e-3f);
  EXPECT_NEAR(coinsOf(2), 2.0f, 1e-3f);
  wheel().GetPrice(6);
  EXPECT_EQ(data().FREE_SPIN, spins + 3);
  EXPECT_EQ(wheel().rewardShownText, "2");
  EXPECT_NEAR(coinsOf(6), 2.0f, 1e-3f);
  // A segment number from outside the wheel is kept on it.
  EXPECT_NEAR(coinsOf(-4), 2.0f, 1e-3f);

  // Segments 3 and 7: an animal of the last discovered animal's block, delivered to its zone.
  wheel().FetchAnimalToSpawn();
  ASSERT_NE(wheel().dataAnimal3LevelBelow, nullptr);
  ASSERT_NE(wheel().dataAnimal5LevelBelow, nullptr);
  const AccountAnimalData first = pm().AccountAnimalDatas().front();
  if (pm().AccountAnimalDatas().size() <= 3) {
    EXPECT_EQ(wheel().dataAnimal3LevelBelow->animalType.id, first.AnimalId);
    EXPECT_EQ(wheel().dataAnimal5LevelBelow->animalType.id, first.AnimalId);
  }
  const std::int32_t id = wheel().dataAnimal3LevelBelow->animalType.id;
  const std::int32_t level = wheel().dataAnimal3LevelBelow->level;
  const AccountAnimalData* entry = pm().GetAccountAnimalData(id, level);
  const std::int32_t had = entry ? entry->Quantity : 0;
  wheel().GetPrice(7);
  EXPECT_EQ(wheel().rewardShownText, "1");
  game().Step(3.0f);
  entry = pm().GetAccountAnimalData(id, level);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->Quantity, had + 1) << "the won animal lives on the floor";
}

TEST_F(LuckyWheelTest, ANewDayResetsTheCountersAtMidnightAndAtAStartOnAnotherDate) {
  auto spend = [] {
    data().FREE_SPIN = 0;
    data().SPIN_ADS = 4;
    data().SPIN_REWARD1 = 4;
    data().SPIN_REWARD2 = 20;
    data().SPIN_REWARD3 = 3;
    data().SPIN_REWARD6 = 25;
  };
  // While the game runs: the reset comes at UTC midnight.
  spend();
  game().SetUtcNow(game().utcNow() + 13 * kHourTicks + 59 * 60 * kSecondTicks);
  game().Step(0.1f);
  EXPECT_EQ(data().SPIN_ADS, 4) << "still the same day";
  game().SetUtcNow(game().utcNow() + 2 * 60 * kSecondTicks);
  game().Step(0.1f);
  EXPECT_EQ(data(), LuckySpinSaveData{});

  // Back from the background on another date: the midnight missed while away counts.
  spend();
  game().Focus(false);
  game().Pause(true);
  game().SetUtcNow(game().utcNow() + kDayTicks);
  game().Pause(false);
  game().Focus(true);
  game().Step(0.1f);
  EXPECT_EQ(data(), LuckySpinSaveData{});

  // At a start: only another date resets, a month later on the same day of the month too.
  struct Case {
    const char* name;
    std::int64_t away;
    bool reset;
  };
  const Case cases[] = {
      {"an hour later, same date", kHourTicks, false},
      {"the next day", kDayTicks, true},
      {"a month later, same day of the month", 31 * kDayTicks, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    spend();
    data().FREE_SPIN = 2;  // spins still held are kept
    RestartAfter(c.away);
    EXPECT_EQ(data().SPIN_ADS, c.reset ? 0 : 4);
    EXPECT_EQ(data().SPIN_REWARD2, c.reset ? 5 : 20);
    EXPECT_EQ(data().FREE_SPIN, 2);
  }
}

// The plain wheel turns on the Space key onto a named segment and pays nothing.
TEST_F(LuckyWheelTest, TheSpaceKeyWheelTurnsOntoANamedSegment) {
  SpinWheel* plain = GameObject::Create("SpinWheel")->AddComponent<SpinWheel>();
  game().Step(0.1f);
  const float gold = pm().Gold();
  Input::Install();
  Input::InjectKeyDown(KeyCode::Space);
  game().Step(1.0f / 60.0f);
  Input::InjectKeyUp(KeyCode::Space);
  ASSERT_TRUE(plain->spinning);
  EXPECT_GE(plain->randomTime, 1);
  EXPECT_LE(plain->randomTime, 3);
  ASSERT_TRUE(game().RunUntil([plain] { return !plain->spinning; }, 16.0f, 0.05f));
  const float angle = std::fmod(plain->transform().localEulerAngles().z, 360.0f);
  EXPECT_NEAR(angle, 45.0f * static_cast<float>(plain->itemNumber), 0.01f);
  const char* names[] = {"Green", "Yellow", "Orange", "Red", "Magenta", "Dark Purple", "Blue", "Cyan"};
  EXPECT_EQ(plain->GetPrice(), names[plain->itemNumber]);
  plain->itemNumber = 9;
  EXPECT_EQ(plain->GetPrice(), "not found");
  EXPECT_FLOAT_EQ(pm().Gold(), gold);
  Input::Reset();
}

}  // namespace
}  // namespace zoomix::test
