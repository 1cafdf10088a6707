// The lucky wheel's tables: hours per coin tier, the diamond cap, the pictures by counter, the
// animal entry inside its block of 31, and the daily reset of the counters.
#include <gtest/gtest.h>

#include "game/rewards/LuckyWheelRules.h"

namespace zoomix {
namespace {
namespace R = LuckyWheelRules;

TEST(LuckyWheelRulesTest, TiersCapsAndPictures) {
  struct Case {
    int value;
    float hours;
    int diamonds;
    int coinPicture;
    int diamondPicture;
  };
  const Case cases[] = {{0, 2.0f, 0, 3, 3},   {1, 0.5f, 1, 0, 3},   {2, 1.0f, 2, 1, 3},   {3, 1.5f, 3, 2, 3},
                        {4, 2.0f, 4, 3, 3},   {5, 2.0f, 5, 3, 0},   {10, 2.0f, 10, 3, 1}, {15, 2.0f, 15, 3, 2},
                        {20, 2.0f, 20, 3, 3}, {25, 2.0f, 20, 3, 3}, {-7, 2.0f, -7, 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_FLOAT_EQ(R::CheckHourCoinCap(c.value), c.hours);
    EXPECT_EQ(R::CheckDiamondCap(c.value), c.diamonds);
    EXPECT_EQ(R::CoinSpriteIndex(c.value), c.coinPicture);
    EXPECT_EQ(R::DiamondSpriteIndex(c.value), c.diamondPicture);
  }
}

TEST(LuckyWheelRulesTest, AnimalPrizesStayInsideTheLastAnimalsBlock) {
  struct Case {
    int last, below, expected;
  };
  const Case cases[] = {
      {-1, 3, -1},  // no animal discovered yet
      {0, 3, 0},   {1, 5, 0},   {2, 3, 0},  // the first entries of the first block give its first animal
      {10, 3, 7},  {10, 5, 5},  {31, 3, 31}, {32, 5, 31},  // the second block starts at 31
      {40, 3, 37}, {62, 5, 62},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.last << " - " << c.below);
    EXPECT_EQ(R::AnimalEntryBelow(c.last, c.below, 31), c.expected);
  }
  EXPECT_EQ(R::AnimalEntryBelow(5, 3, 0), 5) << "a block size of 0 from the scene is read as 1";
}

TEST(LuckyWheelRulesTest, SegmentsAreClamped) {
  EXPECT_EQ(R::ClampSegment(-3, 8), 0);
  EXPECT_EQ(R::ClampSegment(5, 8), 5);
  EXPECT_EQ(R::ClampSegment(8, 8), 7);
  EXPECT_EQ(R::ClampSegment(2, 0), 0);
}

TEST(LuckyWheelRulesTest, NewDayGivesBackOneFreeSpinOnlyWhenNoneIsLeftAndResetsTheCounters) {
  for (const auto& [freeBefore, freeAfter] : {std::pair{0, 1}, {-2, -1}, {1, 1}, {3, 3}}) {
    LuckySpinSaveData data;
    data.FREE_SPIN = freeBefore;
    data.SPIN_ADS = 4;
    data.SPIN_REWARD1 = 4;
    data.SPIN_REWARD2 = 20;
    data.SPIN_REWARD3 = 5;
    data.SPIN_REWARD5 = 4;
    data.SPIN_REWARD6 = 25;
    data.SPIN_REWARD7 = 4;
    R::ResetDaily(data);
    LuckySpinSaveData expected;
    expected.FREE_SPIN = freeAfter;
    EXPECT_EQ(data, expected) << freeBefore;
  }
}

}  // namespace
}  // namespace zoomix
