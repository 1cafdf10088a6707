// UtcTime: the game's clock conventions in one place. Stored times are ticks (100 ns since
// 0001-01-01, UTC) read from the wall clock (Clock::UtcNow, which tests and --clock-offset move);
// the player record keeps them as decimal strings. Calendar checks (daily streak, daily reset,
// morning play) use the UTC date and hour, never the device's local time.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace zoomix {

class UtcTime {
 public:
  static std::int64_t NowTicks();
  // Midnight (UTC) that starts the day of `ticks`.
  static std::int64_t DateOf(std::int64_t ticks);
  static std::int64_t Today() { return DateOf(NowTicks()); }
  // The next UTC midnight after `ticks` (a time at midnight gives the following one).
  static std::int64_t NextMidnight(std::int64_t ticks);
  // Seconds from `ticks` to the next UTC midnight, in (0, 86400].
  static double SecondsToNextDay(std::int64_t ticks);
  // Whole calendar days from the date of `from` to the date of `to` (negative when `to` is earlier).
  static std::int64_t DaysBetween(std::int64_t from, std::int64_t to);
  static int HourOf(std::int64_t ticks);

  // Whole seconds since 1970-01-01T00:00:00Z, truncated towards zero.
  static std::int64_t UnixSecondsOf(std::int64_t ticks);
  static std::int64_t UnixSecondsNow() { return UnixSecondsOf(NowTicks()); }

  // Tick counts as the record stores them: decimal text. Parsing gives none for anything but a
  // whole decimal number in the int64 range (surrounding spaces allowed).
  static std::string TicksToText(std::int64_t ticks) { return std::to_string(ticks); }
  static std::optional<std::int64_t> ParseTicks(const std::string& text);
  // The same, with `fallback` for text that is not a tick count.
  static std::int64_t ParseTicksOr(const std::string& text, std::int64_t fallback);
};

}  // namespace zoomix
