// The wall clock, separate from the game clock: UTC as 100-nanosecond ticks since 0001-01-01.
// Injectable: tests set a fixed time or a source, `--clock-offset` shifts it, and nothing else in
// the game reads the system time. Civil conversions use the proleptic Gregorian calendar and are
// exact for years 1..9999. The offset is added to every source, fixed ones included.
#pragma once
#include <cstdint>
#include <functional>

namespace zoomix {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerDay = 86'400LL * kTicksPerSecond;
// Ticks at 1970-01-01T00:00:00Z.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000LL;

struct CivilTime {
  int year = 1;
  int month = 1;   // 1..12
  int day = 1;     // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  std::int64_t fractionTicks = 0;  // 0 .. 9'999'999
  int dayOfWeek = 1;               // 0 = Sunday
};

class Clock {
 public:
  static std::int64_t UtcNow();                      // ticks, offset applied
  static std::int64_t UnixSecondsNow();
  static void SetSource(std::function<std::int64_t()> source);  // nullptr restores the system clock
  static void SetFixed(std::int64_t ticks);          // a clock that stands still at ticks
  static void SetOffsetSeconds(double seconds);      // added to whatever the source says
  static double OffsetSeconds();

  static CivilTime ToCivil(std::int64_t ticks);
  static std::int64_t FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                std::int64_t fractionTicks = 0);
  static std::int64_t DatePart(std::int64_t ticks) { return ticks - ticks % kTicksPerDay; }
  static std::int64_t ToUnixSeconds(std::int64_t ticks) { return (ticks - kUnixEpochTicks) / kTicksPerSecond; }
  static std::int64_t FromUnixSeconds(std::int64_t seconds) { return seconds * kTicksPerSecond + kUnixEpochTicks; }
  // Minutes to add to UTC for the machine's local time zone at that moment (reminders use it).
  static int LocalUtcOffsetMinutes(std::int64_t ticks);
};

}  // namespace zoomix
