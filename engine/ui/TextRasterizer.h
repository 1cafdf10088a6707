// TextRasterizer: draws a laid-out text block into a new RGBA surface with SDL_ttf, with an optional
// drop shadow and outline around the glyphs. Compositing is done here with straight alpha so glyph
// edges keep their colour (SDL's blit would darken them on a transparent surface).
#pragma once
#include "engine/core/Math.h"
#include "engine/ui/TextLayout.h"

struct SDL_Surface;

namespace zoomix {

struct TextEffects {
  bool outline = false;
  Color outlineColor = Color::black();
  int outlinePixels = 0;
  bool shadow = false;
  Color shadowColor{0, 0, 0, 0.5f};
  Vector2 shadowPixels{2.0f, -2.0f};  // x right, y up, as UI offsets are
};

struct RasterizedText {
  SDL_Surface* surface = nullptr;  // caller frees (SDL_FreeSurface); null for an empty block
  // Where the block's top-left corner lies in the surface (room for outline and shadow).
  float originX = 0.0f;
  float originY = 0.0f;
};

RasterizedText RasterizeText(const TextBlock& block, const TextEffects& effects);

}  // namespace zoomix
