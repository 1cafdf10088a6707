/*
 * Upper-cases the first character of a UTF-8 text by decoding it to a code point, mapping that and
 * encoding the result in front of the remaining bytes. For "é" the bytes C3 A9 decode to 0xE9, map
 * to 0xC9 and encode as C3 89.
 */
#include "game/localize/TextCase.h"

#include <cstdint>

namespace zoomix {

namespace {

// Decodes the first UTF-8 sequence; false for a malformed one (left untouched then).
bool DecodeFirst(const std::string& s, char32_t& cp, std::size_t& length) {
  // Reads the first byte unchecked, so the text must not be empty; UpperFirst tests that first.
  const auto b0 = static_cast<unsigned char>(s[0]);
  if (b0 < 0x80) {
    cp = b0;
    length = 1;
    return true;
  }
  int extra = 0;
  if ((b0 & 0xE0) == 0xC0) {
    cp = b0 & 0x1F;
    extra = 1;
  } else if ((b0 & 0xF0) == 0xE0) {
    cp = b0 & 0x0F;
    extra = 2;
  } else if ((b0 & 0xF8) == 0xF0) {
    cp = b0 & 0x07;
    extra = 3;
  } else {
    return false;
  }
  // A sequence cut off at the end of the text is rejected before its missing bytes are read.
  if (s.size() < static_cast<std::size_t>(extra) + 1) return false;
  for (int i = 1; i <= extra; ++i) {
    const auto b = static_cast<unsigned char>(s[static_cast<std::size_t>(i)]);
    // Each following byte must have the form 10xxxxxx and adds its low six bits.
    if ((b & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (b & 0x3F);
  }
  length = static_cast<std::size_t>(extra) + 1;
  return true;
}

std::string Encode(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

char32_t ToUpper(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  // 0xF7 is the division sign, which has no case although it lies among the letters.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // Latin-1 letters
  // The capital of ÿ lies outside Latin-1, so the fixed distance does not apply.
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x17F) {
    // Latin Extended-A comes in upper/lower pairs; the pairing flips between 0x139 and 0x148 and
    // from 0x179 on, and a few letters have no pair.
    const bool oddLower = (c < 0x138) || (c >= 0x14A && c < 0x178);
    if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x178 || c == 0x17F) return c;
    // Where odd values are lower case, 0x101 becomes 0x100; in the flipped ranges 0x13A becomes
    // 0x139.
    if (oddLower) return (c % 2 == 1) ? c - 1 : c;
    return (c % 2 == 0) ? c - 1 : c;
  }
  if (c >= 0x1EA0 && c <= 0x1EF9) return (c % 2 == 1) ? c - 1 : c;  // Vietnamese letters
  // 0x3C2 is the final sigma; subtracting 0x20 would give an unassigned code point.
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;      // Greek
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;                    // Cyrillic
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  return c;
}

}  // namespace

std::string UpperFirst(const std::string& text) {
  if (text.empty()) return text;
  char32_t cp = 0;
  std::size_t length = 0;
  if (!DecodeFirst(text, cp, length)) return text;
  const char32_t upper = ToUpper(cp);
  if (upper == cp) return text;
  // Here length counts the bytes of the original first character, so the rest is copied from the
  // next character on.
  return Encode(upper) + text.substr(length);
}

}  // namespace zoomix
