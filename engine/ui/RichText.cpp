/*
 * Turns a label's marked-up text into a list of styled runs in one left-to-right pass. The parser
 * keeps a stack of open tags and the start of the plain text not yet written out. Each tag it
 * accepts first writes out that text in the style from before the tag, then moves the start past
 * the tag. A rejected tag moves nothing, so its characters simply remain part of the pending text.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <optional>

namespace zoomix {
namespace {

enum class TagKind { Size, Color };

struct OpenTag {
  TagKind kind = TagKind::Size;
  int size = 0;
  Color color{};
};

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The whole value must be a decimal number from 1 to 1000, so "12px" fails because parsing stops
// before the end. Zero has to be refused, as a run size of 0 already means the label's own size.
std::optional<int> ParseSize(std::string_view v) {
  int n = 0;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  if (ec != std::errc{} || end != v.data() + v.size() || n <= 0 || n > 1000) return std::nullopt;
  return n;
}

std::optional<Color> ParseColor(std::string_view v) {
  // Quotes are dropped only as a pair, and the length check below counts what is left: '#' plus 6
  // or 8 digits.
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 9)) return std::nullopt;
  std::uint32_t n = 0;
  const auto [end, ec] = std::from_chars(v.data() + 1, v.data() + v.size(), n, 16);
  if (ec != std::errc{} || end != v.data() + v.size()) return std::nullopt;
  if (v.size() == 7) return Color::FromRgb(n);
  // With eight digits the lowest byte is alpha: #FF000080 gives n >> 8 = 0xFF0000 and alpha 0x80 /
  // 255, about 0.5.
  Color c = Color::FromRgb(n >> 8);
  c.a = static_cast<float>(n & 0xFF) / 255.0f;
  return c;
}

// The style in force: the innermost open tag of each kind.
void CurrentStyle(const std::vector<OpenTag>& stack, RichTextRun& run) {
  run.size = 0;
  run.hasColor = false;
  run.color = Color{};
  // The stack runs from outermost to innermost, so later tags overwrite earlier ones of their
  // kind.
  for (const OpenTag& t : stack) {
    if (t.kind == TagKind::Size) {
      run.size = t.size;
    } else {
      run.hasColor = true;
      run.color = t.color;
    }
  }
}

void Append(std::vector<RichTextRun>& runs, const std::vector<OpenTag>& stack, std::string_view text) {
  if (text.empty()) return;
  RichTextRun style;
  CurrentStyle(stack, style);
  if (!runs.empty()) {
    RichTextRun& last = runs.back();
    // Without a colour tag both sides hold the default Color{}, so comparing the colours can't
    // split two uncoloured runs.
    if (last.size == style.size && last.hasColor == style.hasColor && last.color == style.color) {
      last.text.append(text);
      return;
    }
  }
  style.text.assign(text);
  runs.push_back(std::move(style));
}

// Applies one tag body (between '<' and '>'); false when it is not a tag we understand here.
bool ApplyTag(std::string_view body, std::vector<OpenTag>& stack) {
  if (!body.empty() && body[0] == '/') {
    const std::string_view name = body.substr(1);
    TagKind kind{};
    if (EqualsNoCase(name, "size")) {
      kind = TagKind::Size;
    } else if (EqualsNoCase(name, "color")) {
      kind = TagKind::Color;
    } else {
      return false;
    }
    // Closes the innermost open tag of that kind.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
      if (it->kind == kind) {
        // A reverse iterator's base() lies one element further on, hence the std::next to hit the
        // matched tag itself. Tags above it stay open: in <size=20><color=#FF0000></size> only the
        // size ends and the colour goes on.
        stack.erase(std::next(it).base());
        return true;
      }
    }
    return false;
  }
  const std::size_t eq = body.find('=');
  if (eq == std::string_view::npos) return false;
  const std::string_view name = body.substr(0, eq);
  const std::string_view value = body.substr(eq + 1);
  if (EqualsNoCase(name, "size")) {
    const auto size = ParseSize(value);
    if (!size) return false;
    stack.push_back({TagKind::Size, *size, {}});
    return true;
  }
  if (EqualsNoCase(name, "color")) {
    const auto color = ParseColor(value);
    if (!color) return false;
    stack.push_back({TagKind::Color, 0, *color});
    return true;
  }
  return false;
}

}  // namespace

std::vector<RichTextRun> ParseRichText(std::string_view text, bool richText) {
  std::vector<RichTextRun> runs;
  std::vector<OpenTag> stack;
  if (!richText) {
    Append(runs, stack, text);
    return runs;
  }
  std::size_t plainStart = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    const std::size_t close = text.find('>', i + 1);
    if (close == std::string_view::npos) break;
    // A '<' inside the candidate tag means this '<' is plain text; try again from the inner one.
    const std::size_t inner = text.find('<', i + 1);
    if (inner != std::string_view::npos && inner < close) {
      i = inner;
      continue;
    }
    const std::string_view body = text.substr(i + 1, close - i - 1);
    // ApplyTag changes the stack, but the text ahead of the tag belongs to the old style, so a
    // copy is kept until the tag is known to be accepted.
    std::vector<OpenTag> before = stack;
    if (ApplyTag(body, stack)) {
      Append(runs, before, text.substr(plainStart, i - plainStart));
      plainStart = close + 1;
    }
    i = close + 1;
  }
  // Writes the tail, including a '<' that has no '>' after it. When the text ends in a tag,
  // plainStart equals the size and Append drops the empty piece.
  Append(runs, stack, text.substr(plainStart));
  return runs;
}

}  // namespace zoomix
