/*
 * Converts 100 ns tick counts to UTC days, hours and Unix seconds, and reads tick counts from
 * text; the day and hour helpers all build on the midnight that DateOf finds.
 */
#include "game/state/UtcTime.h"

#include <charconv>

#include "engine/core/Clock.h"

namespace zoomix {

std::int64_t UtcTime::NowTicks() { return Clock::UtcNow(); }

std::int64_t UtcTime::DateOf(std::int64_t ticks) {
  // Floor division, so a (never expected) negative tick count still lands on its midnight.
  std::int64_t days = ticks / kTicksPerDay;
  // Integer division rounds towards zero: for -1 tick it gives day 0 with remainder -1, and this
  // step makes it day -1, the day that holds the tick.
  if (ticks % kTicksPerDay < 0) --days;
  return days * kTicksPerDay;
}

std::int64_t UtcTime::NextMidnight(std::int64_t ticks) { return DateOf(ticks) + kTicksPerDay; }

double UtcTime::SecondsToNextDay(std::int64_t ticks) {
  return static_cast<double>(NextMidnight(ticks) - ticks) / static_cast<double>(kTicksPerSecond);
}

std::int64_t UtcTime::DaysBetween(std::int64_t from, std::int64_t to) {
  return (DateOf(to) - DateOf(from)) / kTicksPerDay;
}

int UtcTime::HourOf(std::int64_t ticks) {
  return static_cast<int>((ticks - DateOf(ticks)) / (3600 * kTicksPerSecond));
}

std::int64_t UtcTime::UnixSecondsOf(std::int64_t ticks) { return (ticks - kUnixEpochTicks) / kTicksPerSecond; }

std::optional<std::int64_t> UtcTime::ParseTicks(const std::string& text) {
  std::size_t first = text.find_first_not_of(" \t\r\n");
  std::size_t last = text.find_last_not_of(" \t\r\n");
  if (first == std::string::npos) return std::nullopt;
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  // from_chars takes no plus sign; one is allowed before a digit only ("+-5" is not a number).
  if (*begin == '+' && end - begin > 1 && begin[1] >= '0' && begin[1] <= '9') ++begin;
  std::int64_t value = 0;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // from_chars stops at the first character it cannot use, so "12x" yields 12 without an error and
  // is refused only by the ptr test; a number beyond int64 sets ec.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::int64_t UtcTime::ParseTicksOr(const std::string& text, std::int64_t fallback) {
  return ParseTicks(text).value_or(fallback);
}

}  // namespace zoomix
