// The wall clock: injection (fixed, source, offset) and the civil conversions of ticks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"

namespace zoomix {
namespace {

// Checks the conversions between civil dates and ticks, the replaceable time source and offset,
// and the local zone offset. The clock's source and offset are static and outlive a test, so
// TearDown puts back the system source and a zero offset after each one. Ticks count from 1
// January of year 1, ten million to the second, and day 0 of the week is Sunday.
class ClockTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Clock::SetSource(nullptr);
    Clock::SetOffsetSeconds(0);
  }
};

TEST_F(ClockTest, CivilConversionsBothWays) {
  struct Case {
    int y, mo, d, h, mi, s;
    std::int64_t fraction;
    std::int64_t ticks;
    int dayOfWeek;
  };
  const Case cases[] = {
      {1, 1, 1, 0, 0, 0, 0, 0, 1},                                    // a Monday
      {1970, 1, 1, 0, 0, 0, 0, kUnixEpochTicks, 4},                   // a Thursday
      {2000, 2, 29, 12, 34, 56, 7, 630'874'244'960'000'007LL, 2},     // leap day of a 400-year
      {1900, 3, 1, 0, 0, 0, 0, 599'317'056'000'000'000LL, 4},         // 1900 had no 29 February
      {2024, 3, 10, 23, 59, 59, 9'999'999, 638'457'119'999'999'999LL, 0},
      {9999, 12, 31, 23, 59, 59, 9'999'999, 3'155'378'975'999'999'999LL, 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Clock::FromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s, c.fraction), c.ticks) << c.y << "-" << c.mo;
    const CivilTime t = Clock::ToCivil(c.ticks);
    // Compared as one vector, so a mismatch prints the whole date at once.
    EXPECT_EQ((std::vector<int>{t.year, t.month, t.day, t.hour, t.minute, t.second, t.dayOfWeek}),
              (std::vector<int>{c.y, c.mo, c.d, c.h, c.mi, c.s, c.dayOfWeek}))
        << c.ticks;
    EXPECT_EQ(t.fractionTicks, c.fraction);
  }
  // Round trips across the whole range.
  Random::InitState(7);
  // The years 1 to 9999 hold 3'652'059 days, so valid day indexes run from 0 to 3'652'058. The
  // fixed seed repeats the same dates on every run.
  for (int i = 0; i < 2000; ++i) {
    const auto day = static_cast<std::int64_t>(Random::Range(0, 3'652'059));
    const std::int64_t ticks = day * kTicksPerDay + static_cast<std::int64_t>(Random::Range(0, 86'400)) * kTicksPerSecond;
    const CivilTime t = Clock::ToCivil(ticks);
    ASSERT_EQ(Clock::FromCivil(t.year, t.month, t.day, t.hour, t.minute, t.second, t.fractionTicks), ticks);
  }
  EXPECT_EQ(Clock::DatePart(Clock::FromCivil(2024, 5, 6, 7, 8, 9)), Clock::FromCivil(2024, 5, 6));
  EXPECT_EQ(Clock::ToUnixSeconds(Clock::FromUnixSeconds(1'700'000'000)), 1'700'000'000);
}

TEST_F(ClockTest, InjectableSourcesAndOffset) {
  const std::int64_t t0 = Clock::FromCivil(2024, 1, 1);
  Clock::SetFixed(t0);
  EXPECT_EQ(Clock::UtcNow(), t0);
  Clock::SetOffsetSeconds(90.5);
  // 90.5 seconds as 905 tenths keeps the sum in integers: 905'000'000 ticks.
  EXPECT_EQ(Clock::UtcNow(), t0 + 905 * kTicksPerSecond / 10);
  EXPECT_DOUBLE_EQ(Clock::OffsetSeconds(), 90.5);
  std::int64_t now = t0;
  // The source reads `now` by reference, so raising it moves the clock; the source must be removed
  // before `now` goes out of scope.
  Clock::SetSource([&now] { return now; });
  Clock::SetOffsetSeconds(0);
  now += kTicksPerDay;
  EXPECT_EQ(Clock::UtcNow(), t0 + kTicksPerDay);
  EXPECT_EQ(Clock::UnixSecondsNow(), Clock::ToUnixSeconds(t0 + kTicksPerDay));
  Clock::SetSource(nullptr);
  const std::int64_t system = Clock::UnixSecondsNow();
  // The two clocks are read one after the other and may fall in different seconds.
  EXPECT_NEAR(static_cast<double>(system), static_cast<double>(std::time(nullptr)), 2.0);
}

TEST_F(ClockTest, LocalOffsetFollowsTheTimeZone) {
  const char* old = std::getenv("TZ");
  // Copied, because setenv may invalidate the pointer getenv returned.
  const std::string saved = old ? old : "";
  struct Case {
    const char* tz;
    int minutes;
  };
  // POSIX counts TZ offsets westward: "IST-5:30" is 330 minutes ahead of UTC. "EST5" names no
  // summer time, so June still gives -300.
  for (const Case c : {Case{"UTC0", 0}, Case{"IST-5:30", 330}, Case{"EST5", -300}}) {
    setenv("TZ", c.tz, 1);
    tzset();
    EXPECT_EQ(Clock::LocalUtcOffsetMinutes(Clock::FromCivil(2024, 6, 1)), c.minutes) << c.tz;
  }
  // An unset TZ differs from an empty one, so it is unset again.
  if (old) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

}  // namespace
}  // namespace zoomix
