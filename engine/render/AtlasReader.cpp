/*
 * Parses an atlas description in one forward pass: Read walks the top-level object, ReadSprites
 * and ReadSprite the nested ones, and SkipValue checks and drops values under keys that are not
 * wanted. They all share one Cursor, which moves on as tokens are accepted and is never wound
 * back, so a false from a reader ends the whole read with nullopt. Once the text is used up, Read
 * sorts the sprites by name and refuses repeated names.
 */
#include "engine/render/AtlasReader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <system_error>

namespace zoomix::atlas_reader {
namespace {

// SkipValue recurses once per level of nesting, so this bounds the stack that a deeply nested text
// can use.
constexpr int kDeepest = 256;  // nesting past this gives up rather than recursing on

// A cursor over the text; every Read* and Skip* returns false to give up.
struct Cursor {
  std::string_view text;
  std::size_t at = 0;

  bool End() const { return at >= text.size(); }
  // The '\0' given at the end equals no character the readers look for, so they can test the next
  // one without asking End first.
  char Peek() const { return End() ? '\0' : text[at]; }
  void SkipSpace() {
    while (!End()) {
      const char c = text[at];
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
      ++at;
    }
  }
  // On a mismatch only white space has been passed and the character stays, so a caller may try
  // '}' first and then read a key from the same place.
  bool Take(char c) {
    SkipSpace();
    if (Peek() != c) return false;
    ++at;
    return true;
  }
};

// A string of plain ASCII with no escapes: all the baker writes.
bool ReadString(Cursor& c, std::string_view& out) {
  if (!c.Take('"')) return false;
  const std::size_t start = c.at;
  while (!c.End()) {
    const auto b = static_cast<unsigned char>(c.text[c.at]);
    if (b == '"') {
      // The view points into the source text, not a copy; names and the image path are copied into
      // std::string before they are kept.
      out = c.text.substr(start, c.at - start);
      ++c.at;
      return true;
    }
    if (b == '\\' || b < 0x20 || b >= 0x80) return false;
    ++c.at;
  }
  return false;
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// A JSON number, read as the full parser reads it: an integer token as a 64-bit integer (a double
// when it does not fit), any other as a double; then to float.
bool ReadNumber(Cursor& c, float& out) {
  c.SkipSpace();
  const std::size_t start = c.at;
  bool integer = true;
  if (c.Peek() == '-') ++c.at;
  // A leading zero ends the whole part, as JSON demands: "012" reads as 0 and leaves "12", which
  // fails when the caller looks for a comma or a closing bracket.
  if (c.Peek() == '0') {
    ++c.at;
  } else if (IsDigit(c.Peek())) {
    while (IsDigit(c.Peek())) ++c.at;
  } else {
    return false;
  }
  if (c.Peek() == '.') {
    integer = false;
    ++c.at;
    if (!IsDigit(c.Peek())) return false;
    while (IsDigit(c.Peek())) ++c.at;
  }
  if (c.Peek() == 'e' || c.Peek() == 'E') {
    integer = false;
    ++c.at;
    if (c.Peek() == '+' || c.Peek() == '-') ++c.at;
    if (!IsDigit(c.Peek())) return false;
    while (IsDigit(c.Peek())) ++c.at;
  }
  const char* first = c.text.data() + start;
  const char* last = c.text.data() + c.at;
  if (integer) {
    // Negative tokens go through the signed type and the rest through the unsigned one, which
    // reaches 18446744073709551615. A token too large for its type falls through to the double
    // below. "-0" becomes integer 0 and so loses its sign, while "-0.0" goes by way of double and
    // keeps it.
    if (*first == '-') {
      std::int64_t v = 0;
      const auto r = std::from_chars(first, last, v);
      if (r.ec == std::errc() && r.ptr == last) {
        out = static_cast<float>(v);
        return true;
      }
    } else {
      std::uint64_t v = 0;
      const auto r = std::from_chars(first, last, v);
      if (r.ec == std::errc() && r.ptr == last) {
        out = static_cast<float>(v);
        return true;
      }
    }
  }
  double d = 0;
  const auto r = std::from_chars(first, last, d);
  if (r.ec != std::errc() || r.ptr != last) return false;  // overflow and underflow are left to the full parser
  out = static_cast<float>(d);
  return true;
}

// Declared ahead of its body; it checks the syntax of what it drops, so a malformed value under an
// unused key still fails the read.
bool SkipValue(Cursor& c, int depth);

bool SkipLiteral(Cursor& c, std::string_view word) {
  if (c.text.substr(c.at, word.size()) != word) return false;
  c.at += word.size();
  return true;
}

bool SkipValue(Cursor& c, int depth) {
  if (depth > kDeepest) return false;
  c.SkipSpace();
  switch (c.Peek()) {
    case '"': {
      std::string_view s;
      return ReadString(c, s);
    }
    case '{': {
      ++c.at;
      if (c.Take('}')) return true;
      // After a comma another key must follow, so a trailing comma as in {"a":1,} fails at
      // ReadString. The other loops here refuse it in the same way.
      do {
        std::string_view key;
        if (!ReadString(c, key) || !c.Take(':') || !SkipValue(c, depth + 1)) return false;
      } while (c.Take(','));
      return c.Take('}');
    }
    case '[': {
      ++c.at;
      if (c.Take(']')) return true;
      do {
        if (!SkipValue(c, depth + 1)) return false;
      } while (c.Take(','));
      return c.Take(']');
    }
    case 't': return SkipLiteral(c, "true");
    case 'f': return SkipLiteral(c, "false");
    case 'n': return SkipLiteral(c, "null");
    default: {
      float ignored = 0;
      return ReadNumber(c, ignored);
    }
  }
}

// [n1, n2, ...] with exactly `count` numbers.
bool ReadNumbers(Cursor& c, std::size_t count, float* out) {
  if (!c.Take('[')) return false;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0 && !c.Take(',')) return false;
    if (!ReadNumber(c, out[i])) return false;
  }
  // Further numbers are refused here: for count 2, "[1,2,3]" stops at the second comma. Too few
  // fail at the missing comma inside the loop.
  return c.Take(']');
}

// [[[x, y], ...], ...]: a list of paths of points.
bool ReadOutline(Cursor& c, std::vector<std::vector<Vector2>>& out) {
  if (!c.Take('[')) return false;
  if (c.Take(']')) return true;
  do {
    // The reference holds while the points are read, because out itself grows only at the start of
    // the next round.
    std::vector<Vector2>& path = out.emplace_back();
    if (!c.Take('[')) return false;
    if (!c.Take(']')) {
      do {
        float xy[2] = {0, 0};
        if (!ReadNumbers(c, 2, xy)) return false;
        path.emplace_back(xy[0], xy[1]);
      } while (c.Take(','));
      if (!c.Take(']')) return false;
    }
  } while (c.Take(','));
  return c.Take(']');
}

bool ReadSprite(Cursor& c, SpriteText& s) {
  if (!c.Take('{')) return false;
  if (c.Take('}')) return true;
  do {
    std::string_view key;
    if (!ReadString(c, key) || !c.Take(':')) return false;
    if (key == "rect") {
      // The flag is tested before reading, so a second "rect" fails without overwriting the first.
      // It is set only after all four numbers were read, so it also tells a missing rect from one
      // of zeros.
      if (s.hasRect || !ReadNumbers(c, 4, s.rect)) return false;
      s.hasRect = true;
    } else if (key == "pivot") {
      if (s.hasPivot || !ReadNumbers(c, 2, s.pivot)) return false;
      s.hasPivot = true;
    } else if (key == "outline") {
      if (s.hasOutline || !ReadOutline(c, s.outline)) return false;
      s.hasOutline = true;
    } else if (!SkipValue(c, 2)) {
      return false;
    }
  } while (c.Take(','));
  return c.Take('}');
}

bool ReadSprites(Cursor& c, std::vector<SpriteText>& sprites) {
  if (!c.Take('{')) return false;
  if (c.Take('}')) return true;
  do {
    std::string_view name;
    if (!ReadString(c, name) || !c.Take(':')) return false;
    SpriteText& s = sprites.emplace_back();
    s.name = std::string(name);
    if (!ReadSprite(c, s)) return false;
  } while (c.Take(','));
  return c.Take('}');
}

}  // namespace

std::optional<AtlasText> Read(std::string_view text) {
  // The cursor and the half-filled atlas are local, so giving up at any point leaves nothing
  // behind for the caller.
  Cursor c{text, 0};
  AtlasText atlas;
  if (!c.Take('{')) return std::nullopt;
  if (!c.Take('}')) {
    do {
      std::string_view key;
      if (!ReadString(c, key) || !c.Take(':')) return std::nullopt;
      if (key == "image") {
        std::string_view image;
        if (atlas.hasImage || !ReadString(c, image)) return std::nullopt;
        atlas.image = std::string(image);
        atlas.hasImage = true;
      } else if (key == "pixelsPerUnit") {
        if (atlas.hasPixelsPerUnit || !ReadNumber(c, atlas.pixelsPerUnit)) return std::nullopt;
        atlas.hasPixelsPerUnit = true;
      } else if (key == "sprites") {
        if (atlas.hasSprites || !ReadSprites(c, atlas.sprites)) return std::nullopt;
        atlas.hasSprites = true;
      } else if (!SkipValue(c, 1)) {
        return std::nullopt;
      }
    } while (c.Take(','));
    if (!c.Take('}')) return std::nullopt;
  }
  c.SkipSpace();
  // Anything but white space after the closing brace makes the text invalid, even though the
  // object itself was read.
  if (!c.End()) return std::nullopt;
  // The full parser keeps a document's keys in order; a name seen twice is left to it.
  std::sort(atlas.sprites.begin(), atlas.sprites.end(),
            [](const SpriteText& a, const SpriteText& b) { return a.name < b.name; });
  // Sorting has put equal names side by side, so comparing neighbours finds every repeat.
  const auto twice = std::adjacent_find(atlas.sprites.begin(), atlas.sprites.end(),
                                        [](const SpriteText& a, const SpriteText& b) { return a.name == b.name; });
  if (twice != atlas.sprites.end()) return std::nullopt;
  return atlas;
}

}  // namespace zoomix::atlas_reader
