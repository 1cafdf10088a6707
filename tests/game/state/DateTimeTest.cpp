// The date-time text of lastLogin: written and read back as the same clock time, with and without
// the "Z" of a time taken straight from the clock.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "game/record/DateTime.h"

namespace zoomix {
namespace {

// Each TextCase pairs a tick count and its UTC flag with the expected text, and one parameterised
// test checks the pair in both directions. The plain tests then cover what has no round trip:
// offsets, surplus fraction digits, malformed text and ticks beyond the calendar.
struct TextCase {
  std::int64_t ticks;
  bool utc;
  const char* text;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its text instead
// of dumping its bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.text; }

class DateTimeTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(DateTimeTextTest, WritesAndReadsBack) {
  const TextCase& c = GetParam();
  DateTime t{c.ticks, c.utc};
  EXPECT_EQ(t.ToString(), c.text);
  auto back = DateTime::Parse(c.text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, t);
}

// A tick is 100 ns, so a fraction has up to seven digits: 1 tick gives ".0000001", 1'200'000 gives
// ".12" with trailing zeros dropped, and 0 gives no fraction.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateTimeTextTest,
    ::testing::Values(TextCase{Clock::FromCivil(2024, 5, 17, 8, 5, 3), false, "2024-05-17T08:05:03"},
                      TextCase{Clock::FromCivil(2024, 5, 17, 8, 5, 3), true, "2024-05-17T08:05:03Z"},
                      TextCase{Clock::FromCivil(2024, 2, 29, 23, 59, 59, 9'999'999), false,
                               "2024-02-29T23:59:59.9999999"},
                      TextCase{Clock::FromCivil(2000, 1, 1, 0, 0, 0, 1'200'000), true, "2000-01-01T00:00:00.12Z"},
                      TextCase{Clock::FromCivil(1999, 12, 31, 0, 0, 0, 1), false, "1999-12-31T00:00:00.0000001"},
                      TextCase{0, false, "0001-01-01T00:00:00"}));

TEST(DateTimeTest, BothFormsNameTheSameClockTime) {
  auto plain = DateTime::Parse("2024-05-17T08:05:03.5");
  auto zulu = DateTime::Parse("2024-05-17T08:05:03.5Z");
  // 10:05:03.5 at +02:00 is 08:05:03.5 in UTC, the same ticks as the "Z" form.
  auto offset = DateTime::Parse("2024-05-17T10:05:03.5+02:00");
  ASSERT_TRUE(plain && zulu && offset);
  EXPECT_EQ(plain->ticks, zulu->ticks);
  EXPECT_EQ(offset->ticks, zulu->ticks);
  EXPECT_FALSE(plain->utc);
  EXPECT_TRUE(zulu->utc);
}

TEST(DateTimeTest, ExtraFractionDigitsAreCut) {
  auto t = DateTime::Parse("2024-05-17T08:05:03.123456789");
  ASSERT_TRUE(t);
  // Seven digits are kept; rounding on the following 8 would give 1'234'568 instead.
  EXPECT_EQ(t->ticks, Clock::FromCivil(2024, 5, 17, 8, 5, 3, 1'234'567));
}

TEST(DateTimeTest, RejectsWhatIsNotADateTime) {
  // Among the near misses are hour 24, 29 February in a common year, a point without digits, year
  // 0, a one-digit offset hour and full-width digits.
  for (const char* text : {"", "2024-05-17", "2024-05-17 08:05:03", "2024-13-01T00:00:00", "2023-02-29T00:00:00",
                           "2024-05-17T24:00:00", "2024-05-17T08:05:03.", "2024-05-17T08:05:03Zjunk",
                           "0000-01-01T00:00:00", "2024-05-17T08:05:03+2:00", "２０２４-05-17T08:05:03"}) {
    EXPECT_FALSE(DateTime::Parse(text).has_value()) << text;
  }
}

TEST(DateTimeTest, TicksOutsideTheCalendarAreWrittenAtItsEnds) {
  EXPECT_EQ(DateTime::FromTicks(-5).ToString(), "0001-01-01T00:00:00");
  EXPECT_EQ(DateTime::FromTicks(std::numeric_limits<std::int64_t>::max()).ToString(), "9999-12-31T23:59:59.9999999");
}

}  // namespace
}  // namespace zoomix
