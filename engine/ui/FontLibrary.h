// FontLibrary: TrueType fonts by family name, found through fontconfig and opened with SDL_ttf at a
// pixel size. A family that fontconfig cannot match to a file that really has it falls back to
// "DejaVu Sans"; fonts stay open for the run (a handful of family, size and weight triples).
// Works without a display: SDL_ttf needs no video subsystem.
#pragma once
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace zoomix {

class FontLibrary {
 public:
  static constexpr const char* kDefaultFamily = "Noto Sans";
  static constexpr const char* kFallbackFamily = "DejaVu Sans";

  // The font of `family` at `pixelSize` (clamped to 1..512), bold or regular; nullptr only when no
  // font at all can be opened (fonts missing from the machine; logged once).
  static TTF_Font* Get(const std::string& family, int pixelSize, bool bold);
  // The same face and size as `font` (one of Get's) drawing its glyphs' outline of `outline`
  // pixels: a font of its own, as switching a font's outline on and off throws away its cache of
  // rendered glyphs (every outlined label would render each glyph afresh, every time). `font`
  // itself when outline <= 0 or it is not one of this library's fonts.
  static TTF_Font* WithOutline(TTF_Font* font, int outline);
  // The file fontconfig picks for a family (the fallback's when the family is unknown); empty when
  // there is none.
  static std::string FindFile(const std::string& family, bool bold);
  // Closes every font (tests, shutdown).
  static void Clear();
};

}  // namespace zoomix
