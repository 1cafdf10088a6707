// NumberText: number-to-text conversions in the forms the game's texts use, always with "." as the
// decimal point and "," between thousands, whatever the process locale (built on std::to_chars).
//   FormatFixed(0.125, 2)    "0.13"      fixed decimals ("F2"), halves rounded away from zero
//   FormatGrouped(1234.5, 2) "1,234.50"  the same with thousands separators ("N2")
//   FormatPadded(5, 2)       "05"        an integer with at least that many digits ("{0:00}")
//   FormatShortest(1.5f)     "1.5"       the shortest text that reads back as the same value,
//                                        scientific ("1E+07") only for very large or small values
// Not-a-number is written "NaN", infinities "Infinity" and "-Infinity".
#pragma once
#include <cstdint>
#include <string>

namespace zoomix {

class NumberText {
 public:
  // `decimals` is clamped to 0..20. A result that rounds to zero is written without a minus sign.
  static std::string FormatFixed(double value, int decimals);
  static std::string FormatGrouped(double value, int decimals);
  static std::string FormatPadded(std::int64_t value, int minDigits);
  static std::string FormatShortest(float value);
  static std::string FormatShortest(double value);
};

}  // namespace zoomix
