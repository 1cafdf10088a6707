// to_chars and from_chars for float and double, for the browser toolchain whose C++ library lacks
// them (WebCompat.h forwards std::to_chars and std::from_chars here there).
//
// Shortest forms find the fewest significant digits that read back to the same value by asking
// printf for one more digit at a time; printf and strtod of the browser's C library are exact and
// always use ".", so the text matches what the desktop library writes. Forms with a precision are
// printf's own, as the standard defines them.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/web/compat/FloatChars.h"

namespace zoomix::compat {

using namespace std;

namespace {

template <class T>
T ReadBack(const char* text) {
  if constexpr (is_same_v<T, float>) {
    return strtof(text, nullptr);
  } else {
    return strtod(text, nullptr);
  }
}

// The shortest significant digits of a finite, nonzero |value| and its decimal exponent:
// value = 0.d1d2d3... x 10^(exponent + 1), i.e. d1.d2d3... x 10^exponent.
template <class T>
void ShortestDigits(T value, string& digits, int& exponent) {
  constexpr int kMaxPrecision = is_same_v<T, float> ? 9 : 17;
  char text[64] = {};
  for (int precision = 0; precision < kMaxPrecision; ++precision) {
    snprintf(text, sizeof text, "%.*e", precision, static_cast<double>(value));
    if (ReadBack<T>(text) == value) break;
  }
  const char* e = strchr(text, 'e');
  digits.clear();
  for (const char* c = text; c < e; ++c) {
    if (*c >= '0' && *c <= '9') digits += *c;
  }
  exponent = atoi(e + 1);
}

string NonFinite(double value) {
  if (isnan(value)) return signbit(value) ? "-nan" : "nan";
  return value < 0 ? "-inf" : "inf";
}

string Scientific(bool negative, const string& digits, int exponent) {
  string out = negative ? "-" : "";
  out += digits[0];
  if (digits.size() > 1) {
    out += '.';
    out.append(digits, 1, string::npos);
  }
  out += exponent < 0 ? "e-" : "e+";
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude < 10) out += '0';
  out += to_string(magnitude);
  return out;
}

// `value` is only read when its shortest digits end before the decimal point: the standard then
// writes the exact integer (1e21f is 1000000020040877342720), not the digits padded with zeros.
string Fixed(double value, bool negative, const string& digits, int exponent) {
  string out = negative ? "-" : "";
  const int count = static_cast<int>(digits.size());
  if (exponent + 1 > count) {
    char text[400] = {};
    snprintf(text, sizeof text, "%.0f", fabs(value));
    return out + text;
  }
  if (exponent < 0) {
    out += "0.";
    out.append(static_cast<size_t>(-exponent - 1), '0');
    out += digits;
  } else if (exponent + 1 == count) {
    out += digits;
  } else {
    out.append(digits, 0, static_cast<size_t>(exponent + 1));
    out += '.';
    out.append(digits, static_cast<size_t>(exponent + 1), string::npos);
  }
  return out;
}

template <class T>
string Shortest(T value, chars_format format) {
  if (!isfinite(value)) return NonFinite(static_cast<double>(value));
  const bool negative = signbit(value);
  if (value == 0) {
    if (format == chars_format::scientific) return negative ? "-0e+00" : "0e+00";
    return negative ? "-0" : "0";
  }
  string digits;
  int exponent = 0;
  ShortestDigits(fabs(value), digits, exponent);
  if (format == chars_format::scientific) return Scientific(negative, digits, exponent);
  const double exact = static_cast<double>(value);
  if (format == chars_format::fixed) return Fixed(exact, negative, digits, exponent);
  if (format == chars_format::general) {
    // printf's %g rule with its default precision of 6 deciding the notation, written with the
    // shortest digits.
    if (exponent < -4 || exponent >= 6) return Scientific(negative, digits, exponent);
    return Fixed(exact, negative, digits, exponent);
  }
  // No format asked: whichever of fixed and scientific is shorter, fixed on a tie.
  string fixed = Fixed(exact, negative, digits, exponent);
  string scientific = Scientific(negative, digits, exponent);
  return scientific.size() < fixed.size() ? scientific : fixed;
}

to_chars_result Put(char* first, char* last, const string& text) {
  if (static_cast<size_t>(last - first) < text.size()) return {last, errc::value_too_large};
  memcpy(first, text.data(), text.size());
  return {first + text.size(), errc()};
}

to_chars_result Printf(char* first, char* last, double value, chars_format format, int precision) {
  if (!isfinite(value)) return Put(first, last, NonFinite(value));
  const char* pattern = format == chars_format::fixed        ? "%.*f"
                        : format == chars_format::scientific ? "%.*e"
                                                             : "%.*g";
  const int needed = snprintf(nullptr, 0, pattern, precision, value);
  if (needed < 0) return {last, errc::value_too_large};
  string text(static_cast<size_t>(needed) + 1, '\0');
  snprintf(text.data(), text.size(), pattern, precision, value);
  text.resize(static_cast<size_t>(needed));
  return Put(first, last, text);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool StartsWithNoCase(const char* p, const char* last, const char* word) {
  for (; *word; ++word, ++p) {
    if (p == last || (*p | 0x20) != *word) return false;
  }
  return true;
}

// The end of the number at `p` in the form from_chars accepts (no leading "+", no blanks), or
// null when there is none.
const char* ScanNumber(const char* p, const char* last, chars_format format) {
  if (p < last && *p == '-') ++p;
  if (StartsWithNoCase(p, last, "infinity")) return p + 8;
  if (StartsWithNoCase(p, last, "inf")) return p + 3;
  if (StartsWithNoCase(p, last, "nan")) {
    p += 3;
    if (p < last && *p == '(') {
      const char* q = p + 1;
      while (q < last && (IsDigit(*q) || *q == '_' || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z'))) ++q;
      if (q < last && *q == ')') return q + 1;
    }
    return p;
  }
  bool anyDigit = false;
  while (p < last && IsDigit(*p)) { ++p; anyDigit = true; }
  if (p < last && *p == '.') {
    ++p;
    while (p < last && IsDigit(*p)) { ++p; anyDigit = true; }
  }
  if (!anyDigit) return nullptr;
  const bool allowExponent = format != chars_format::fixed;
  const bool needExponent = format == chars_format::scientific;
  if (allowExponent && p < last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q < last && (*q == '+' || *q == '-')) ++q;
    if (q < last && IsDigit(*q)) {
      while (q < last && IsDigit(*q)) ++q;
      return q;
    }
  }
  return needExponent ? nullptr : p;
}

template <class T>
from_chars_result Read(const char* first, const char* last, T& value, chars_format format) {
  if (format == chars_format::hex) return {first, errc::invalid_argument};
  const char* end = ScanNumber(first, last, format);
  if (!end) return {first, errc::invalid_argument};
  const string text(first, end);
  errno = 0;
  const T read = ReadBack<T>(text.c_str());
  if (errno == ERANGE && (read == 0 || isinf(read))) return {end, errc::result_out_of_range};
  value = read;
  return {end, errc()};
}

}  // namespace

to_chars_result ToChars(char* first, char* last, float value) {
  return Put(first, last, Shortest(value, chars_format{}));
}
to_chars_result ToChars(char* first, char* last, double value) {
  return Put(first, last, Shortest(value, chars_format{}));
}
to_chars_result ToChars(char* first, char* last, float value, chars_format format) {
  return Put(first, last, Shortest(value, format));
}
to_chars_result ToChars(char* first, char* last, double value, chars_format format) {
  return Put(first, last, Shortest(value, format));
}
to_chars_result ToChars(char* first, char* last, float value, chars_format format, int precision) {
  return Printf(first, last, static_cast<double>(value), format, precision);
}
to_chars_result ToChars(char* first, char* last, double value, chars_format format, int precision) {
  return Printf(first, last, value, format, precision);
}

from_chars_result FromChars(const char* first, const char* last, float& value, chars_format format) {
  return Read(first, last, value, format);
}
from_chars_result FromChars(const char* first, const char* last, double& value, chars_format format) {
  return Read(first, last, value, format);
}

}  // namespace zoomix::compat
