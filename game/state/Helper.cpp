#include "game/state/Helper.h"

#include <cmath>
#include <limits>

#include "engine/core/Clock.h"
#include "game/state/NumberText.h"

namespace zoomix {

namespace {

struct SuffixRow {
  float threshold;
  float unit;
  const char* suffix;
};

// Largest first; the first row whose threshold the amount reaches applies.
constexpr SuffixRow kRows[] = {
    {1e18f, 1e18f, "Qi"}, {1e15f, 1e15f, "Qa"}, {1e12f, 1e12f, "T"},
    {1e9f, 1e9f, "B"},    {999999.0f, 1e6f, "M"}, {999.0f, 1e3f, "K"},
};
constexpr int kRowCount = sizeof kRows / sizeof kRows[0];

const char* kInfinity = "\xE2\x88\x9E";  // ∞

// The abbreviated text of an amount of at least 999, using the rows from `firstRow` on.
std::string Abbreviate(float amount, int numDecimals, int firstRow) {
  for (int i = firstRow; i < kRowCount; ++i) {
    if (amount >= kRows[i].threshold) {
      return NumberText::FormatFixed(amount / kRows[i].unit, numDecimals) + kRows[i].suffix;
    }
  }
  return NumberText::FormatFixed(amount, 0);  // not reached: every caller checked 999 first
}

std::string Shortest(float value) {
  if (std::isnan(value)) return "0";
  if (std::isinf(value)) return value < 0 ? std::string("-") + kInfinity : std::string(kInfinity);
  return NumberText::FormatShortest(value);
}

}  // namespace

std::string Helper::CurrencyFormat(float amount, int numDecimals) {
  if (std::isnan(amount)) return "0";
  if (std::isinf(amount)) return amount < 0 ? std::string("-") + kInfinity : std::string(kInfinity);
  if (amount < 999.0f) return NumberText::FormatFixed(amount, 0);
  return Abbreviate(amount, numDecimals, 0);
}

std::string Helper::ShortString(std::uint64_t amount, int numDecimals) {
  float value = static_cast<float>(amount);
  if (value < 999.0f) return std::to_string(amount);
  return Abbreviate(value, numDecimals, 0);
}

std::string Helper::NumberFormat(std::int32_t amount, int numDecimals) {
  float value = static_cast<float>(amount);
  if (value < 999.0f) return std::to_string(amount);
  return Abbreviate(value, numDecimals, 3);  // from "B" down
}

std::string Helper::TimeFormat(float time) {
  // Truncated to whole seconds; NaN and negative times read as 0, huge ones stop at the int32 limit.
  std::int64_t t = 0;
  if (time > 0) {
    t = time >= 2147483647.0f ? std::numeric_limits<std::int32_t>::max() : static_cast<std::int64_t>(time);
  }
  return NumberText::FormatPadded(t / 3600, 2) + ":" + NumberText::FormatPadded((t % 3600) / 60, 2) + ":" +
         NumberText::FormatPadded(t % 60, 2);
}

std::string Helper::HourFormat(float time) { return Shortest(time / 3600.0f) + "h"; }

std::string Helper::SecondFormat(float time) { return Shortest(time) + "s"; }

float Helper::ConvertTicksToSeconds(std::int64_t ticks) {
  return static_cast<float>(static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond));
}

}  // namespace zoomix
