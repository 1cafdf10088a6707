#include "game/state/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace zoomix {

namespace {

constexpr int kMaxDecimals = 20;
// Extra digits asked of to_chars beyond the ones kept: far more than any float or double needs for
// the first of them to decide the rounding exactly.
constexpr int kGuardDigits = 40;

std::string NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

// The whole part of magnitude * 10^decimals rounded half away from zero, worked out exactly on the
// double's binary mantissa and exponent: false when that part does not fit 64 bits (or the value is
// not a positive finite double), for the general path below. Exact, so both give the same digits;
// this one costs a few multiplications where to_chars at 60 digits of precision costs thousands of
// instructions, and the gold counters format every frame.
bool ScaledWholePart(double magnitude, int decimals, std::uint64_t& whole) {
  using U128 = unsigned __int128;
  if (!(magnitude > 0.0) || !std::isfinite(magnitude)) return false;
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);  // magnitude = fraction * 2^exponent
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));  // exact, below 2^53
  const int shift = 53 - exponent;  // magnitude = mantissa / 2^shift
  U128 power = 1;
  for (int i = 0; i < decimals; ++i) power *= 10;
  const U128 scaled = mantissa * power;  // below 2^53 * 10^20 < 2^120
  U128 result = 0;
  if (shift <= 0) {
    if (shift < -10) return false;  // at least 2^63 already
    result = scaled << -shift;
  } else if (shift <= 120) {
    const U128 remainder = scaled & ((U128(1) << shift) - 1);
    result = (scaled >> shift) + (remainder >= (U128(1) << (shift - 1)) ? 1 : 0);
  }  // else below 2^-1 after scaling: rounds to 0
  if (result > std::numeric_limits<std::uint64_t>::max()) return false;
  whole = static_cast<std::uint64_t>(result);
  return true;
}

// The digits of |value| with `decimals` decimals, rounded half away from zero.
std::string FixedDigits(double magnitude, int decimals) {
  std::uint64_t whole = 0;
  if (magnitude == 0.0 || ScaledWholePart(magnitude, decimals, whole)) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, whole).ptr;
    const auto count = static_cast<std::size_t>(end - digits);
    const auto wanted = static_cast<std::size_t>(decimals) + 1;  // at least "0" before the point
    // Leading zeros up to "0.00..", then the whole part, the point and the decimals.
    char padded[48];
    const std::size_t zeros = count < wanted ? wanted - count : 0;
    std::fill(padded, padded + zeros, '0');
    std::copy(digits, end, padded + zeros);
    const std::size_t length = zeros + count;
    const std::size_t point = length - static_cast<std::size_t>(decimals);
    std::string text(padded, point);
    if (decimals > 0) {
      text += '.';
      text.append(padded + point, static_cast<std::size_t>(decimals));
    }
    return text;
  }
  char buffer[400] = {};  // up to 309 integer digits, a point, 60 decimals
  auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed,
                              decimals + kGuardDigits);
  std::string text(buffer, result.ptr);
  std::size_t point = text.find('.');
  std::size_t keep = point + (decimals > 0 ? decimals + 1 : 0);
  bool roundUp = text[point + decimals + 1] >= '5';
  text.resize(keep);
  if (roundUp) {
    int i = static_cast<int>(text.size()) - 1;
    for (; i >= 0; --i) {
      if (text[i] == '.') continue;
      if (text[i] == '9') {
        text[i] = '0';
      } else {
        ++text[i];
        break;
      }
    }
    if (i < 0) text.insert(text.begin(), '1');
  }
  return text;
}

bool AllZeros(const std::string& digits) {
  return std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0' || c == '.'; });
}

std::string Signed(double value, std::string digits) {
  if (value < 0 && !AllZeros(digits)) digits.insert(digits.begin(), '-');
  return digits;
}

std::string GroupThousands(const std::string& digits) {
  std::size_t point = digits.find('.');
  std::string whole = digits.substr(0, point);
  std::string rest = point == std::string::npos ? "" : digits.substr(point);
  std::string grouped;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
    grouped += whole[i];
  }
  return grouped + rest;
}

// General form of the shortest round-trip digits: fixed unless the exponent reaches the type's
// precision (or the digit count, when longer) or falls below -4.
template <class T>
std::string Shortest(T value, int precision) {
  if (!std::isfinite(value)) return NonFinite(static_cast<double>(value));
  if (value == 0) return "0";
  char buffer[64] = {};
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  std::string sci(buffer, result.ptr);
  bool negative = sci[0] == '-';
  if (negative) sci.erase(0, 1);
  std::size_t e = sci.find('e');
  int exponent = std::atoi(sci.c_str() + e + 1);
  std::string digits;
  for (std::size_t i = 0; i < e; ++i) {
    if (sci[i] != '.') digits += sci[i];
  }
  int count = static_cast<int>(digits.size());
  std::string out;
  if (exponent >= std::max(count, precision) || exponent < -4) {
    out = digits.substr(0, 1);
    if (count > 1) {
      out += '.';
      out.append(digits, 1);
    }
    int absExp = exponent < 0 ? -exponent : exponent;
    out += exponent < 0 ? "E-" : "E+";
    if (absExp < 10) out += '0';
    out += std::to_string(absExp);
  } else if (exponent < 0) {
    // Strings here are built by appending: GCC 12 warns falsely (-Wrestrict) on "literal" +
    // std::string temporaries at -O2.
    out = "0.";
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += digits;
  } else if (exponent + 1 >= count) {
    out = digits + std::string(static_cast<std::size_t>(exponent + 1 - count), '0');
  } else {
    out = digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
  }
  return negative ? "-" + out : out;
}

}  // namespace

std::string NumberText::FormatFixed(double value, int decimals) {
  if (!std::isfinite(value)) return NonFinite(value);
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  return Signed(value, FixedDigits(std::fabs(value), decimals));
}

std::string NumberText::FormatGrouped(double value, int decimals) {
  if (!std::isfinite(value)) return NonFinite(value);
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  return Signed(value, GroupThousands(FixedDigits(std::fabs(value), decimals)));
}

std::string NumberText::FormatPadded(std::int64_t value, int minDigits) {
  // Through the unsigned magnitude, so the lowest int64 has no overflow.
  std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, minDigits - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

std::string NumberText::FormatShortest(float value) { return Shortest(value, 7); }

std::string NumberText::FormatShortest(double value) { return Shortest(value, 15); }

}  // namespace zoomix
