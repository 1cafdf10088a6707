/*
 * Turns a tick count into ISO text for the record and strict ISO text back into ticks, with Clock
 * doing the calendar arithmetic both ways. Parse moves one position through the text with small
 * readers that advance it only on success, so the fields must be read in written order. Both
 * directions keep to the same tick range: writing clamps to it, reading refuses what falls
 * outside.
 */
#include "game/record/DateTime.h"

#include <cstdio>

#include "engine/core/Clock.h"

namespace zoomix {

namespace {

// 9999-12-31T23:59:59.9999999, the last time the text form can hold.
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999LL;

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Reads exactly `count` digits at `pos`, advancing it.
bool ReadDigits(std::string_view text, std::size_t& pos, std::size_t count, int& value) {
  // On failure pos stays where it was, but value may already hold the digits read so far.
  if (pos + count > text.size()) return false;
  value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  pos += count;
  return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

DateTime DateTime::UtcNow() { return DateTime{Clock::UtcNow(), true}; }

std::string DateTime::ToString() const {
  // Out-of-range ticks are written as the nearest limit, so they do not read back as the same
  // count.
  std::int64_t t = ticks < 0 ? 0 : (ticks > kMaxTicks ? kMaxTicks : ticks);
  CivilTime c = Clock::ToCivil(t);
  char buffer[48] = {};
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute,
                c.second);
  std::string text(buffer);
  if (c.fractionTicks != 0) {
    // Padding to seven places keeps the leading zeros: 5 ticks give ".0000005", while 5,000,000
    // give ".5" once trimmed. The fraction is not zero here, so trimming stops at a digit before
    // it reaches the point.
    std::snprintf(buffer, sizeof buffer, ".%07lld", static_cast<long long>(c.fractionTicks));
    std::string fraction(buffer);
    while (fraction.back() == '0') fraction.pop_back();
    text += fraction;
  }
  if (utc) text += 'Z';
  return text;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  std::size_t pos = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!ReadDigits(text, pos, 4, year) || !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, month) ||
      !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, day) || !Expect(text, pos, 'T') ||
      !ReadDigits(text, pos, 2, hour) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, minute) ||
      !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, second)) {
    return std::nullopt;
  }
  // The month range must be tested before DaysInMonth, which uses the month as an array index.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
      minute > 59 || second > 59) {
    return std::nullopt;
  }
  std::int64_t fraction = 0;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    std::size_t digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      // Digits past the seventh are counted but not added, so the fraction stays below one second
      // and cannot overflow.
      if (digits < 7) fraction = fraction * 10 + (text[pos] - '0');
      ++digits;
      ++pos;
    }
    if (digits == 0) return std::nullopt;
    // Scales a short fraction to ticks: ".25" is read as 25 and multiplied by ten five times,
    // giving 2,500,000.
    for (std::size_t i = digits; i < 7; ++i) fraction *= 10;
  }
  bool utc = false;
  std::int64_t offsetTicks = 0;
  if (pos < text.size() && text[pos] == 'Z') {
    utc = true;
    ++pos;
  } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    // A local time with its offset: stored as the UTC time it names.
    int sign = text[pos] == '-' ? -1 : 1;
    ++pos;
    int offHours = 0, offMinutes = 0;
    if (!ReadDigits(text, pos, 2, offHours) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, offMinutes) ||
        offHours > 14 || offMinutes > 59) {
      return std::nullopt;
    }
    offsetTicks = sign * (offHours * 3600LL + offMinutes * 60LL) * kTicksPerSecond;
    utc = true;
  }
  // Text left over after the zone makes the whole value invalid.
  if (pos != text.size()) return std::nullopt;
  // Subtracting the offset gives UTC: 12:00 at +02:00 becomes 10:00. This can push a valid date
  // past either limit, hence the range check afterwards.
  std::int64_t t = Clock::FromCivil(year, month, day, hour, minute, second, fraction) - offsetTicks;
  if (t < 0 || t > kMaxTicks) return std::nullopt;
  return DateTime{t, utc};
}

}  // namespace zoomix
