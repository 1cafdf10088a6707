// The wall clock: system time, a test source or a fixed instant, plus an offset; and the civil
// (proleptic Gregorian) conversions of ticks.
#include "engine/core/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace zoomix {
namespace {

// What UtcNow reads. The offset is added to a replaced source as well as to the system clock, so
// it also shifts a time set with SetFixed.
struct ClockState {
  std::function<std::int64_t()> source;  // empty: the system clock
  double offsetSeconds = 0.0;
};

// Built on first use, so the clock also works when called during static initialization elsewhere.
ClockState& State() {
  static ClockState state;
  return state;
}

std::int64_t SystemTicks() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto hundredNs = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(now);
  return hundredNs.count() + kUnixEpochTicks;
}

// Rounds down where plain division rounds toward zero: -1 / 400 gives -1, not 0. With a positive
// divisor the remainder is then never negative, which the date code relies on before 1970 and
// before year 1.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Days since 1970-01-01 for a civil date (H. Hinnant's algorithm, valid for every Gregorian year).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last. 1970-01-01 becomes year 1969, era
  // 4, day 306 of that year and day 135080 of the era: 4 * 146097 + 135080 - 719468 = 0.
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = FloorDiv(y, 400);
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // The -3 wraps as unsigned, but the sum wraps back: March gives 0, while January gives 10.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil: z = 0 gives era 4, year 369 of it and day 306, hence month index
// 10, January 1, and the year moves on from 1969 to 1970.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = FloorDiv(z, 146097);
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out first, so that dividing by 365 does not run into the next year near a
  // year's end.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  year = static_cast<int>(y + (m <= 2 ? 1 : 0));
  month = static_cast<int>(m);
  day = static_cast<int>(d);
}

constexpr std::int64_t kDaysFromYear1ToUnixEpoch = 719162;  // 0001-01-01 .. 1970-01-01

}  // namespace

std::int64_t Clock::UtcNow() {
  const ClockState& s = State();
  const std::int64_t base = s.source ? s.source() : SystemTicks();
  return base + static_cast<std::int64_t>(std::llround(s.offsetSeconds * static_cast<double>(kTicksPerSecond)));
}

std::int64_t Clock::UnixSecondsNow() { return ToUnixSeconds(UtcNow()); }

// An empty function brings the system clock back.
void Clock::SetSource(std::function<std::int64_t()> source) { State().source = std::move(source); }

void Clock::SetFixed(std::int64_t ticks) {
  State().source = [ticks] { return ticks; };
}

void Clock::SetOffsetSeconds(double seconds) { State().offsetSeconds = std::isfinite(seconds) ? seconds : 0.0; }

double Clock::OffsetSeconds() { return State().offsetSeconds; }

CivilTime Clock::ToCivil(std::int64_t ticks) {
  CivilTime c;
  // Rounding down keeps inDay between 0 and one day even for negative ticks, so the time fields
  // stay in range.
  const std::int64_t days = FloorDiv(ticks, kTicksPerDay);
  const std::int64_t inDay = ticks - days * kTicksPerDay;
  CivilFromDays(days - kDaysFromYear1ToUnixEpoch, c.year, c.month, c.day);
  const std::int64_t secondsInDay = inDay / kTicksPerSecond;
  c.hour = static_cast<int>(secondsInDay / 3600);
  c.minute = static_cast<int>(secondsInDay / 60 % 60);
  c.second = static_cast<int>(secondsInDay % 60);
  c.fractionTicks = inDay % kTicksPerSecond;
  // 0001-01-01 was a Monday.
  c.dayOfWeek = static_cast<int>(((days % 7) + 7 + 1) % 7);
  return c;
}

std::int64_t Clock::FromCivil(int year, int month, int day, int hour, int minute, int second,
                              std::int64_t fractionTicks) {
  const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
                            kDaysFromYear1ToUnixEpoch;
  // The time fields are summed without a range check, so hour 25 lands at 01:00 the next day.
  return days * kTicksPerDay +
         (static_cast<std::int64_t>(hour) * 3600 + static_cast<std::int64_t>(minute) * 60 + second) * kTicksPerSecond +
         fractionTicks;
}

// The offset holds for the given instant, so daylight saving time counts. Two hours ahead of UTC,
// the local fields read as UTC lie 7200 seconds later, giving 120; a failed conversion gives 0.
int Clock::LocalUtcOffsetMinutes(std::int64_t ticks) {
  const std::time_t t = static_cast<std::time_t>(ToUnixSeconds(ticks));
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  // timegm reads the local broken-down time as if it were UTC; the difference is the offset.
  const std::time_t asUtc = timegm(&local);
  return static_cast<int>((static_cast<std::int64_t>(asUtc) - static_cast<std::int64_t>(t)) / 60);
}

}  // namespace zoomix
