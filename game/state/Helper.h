// Helper: how the game writes large numbers and durations for display.
//   CurrencyFormat(998.6f, 2) "999"   CurrencyFormat(999, 2) "1.00K"   CurrencyFormat(2.5e18f, 2) "2.50Qi"
//   TimeFormat(3725.9f) "01:02:05"    HourFormat(5400) "1.5h"           SecondFormat(30) "30s"
// Amounts are compared in float32. From 999 on they are divided by the unit of their row and written
// with fixed decimals and the suffix: "K" from 999, "M" from 999,999, "B" from 1e9, "T" from 1e12,
// "Qa" from 1e15, "Qi" from 1e18. Not-a-number reads as 0, infinities as "∞".
#pragma once
#include <cstdint>
#include <string>

namespace zoomix {

class Helper {
 public:
  // Below 999 the amount rounded to a whole number; otherwise abbreviated.
  static std::string CurrencyFormat(float amount, int numDecimals);
  // Below 999 the integer itself; otherwise abbreviated like CurrencyFormat.
  static std::string ShortString(std::uint64_t amount, int numDecimals);
  // Below 999 the integer itself; otherwise abbreviated with "K", "M" and "B" only.
  static std::string NumberFormat(std::int32_t amount, int numDecimals);

  // "hh:mm:ss" of the whole seconds (hours may have more digits). Negative times show 00:00:00.
  static std::string TimeFormat(float time);
  // "<hours>h" in the shortest form: 5400 seconds are "1.5h".
  static std::string HourFormat(float time);
  // "<seconds>s" in the shortest form.
  static std::string SecondFormat(float time);
  static float ConvertTicksToSeconds(std::int64_t ticks);
};

}  // namespace zoomix
