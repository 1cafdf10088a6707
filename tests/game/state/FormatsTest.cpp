// Number and duration texts as tables of (input, expected text): the 999 and 999,999 thresholds,
// every suffix, rounding, negative values, zero, not-a-number, infinities and the largest values;
// and numbers written and read with "." under a process locale whose decimal point is a comma.
#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "game/catalog/ZoneData.h"
#include "game/state/Helper.h"
#include "game/record/Player.h"
#include "game/state/NumberText.h"

namespace zoomix {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct CurrencyCase {
  float amount;
  int decimals;
  const char* text;
};

TEST(HelperTest, CurrencyFormat) {
  const CurrencyCase cases[] = {
      {0, 2, "0"},
      {998.4f, 2, "998"},
      {998.6f, 2, "999"},
      {0.5f, 2, "1"},  // "f0" rounds halves away from zero
      {2.5f, 2, "3"},
      {999, 2, "1.00K"},
      {999, 0, "1K"},
      {1000, 1, "1.0K"},
      {1500, 2, "1.50K"},
      {1500, -1, "2K"},  // a negative decimal count is taken as 0
      {999998, 2, "1000.00K"},
      {999999, 2, "1.00M"},
      {1.5e6f, 1, "1.5M"},
      {999999936, 2, "1000.00M"},
      {1e9f, 1, "1.0B"},
      {1e12f, 2, "1.00T"},
      {1e15f, 2, "1.00Qa"},
      {2.5e18f, 2, "2.50Qi"},
      {-5, 2, "-5"},
      {-5000, 2, "-5000"},  // every negative amount is below 999
      {-0.4f, 0, "0"},
      {kNaN, 2, "0"},
      {kInf, 2, "\xE2\x88\x9E"},
      {-kInf, 2, "-\xE2\x88\x9E"},
  };
  for (const auto& c : cases) EXPECT_EQ(Helper::CurrencyFormat(c.amount, c.decimals), c.text) << c.amount;
  std::string largest = Helper::CurrencyFormat(std::numeric_limits<float>::max(), 2);
  EXPECT_EQ(largest.rfind("340282", 0), 0u) << largest;
  EXPECT_EQ(largest.substr(largest.size() - 5), ".00Qi") << largest;
}

TEST(HelperTest, ShortStringAndNumberFormat) {
  EXPECT_EQ(Helper::ShortString(0, 2), "0");
  EXPECT_EQ(Helper::ShortString(998, 2), "998");
  EXPECT_EQ(Helper::ShortString(999, 2), "1.00K");
  EXPECT_EQ(Helper::ShortString(2'500'000'000'000'000'000ULL, 2), "2.50Qi");
  EXPECT_EQ(Helper::ShortString(std::numeric_limits<std::uint64_t>::max(), 2), "18.45Qi");

  EXPECT_EQ(Helper::NumberFormat(998, 2), "998");
  EXPECT_EQ(Helper::NumberFormat(999, 2), "1.00K");
  EXPECT_EQ(Helper::NumberFormat(999'999, 2), "1.00M");
  EXPECT_EQ(Helper::NumberFormat(1'000'000'000, 1), "1.0B");
  EXPECT_EQ(Helper::NumberFormat(std::numeric_limits<std::int32_t>::max(), 2), "2.15B");
  EXPECT_EQ(Helper::NumberFormat(-5000, 2), "-5000");
  EXPECT_EQ(Helper::NumberFormat(std::numeric_limits<std::int32_t>::min(), 2), "-2147483648");
}

TEST(HelperTest, Durations) {
  const std::pair<float, const char*> times[] = {
      {3725.9f, "01:02:05"}, {360000, "100:00:00"}, {0, "00:00:00"},         {59.99f, "00:00:59"},
      {-5, "00:00:00"},      {kNaN, "00:00:00"},    {1e30f, "596523:14:07"},
  };
  for (const auto& [t, text] : times) EXPECT_EQ(Helper::TimeFormat(t), text) << t;

  const std::pair<float, const char*> hours[] = {
      {5400, "1.5h"}, {3600, "1h"}, {0, "0h"}, {1800, "0.5h"}, {1000, "0.2777778h"}, {36000, "10h"},
      {kNaN, "0h"},
  };
  for (const auto& [t, text] : hours) EXPECT_EQ(Helper::HourFormat(t), text) << t;

  const std::pair<float, const char*> seconds[] = {
      {30, "30s"}, {2.5f, "2.5s"}, {0.1f, "0.1s"}, {12345678, "12345678s"}, {1e7f, "1E+07s"}, {1e-5f, "1E-05s"}, {kInf, "\xE2\x88\x9Es"},
  };
  for (const auto& [t, text] : seconds) EXPECT_EQ(Helper::SecondFormat(t), text) << t;

  EXPECT_EQ(Helper::ConvertTicksToSeconds(15'000'000), 1.5f);
  EXPECT_EQ(Helper::ConvertTicksToSeconds(-10'000'000), -1.0f);
  EXPECT_EQ(Helper::ConvertTicksToSeconds(0), 0.0f);
}

TEST(NumberTextTest, FixedAndGrouped) {
  const std::tuple<double, int, const char*> fixed[] = {
      {0.125, 2, "0.13"},   {2.5, 0, "3"},          {-2.5, 0, "-3"},  {1.005, 2, "1.00"},  // 1.005 is below the half
      {999.999, 2, "1000.00"}, {-0.001, 2, "0.00"}, {0, 3, "0.000"}, {1e20, 1, "100000000000000000000.0"},
      {0.5, 25, "0.50000000000000000000"},  // at most 20 decimals
  };
  for (const auto& [v, d, text] : fixed) EXPECT_EQ(NumberText::FormatFixed(v, d), text) << v;
  EXPECT_EQ(NumberText::FormatFixed(std::nan(""), 2), "NaN");
  EXPECT_EQ(NumberText::FormatFixed(-HUGE_VAL, 2), "-Infinity");

  const std::tuple<double, int, const char*> grouped[] = {
      {1234.5, 2, "1,234.50"}, {1234567, 0, "1,234,567"}, {-1234.5, 2, "-1,234.50"}, {999.995, 2, "1,000.00"},
      {0, 2, "0.00"},          {100, 0, "100"},            {123456, 0, "123,456"},
  };
  for (const auto& [v, d, text] : grouped) EXPECT_EQ(NumberText::FormatGrouped(v, d), text) << v;
}

// The fixed digits straight from to_chars' exact decimal expansion (far more digits than any double
// needs to settle the rounding), as the reference for the game's faster exact path.
std::string FixedByDecimalExpansion(double value, int decimals) {
  char buffer[512] = {};
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, decimals + 80).ptr;
  std::string text(buffer, end);
  const std::size_t point = text.find('.');
  const bool roundUp = text[point + static_cast<std::size_t>(decimals) + 1] >= '5';
  text.resize(point + (decimals > 0 ? static_cast<std::size_t>(decimals) + 1 : 0));
  int i = static_cast<int>(text.size()) - 1;
  for (; roundUp && i >= 0; --i) {
    if (text[i] == '.') continue;
    if (text[i] != '9') {
      ++text[i];
      break;
    }
    text[i] = '0';
  }
  if (roundUp && i < 0) text.insert(text.begin(), '1');
  if (value < 0 && text.find_first_not_of("0.") != std::string::npos) text.insert(text.begin(), '-');
  return text;
}

TEST(NumberTextTest, FixedDigitsMatchTheExactDecimalExpansionAtEveryScale) {
  std::mt19937_64 random(7);
  std::uniform_int_distribution<int> exponent(-70, 70);
  std::uniform_int_distribution<int> decimals(0, 20);
  for (int n = 0; n < 20000; ++n) {
    const double value = std::ldexp(std::generate_canonical<double, 53>(random) - 0.5, exponent(random));
    const int d = decimals(random);
    ASSERT_EQ(NumberText::FormatFixed(value, d), FixedByDecimalExpansion(value, d)) << value << " " << d;
  }
  // Halves exactly at the rounding digit, values one step either side of them, the largest
  // values of the exact path and beyond it, and the smallest doubles.
  for (const double half : {0.5, 2.5, 0.125, 1.5e-19, 123456789.125, 18446744073709549568.0, 3.4e38, 1e300, 5e-324}) {
    for (const double v : {half, std::nextafter(half, 0.0), std::nextafter(half, 1e308)}) {
      for (const int d : {0, 1, 2, 3, 19, 20}) {
        ASSERT_EQ(NumberText::FormatFixed(v, d), FixedByDecimalExpansion(v, d)) << v << " " << d;
      }
    }
  }
}

TEST(NumberTextTest, PaddedAndShortest) {
  EXPECT_EQ(NumberText::FormatPadded(5, 2), "05");
  EXPECT_EQ(NumberText::FormatPadded(123, 2), "123");
  EXPECT_EQ(NumberText::FormatPadded(-1, 2), "-01");
  EXPECT_EQ(NumberText::FormatPadded(std::numeric_limits<std::int64_t>::min(), 2), "-9223372036854775808");

  const std::pair<float, const char*> floats[] = {
      {1.5f, "1.5"},        {0.1f, "0.1"},         {1e7f, "1E+07"},     {12345678, "12345678"},
      {1234567, "1234567"}, {0.0001f, "0.0001"},   {1e-5f, "1E-05"},    {3.4028235e38f, "3.4028235E+38"},
      {-2.5f, "-2.5"},      {0, "0"},              {1e6f, "1000000"},   {0.00125f, "0.00125"},
  };
  for (const auto& [v, text] : floats) EXPECT_EQ(NumberText::FormatShortest(v), text) << v;
  EXPECT_EQ(NumberText::FormatShortest(1e15), "1E+15");
  EXPECT_EQ(NumberText::FormatShortest(123456789012345.0), "123456789012345");
  EXPECT_EQ(NumberText::FormatShortest(0.1), "0.1");
}

// Sets a locale whose decimal point is a comma: an installed one, else one built with localedef
// into a temporary folder. False when neither works.
bool UseDecimalCommaLocale(std::string& builtDir) {
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
    if (std::setlocale(LC_ALL, name)) return true;
  }
  builtDir = (std::filesystem::temp_directory_path() / ("zoomix-locale-" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(builtDir);
  std::string command = "localedef -i de_DE -f UTF-8 '" + builtDir + "/de_DE.UTF-8' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return false;
  ::setenv("LOCPATH", builtDir.c_str(), 1);
  return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

// The C library's own formatting writes "1,50" under such a locale; the game's texts must not.
TEST(NumberTextTest, DecimalPointDoesNotFollowTheProcessLocale) {
  std::string builtDir;
  bool ready = UseDecimalCommaLocale(builtDir);
  if (ready) {
    char printed[16] = {};
    std::snprintf(printed, sizeof printed, "%.2f", 1.5);
    EXPECT_STREQ(printed, "1,50");  // the locale really is in force
    EXPECT_EQ(Helper::CurrencyFormat(1500, 2), "1.50K");
    EXPECT_EQ(Helper::HourFormat(5400), "1.5h");
    EXPECT_EQ(NumberText::FormatGrouped(1234.5, 2), "1,234.50");
    // Saving and reading numbers must not follow it either: 1.5 coins stay 1.5 coins.
    Player player;
    player.gold = 1.5f;
    player.diamond = 0.1f;
    Player back = Player::ParsePlayer(Player::SerializePlayer(player));
    EXPECT_EQ(back.gold, 1.5f);
    EXPECT_EQ(back.diamond, 0.1f);
    float treeGold = 0.0f;
    EXPECT_TRUE(ParseTreeGold("12.5", treeGold));
    EXPECT_EQ(treeGold, 12.5f);
  }
  std::setlocale(LC_ALL, "C");
  if (!builtDir.empty()) {
    ::unsetenv("LOCPATH");
    std::filesystem::remove_all(builtDir);
  }
  if (!ready) GTEST_SKIP() << "no locale with a decimal comma could be set";
}

}  // namespace
}  // namespace zoomix
