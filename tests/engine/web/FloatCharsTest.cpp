// Our float and double to_chars/from_chars (the browser build's) must write and read exactly what
// the desktop's C++ library does: the save file and every number format depend on it. Each case is
// run through both and compared.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/web/compat/FloatChars.h"

namespace zoomix {
namespace {

// Checks compat's float and double conversions against the standard library, whose result is taken
// as the expected one. For writing, Samples supplies the values, and Ours and Library turn each
// into a string by the same Form, so one string comparison covers digits, exponent and sign. For
// reading, a list of valid and malformed texts goes through both readers, and value, error code
// and stopping place must agree. The last test needs no library: it reads compat's own output
// back.
enum class Form { Plain, Fixed, Scientific, General, FixedPrecision, ScientificPrecision, GeneralPrecision };

// Precision counts only for the three forms ending in Precision; the others call overloads without
// it. The 512 characters hold the longest case: the lowest double in fixed form with 45 decimals
// takes a sign, 309 digits, a point and the decimals, 356 in all.
template <class T>
std::string Ours(T v, Form form, int precision = 0) {
  char buffer[512] = {};
  std::to_chars_result r{};
  switch (form) {
    case Form::Plain: r = compat::ToChars(buffer, buffer + sizeof buffer, v); break;
    case Form::Fixed: r = compat::ToChars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed); break;
    case Form::Scientific: r = compat::ToChars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific); break;
    case Form::General: r = compat::ToChars(buffer, buffer + sizeof buffer, v, std::chars_format::general); break;
    case Form::FixedPrecision:
      r = compat::ToChars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, precision);
      break;
    case Form::ScientificPrecision:
      r = compat::ToChars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, precision);
      break;
    case Form::GeneralPrecision:
      r = compat::ToChars(buffer, buffer + sizeof buffer, v, std::chars_format::general, precision);
      break;
  }
  EXPECT_EQ(r.ec, std::errc());
  // to_chars adds no terminating zero, so the end of the text comes from r.ptr.
  return std::string(buffer, r.ptr);
}

// Mirrors Ours case by case. A new Form needs a case in both switches, or r.ptr stays null and no
// string can be built from it.
template <class T>
std::string Library(T v, Form form, int precision = 0) {
  char buffer[512] = {};
  std::to_chars_result r{};
  switch (form) {
    case Form::Plain: r = std::to_chars(buffer, buffer + sizeof buffer, v); break;
    case Form::Fixed: r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed); break;
    case Form::Scientific: r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific); break;
    case Form::General: r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general); break;
    case Form::FixedPrecision: r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, precision); break;
    case Form::ScientificPrecision:
      r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, precision);
      break;
    case Form::GeneralPrecision:
      r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, precision);
      break;
  }
  return std::string(buffer, r.ptr);
}

// Round numbers, the save file's typical coin amounts, ties, the ends of each type's range,
// subnormals, signed zero and the non-finite values.
template <class T>
std::vector<T> Samples() {
  using L = std::numeric_limits<T>;
  // 999999.5 is exact in both types; rounding it to six significant digits carries through all the
  // nines and moves the exponent from 5 to 6.
  std::vector<T> v{0,           -T(0),       1,          -1,          T(0.1),       T(0.5),    T(1.5),
                   T(2.5),      T(250),      T(1234.5),  T(999999.5), T(1e7),       T(1.25e-5), T(123456789),
                   T(1e21),     T(1e22),     T(3.14159), T(0.3),      T(1) / T(3),  L::max(),  L::lowest(),
                   L::min(),    L::denorm_min(), L::epsilon(), L::infinity(), -L::infinity(), L::quiet_NaN()};
  // The fixed seed gives the same samples on each run with the same standard library, so a failure
  // can be repeated.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-30, 30);
  // Magnitudes run from 1e-30 to about 1e31, inside float's normal range too, so the cast neither
  // overflows nor gives a subnormal.
  for (int i = 0; i < 400; ++i) v.push_back(static_cast<T>(mantissa(random) * std::pow(10.0, exponent(random))));
  // Raw bit patterns add negative values and the far exponents that the decimal scaling above does
  // not reach.
  std::uniform_int_distribution<std::uint32_t> bits;
  for (int i = 0; i < 200; ++i) {
    if constexpr (sizeof(T) == 4) {
      const std::uint32_t b = bits(random);
      T f;
      std::memcpy(&f, &b, sizeof f);
      // A pattern with all exponent bits set is an infinity or NaN; those are already in the fixed
      // list, so up to 200 values are added here.
      if (std::isfinite(f)) v.push_back(f);
    } else {
      const std::uint64_t b = (std::uint64_t(bits(random)) << 32) | bits(random);
      T d;
      std::memcpy(&d, &b, sizeof d);
      if (std::isfinite(d)) v.push_back(d);
    }
  }
  return v;
}

template <class T>
void ExpectSameWriting() {
  // Comparing text rather than numbers lets NaN match NaN and tells -0 from 0.
  for (T v : Samples<T>()) {
    for (Form form : {Form::Plain, Form::Scientific, Form::General}) {
      EXPECT_EQ(Ours(v, form), Library(v, form)) << "value " << Library(v, Form::Scientific) << ", form " << int(form);
    }
    EXPECT_EQ(Ours(v, Form::Fixed), Library(v, Form::Fixed)) << Library(v, Form::Scientific);
    // Precision 0 makes 0.5, 1.5 and 2.5 ties, which must round the same way. 45 goes beyond the
    // 17 significant digits that identify a double, so the exact binary value must show: 0.1
    // continues as 0.10000000000000000555.
    for (int precision : {0, 1, 2, 6, 17, 45}) {
      EXPECT_EQ(Ours(v, Form::FixedPrecision, precision), Library(v, Form::FixedPrecision, precision));
      EXPECT_EQ(Ours(v, Form::ScientificPrecision, precision), Library(v, Form::ScientificPrecision, precision));
      EXPECT_EQ(Ours(v, Form::GeneralPrecision, precision), Library(v, Form::GeneralPrecision, precision));
    }
  }
}

TEST(FloatChars, WritesWhatTheDesktopLibraryWrites) {
  ExpectSameWriting<float>();
  ExpectSameWriting<double>();
}

TEST(FloatChars, ReportsABufferTooSmall) {
  // "1234.5" needs six characters and only three fit. The error must come with ptr at the end of
  // the buffer, as std::to_chars does.
  char buffer[3] = {};
  const auto r = compat::ToChars(buffer, buffer + sizeof buffer, 1234.5);
  EXPECT_EQ(r.ec, std::errc::value_too_large);
  EXPECT_EQ(r.ptr, buffer + sizeof buffer);
}

template <class T>
void ExpectSameReading(const std::string& text, std::chars_format format) {
  // Both results start at 42, so a reader that changes its value on a failed read while the other
  // leaves it alone is caught.
  T ours = T(42), library = T(42);
  const char* first = text.data();
  const char* last = text.data() + text.size();
  const auto a = compat::FromChars(first, last, ours, format);
  const auto b = std::from_chars(first, last, library, format);
  EXPECT_EQ(a.ec, b.ec) << '"' << text << "\" format " << int(format);
  EXPECT_EQ(a.ptr - first, b.ptr - first) << '"' << text << "\" format " << int(format);
  // NaN equals nothing, itself included, so it needs its own check; its sign is not compared.
  if (std::isnan(library)) {
    EXPECT_TRUE(std::isnan(ours)) << text;
  } else {
    // -0 == 0 holds, so only the sign bit shows a lost minus.
    EXPECT_EQ(std::signbit(ours), std::signbit(library)) << text;
    EXPECT_EQ(ours, library) << '"' << text << "\" format " << int(format);
  }
}

TEST(FloatChars, ReadsWhatTheDesktopLibraryReads) {
  // Many texts stop part-way or depend on the format: "1e3" reads as 1000 in general but as 1 in
  // fixed, stopping at the e. A leading plus or space is refused. "3.4028236e38" is too large for
  // a float yet fits a double.
  const std::vector<std::string> texts{
      "0",     "-0",      "1.5",    "250",     "0.1",     ".5",      "5.",       "1e3",      "1E-3",   "1e+3",
      "1e",    "1e+",     "1.5e",   "+1",      " 1",      "1 ",      "-",        "",         ".",      "-.5",
      "1.5x",  "12abc",   "inf",    "-inf",    "INF",     "Infinity", "infinit", "nan",      "-nan",   "nan(12)",
      "nan(",  "1e999",   "-1e999", "1e-999",  "3.4028236e38", "1e-45", "4.9e-324", "0x10",  "1,5",    "007",
      "123456789012345678901234567890", "0.000000000000000000000000000001"};
  for (const std::string& text : texts) {
    for (std::chars_format format : {std::chars_format::general, std::chars_format::fixed, std::chars_format::scientific}) {
      ExpectSameReading<float>(text, format);
      ExpectSameReading<double>(text, format);
    }
  }
}

TEST(FloatChars, ReadsBackEveryShortestWriting) {
  for (double v : Samples<double>()) {
    // NaN would fail the equality below even when read correctly.
    if (!std::isfinite(v)) continue;
    const std::string text = Ours(v, Form::Plain);
    double back = 0;
    compat::FromChars(text.data(), text.data() + text.size(), back);
    EXPECT_EQ(back, v) << text;
  }
}

}  // namespace
}  // namespace zoomix
