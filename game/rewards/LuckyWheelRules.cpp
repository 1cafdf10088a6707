/*
 * Stateless rules that turn the lucky wheel's saved counters into prizes, picture numbers and list
 * entries; only ResetDaily changes its argument.
 */
#include "game/rewards/LuckyWheelRules.h"

#include <algorithm>

namespace zoomix::LuckyWheelRules {

float CheckHourCoinCap(std::int32_t tier) {
  switch (tier) {
    case 1: return 0.5f;
    case 2: return 1.0f;
    case 3: return 1.5f;
    default: return 2.0f;
  }
}

std::int32_t CheckDiamondCap(std::int32_t saveData) { return std::min(saveData, kDiamondCap); }

int CoinSpriteIndex(std::int32_t saveValue) {
  switch (saveValue) {
    case 1: return 0;
    case 2: return 1;
    case 3: return 2;
    default: return 3;
  }
}

int DiamondSpriteIndex(std::int32_t saveData) {
  switch (saveData) {
    case 5: return 0;
    case 10: return 1;
    case 15: return 2;
    default: return 3;
  }
}

void ResetDaily(LuckySpinSaveData& data) {
  // A default-built record supplies the start values, so they follow the defaults of the save
  // struct.
  const LuckySpinSaveData start;
  if (data.FREE_SPIN <= 0) data.FREE_SPIN += 1;
  data.SPIN_ADS = start.SPIN_ADS;
  data.SPIN_REWARD1 = start.SPIN_REWARD1;
  data.SPIN_REWARD2 = start.SPIN_REWARD2;
  data.SPIN_REWARD3 = start.SPIN_REWARD3;
  data.SPIN_REWARD5 = start.SPIN_REWARD5;
  data.SPIN_REWARD6 = start.SPIN_REWARD6;
  data.SPIN_REWARD7 = start.SPIN_REWARD7;
}

int AnimalEntryBelow(int lastIndex, int below, int perZone) {
  if (lastIndex < 0) return -1;
  const int block = std::max(perZone, 1);
  // Rounds down to the start of the block. With 31 per zone, lastIndex 33 and below 5, first is 31
  // and 28 is raised to 31; lastIndex 40 gives 35. The minimum block of 1 avoids a division by
  // zero.
  const int first = lastIndex - lastIndex % block;
  return std::max(lastIndex - below, first);
}

// A count of 0 gives segment 0, because the upper bound is kept from falling under the lower one,
// as std::clamp requires.
int ClampSegment(int segment, int count) { return std::clamp(segment, 0, std::max(count - 1, 0)); }

}  // namespace zoomix::LuckyWheelRules
