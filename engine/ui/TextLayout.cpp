#include "engine/ui/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/ui/FontLibrary.h"

namespace zoomix {
namespace {

enum class PieceKind { Word, Space, Newline };

struct Piece {
  int run = 0;
  std::string_view text;
  PieceKind kind = PieceKind::Word;
  bool breakBefore = false;  // a line may break right before this word piece (CJK, which has no spaces)
};

struct RunFont {
  TTF_Font* font = nullptr;
  Color color{};
};

float Measure(TTF_Font* font, std::string_view text) {
  if (!font || text.empty()) return 0.0f;
  int w = 0;
  int h = 0;
  const std::string s(text);
  if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0.0f;
  return static_cast<float>(w);
}

std::size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;  // a stray continuation byte: step over it alone
}

char32_t DecodeAt(std::string_view t, std::size_t i, std::size_t& length) {
  const auto lead = static_cast<unsigned char>(t[i]);
  length = std::min(Utf8Length(lead), t.size() - i);
  if (length == 1) return lead;
  char32_t c = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(t[i + k]) & 0x3F);
  return c;
}

// Chinese and Japanese run without spaces: a line may break between any two of their characters.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x2FFFF);
}

// Closing punctuation, small kana and the long-vowel mark never start a line.
bool NeverStartsLine(char32_t c) {
  static constexpr std::u32string_view kChars =
      U"、。，．・：；？！゛゜ー」』）〕］｝〉》】〙〗〟’”ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々〻…"
      U",.!?:;)]}%";
  return kChars.find(c) != std::u32string_view::npos;
}

// Opening brackets and quotes never end a line.
bool NeverEndsLine(char32_t c) {
  static constexpr std::u32string_view kChars = U"「『（〔［｛〈《【〘〖〝‘“([{";
  return kChars.find(c) != std::u32string_view::npos;
}

// Appends a stretch of non-space text, cut where a line may break inside it.
void SplitWord(int run, std::string_view word, std::vector<Piece>& out) {
  std::size_t start = 0;
  std::size_t i = 0;
  char32_t previous = 0;
  while (i < word.size()) {
    std::size_t length = 1;
    const char32_t c = DecodeAt(word, i, length);
    if (i > 0 && (IsCjk(previous) || IsCjk(c)) && !NeverEndsLine(previous) && !NeverStartsLine(c)) {
      out.push_back({run, word.substr(start, i - start), PieceKind::Word, start > 0});
      start = i;
    }
    previous = c;
    i += length;
  }
  // A word that goes on in the next run (a rich tag inside it) stays whole across the tag.
  out.push_back({run, word.substr(start), PieceKind::Word, start > 0});
}

void Split(const std::vector<RichTextRun>& runs, std::vector<Piece>& out) {
  for (int r = 0; r < static_cast<int>(runs.size()); ++r) {
    const std::string_view t = runs[r].text;
    std::size_t i = 0;
    while (i < t.size()) {
      const char c = t[i];
      if (c == '\r') {  // Windows line ends count as "\n" alone
        ++i;
        continue;
      }
      if (c == '\n') {
        out.push_back({r, t.substr(i, 1), PieceKind::Newline});
        ++i;
        continue;
      }
      const bool space = c == ' ' || c == '\t';
      std::size_t j = i + 1;
      while (j < t.size() && t[j] != '\n' && ((t[j] == ' ' || t[j] == '\t') == space)) ++j;
      if (space) {
        out.push_back({r, t.substr(i, j - i), PieceKind::Space});
      } else {
        SplitWord(r, t.substr(i, j - i), out);
      }
      i = j;
    }
  }
}

class LineBuilder {
 public:
  LineBuilder(const std::vector<RunFont>& fonts, TTF_Font* baseFont, float lineSpacing, float maxWidth)
      : fonts_(fonts), baseFont_(baseFont), lineSpacing_(lineSpacing), maxWidth_(maxWidth) {}

  float x() const { return x_; }
  bool hasContent() const { return hasWord_; }

  void Add(int run, std::string_view text, float width) {
    if (!current_.segments.empty() && lastRun_ == run) {
      current_.segments.back().text.append(text);
    } else {
      TextSegment s;
      s.text.assign(text);
      s.font = fonts_[run].font;
      s.color = fonts_[run].color;
      current_.segments.push_back(std::move(s));
      lastRun_ = run;
    }
    x_ += width;
  }
  void MarkWord() { hasWord_ = true; }

  void Finish(TextBlock& block) {
    // Trailing spaces do not count towards the line's width (nor its alignment).
    while (!current_.segments.empty()) {
      std::string& t = current_.segments.back().text;
      while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
      if (!t.empty()) break;
      current_.segments.pop_back();
    }
    float x = 0.0f;
    float ascent = 0.0f;
    float skip = 0.0f;
    for (TextSegment& s : current_.segments) {
      s.x = x;
      s.width = Measure(s.font, s.text);  // measured whole, so kerning inside the run counts
      s.ascent = s.font ? static_cast<float>(TTF_FontAscent(s.font)) : 0.0f;
      x += s.width;
      ascent = std::max(ascent, s.ascent);
      if (s.font) skip = std::max(skip, static_cast<float>(TTF_FontLineSkip(s.font)));
    }
    if (current_.segments.empty() && baseFont_) {
      ascent = static_cast<float>(TTF_FontAscent(baseFont_));
      skip = static_cast<float>(TTF_FontLineSkip(baseFont_));
    }
    current_.width = x;
    current_.baseline = ascent;
    current_.height = std::round(skip * lineSpacing_);
    current_.top = block.height;
    block.height += current_.height;
    block.width = std::max(block.width, current_.width);
    block.lines.push_back(std::move(current_));
    current_ = TextLine{};
    x_ = 0.0f;
    lastRun_ = -1;
    hasWord_ = false;
  }

  // A word wider than the line: as many characters per line as fit (at least one).
  void AddBroken(TextBlock& block, int run, std::string_view word) {
    std::size_t i = 0;
    while (i < word.size()) {
      const std::size_t n = std::min(Utf8Length(static_cast<unsigned char>(word[i])), word.size() - i);
      const std::string_view ch = word.substr(i, n);
      const float w = Measure(fonts_[run].font, ch);
      if (x_ + w > maxWidth_ && hasWord_) Finish(block);
      Add(run, ch, w);
      hasWord_ = true;
      i += n;
    }
  }

 private:
  const std::vector<RunFont>& fonts_;
  TTF_Font* baseFont_ = nullptr;
  float lineSpacing_ = 1.0f;
  float maxWidth_ = 0.0f;
  TextLine current_{};
  float x_ = 0.0f;
  int lastRun_ = -1;
  bool hasWord_ = false;
};

}  // namespace

int FontPixelSize(float size, float pixelScale) {
  return std::max(1, static_cast<int>(std::lround(size * pixelScale)));
}

TextBlock LayoutText(const std::vector<RichTextRun>& runs, const TextStyle& style, float pixelScale, float sizeScale,
                     float maxWidth) {
  TextBlock block;
  TTF_Font* baseFont = FontLibrary::Get(style.family, FontPixelSize(style.fontSize * sizeScale, pixelScale), style.bold);
  if (!baseFont) {
    block.fontsMissing = true;
    return block;
  }
  std::vector<RunFont> fonts(runs.size());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const float size = (runs[i].size > 0 ? static_cast<float>(runs[i].size) : style.fontSize) * sizeScale;
    fonts[i].font = FontLibrary::Get(style.family, FontPixelSize(size, pixelScale), style.bold);
    // Run colours keep their own alpha; the label's alpha is applied when drawing.
    fonts[i].color = runs[i].hasColor ? runs[i].color : Color{style.color.r, style.color.g, style.color.b, 1.0f};
  }
  std::vector<Piece> pieces;
  Split(runs, pieces);

  const bool wrap = maxWidth > 0.0f;
  LineBuilder line(fonts, baseFont, style.lineSpacing, maxWidth);
  std::size_t i = 0;
  while (i < pieces.size()) {
    const Piece& p = pieces[i];
    if (p.kind == PieceKind::Newline) {
      line.Finish(block);
      ++i;
      continue;
    }
    if (p.kind == PieceKind::Space) {
      // Spaces at the start of a wrapped line are dropped; explicit ones after "\n" are kept.
      line.Add(p.run, p.text, Measure(fonts[p.run].font, p.text));
      ++i;
      continue;
    }
    // A word may span runs ("12<size=20>K</size>"): measure the group as a whole.
    std::size_t j = i;
    float width = 0.0f;
    while (j < pieces.size() && pieces[j].kind == PieceKind::Word && (j == i || !pieces[j].breakBefore)) {
      width += Measure(fonts[pieces[j].run].font, pieces[j].text);
      ++j;
    }
    if (wrap && line.hasContent() && line.x() + width > maxWidth) line.Finish(block);
    if (wrap && width > maxWidth) {
      block.brokenWord = true;
      for (std::size_t k = i; k < j; ++k) line.AddBroken(block, pieces[k].run, pieces[k].text);
    } else {
      for (std::size_t k = i; k < j; ++k) line.Add(pieces[k].run, pieces[k].text, Measure(fonts[pieces[k].run].font, pieces[k].text));
      line.MarkWord();
    }
    i = j;
  }
  line.Finish(block);
  for (TextLine& l : block.lines) l.left = std::round((block.width - l.width) * style.alignX);
  return block;
}

}  // namespace zoomix
