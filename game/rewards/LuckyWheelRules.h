// LuckyWheelRules: the lucky wheel's tables and daily counters, apart from its panel. A segment's
// coin tier gives hours of production (1 -> 0.5, 2 -> 1, 3 -> 1.5, else 2); diamond prizes never
// pay more than 20; the two animal segments take an animal a few entries before the most recently
// discovered one, never leaving that animal's block of entries (31 per zone in the account list).
#pragma once
#include <cstdint>

#include "game/record/PlayerSubRecords.h"

namespace zoomix::LuckyWheelRules {

inline constexpr int kSegments = 8;
inline constexpr int kMaxAdSpins = 4;
inline constexpr int kDiamondCap = 20;

// Hours of coin production a coin tier pays.
float CheckHourCoinCap(std::int32_t tier);
// Diamonds a diamond counter pays: the counter, at most 20.
std::int32_t CheckDiamondCap(std::int32_t saveData);
// Which of the four coin pictures (0..3) shows a coin tier; which diamond picture a diamond counter.
int CoinSpriteIndex(std::int32_t saveValue);
int DiamondSpriteIndex(std::int32_t saveData);
// A new day: one free spin back when none is left, the video spins and every prize counter at
// their start values.
void ResetDaily(LuckySpinSaveData& data);
// The account-list entry `below` entries before `lastIndex`, but not before the first entry of
// lastIndex's block of `perZone` entries. -1 when the list is empty (lastIndex < 0).
int AnimalEntryBelow(int lastIndex, int below, int perZone);
// A segment number from outside (a random pick, a saved value) kept inside 0..count-1.
int ClampSegment(int segment, int count);

}  // namespace zoomix::LuckyWheelRules
