// DateTime: a UTC clock time in ticks (100 ns since 0001-01-01) as the save file writes it, in the
// ISO form "yyyy-MM-ddTHH:mm:ss" with up to seven fraction digits (trailing zeros dropped, no point
// for a whole second). A time taken straight from the clock is marked Utc and written with a "Z";
// one made from a tick count is written without a zone. Both read back as the same clock time.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zoomix {

struct DateTime {
  std::int64_t ticks = 0;
  bool utc = false;  // written with a trailing "Z"

  static DateTime FromTicks(std::int64_t t) { return DateTime{t, false}; }
  // The game's wall clock (Clock::UtcNow), marked Utc.
  static DateTime UtcNow();

  std::string ToString() const;
  // Accepts the form above, with an optional "Z" or "+hh:mm" / "-hh:mm" (converted to UTC); more
  // than seven fraction digits are cut. None for anything else, or a date that does not exist.
  static std::optional<DateTime> Parse(std::string_view text);

  bool operator==(const DateTime&) const = default;
};

}  // namespace zoomix
