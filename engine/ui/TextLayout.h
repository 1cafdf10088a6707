// TextLayout: turns styled runs into lines of pixels: picks each run's font, measures with SDL_ttf,
// breaks lines at "\n" and, when a width is given, between words and between Chinese or Japanese
// characters (never before closing punctuation or after an opening bracket; a word longer than the
// width is broken between characters), and aligns each line. All sizes here are output pixels.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RichText.h"

typedef struct _TTF_Font TTF_Font;

namespace zoomix {

struct TextStyle {
  std::string family;       // empty: the default family
  float fontSize = 32.0f;   // UI units
  bool bold = false;
  Color color = Color::white();
  float lineSpacing = 1.0f; // multiplies the font's line height
  float alignX = 0.0f;      // 0 left, 0.5 centre, 1 right: where shorter lines sit in the block
};

struct TextSegment {
  std::string text;
  TTF_Font* font = nullptr;
  Color color{};
  float x = 0.0f;        // from the line's left edge
  float width = 0.0f;
  float ascent = 0.0f;   // the font's ascent, to place it on the line's baseline
};

struct TextLine {
  std::vector<TextSegment> segments;
  float width = 0.0f;
  float top = 0.0f;      // from the block's top
  float height = 0.0f;
  float baseline = 0.0f; // from the line's top
  float left = 0.0f;     // from the block's left edge (alignment)
};

struct TextBlock {
  std::vector<TextLine> lines;
  float width = 0.0f;
  float height = 0.0f;
  bool fontsMissing = false;
  bool brokenWord = false;  // a word wider than the width was broken between its letters
};

// pixelScale = output pixels per UI unit; sizeScale multiplies every font size (best fit);
// maxWidth <= 0 disables wrapping.
TextBlock LayoutText(const std::vector<RichTextRun>& runs, const TextStyle& style, float pixelScale, float sizeScale,
                     float maxWidth);

// Pixel size of a font for a size in UI units.
int FontPixelSize(float size, float pixelScale);

}  // namespace zoomix
