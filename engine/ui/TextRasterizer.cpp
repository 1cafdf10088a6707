/*
 * Paints a laid-out block into a fresh transparent surface, sized to hold its outline and shadow.
 * RasterizeText works out the margins and runs DrawPass for the shadow, the outline and the
 * letters in turn; each pass renders segments with SDL_ttf and blends them in through Composite.
 */
#include "engine/ui/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/ui/FontLibrary.h"

namespace zoomix {
namespace {

// Clamps before rounding so values outside 0 to 1 cannot wrap round: 1.2 gives 255.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

// "Over" with straight alpha: src (an ARGB surface from SDL_ttf) onto dst (RGBA32) at (x, y).
void Composite(SDL_Surface* dst, SDL_Surface* src, int x, int y, float alphaScale) {
  // RGBA32 puts the bytes in memory as r, g, b, a on either byte order, which the indexing below
  // depends on.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
  if (!s) return;
  for (int row = 0; row < s->h; ++row) {
    const int dy = y + row;
    if (dy < 0 || dy >= dst->h) continue;
    const auto* sp = static_cast<const std::uint8_t*>(s->pixels) + row * s->pitch;
    auto* dp = static_cast<std::uint8_t*>(dst->pixels) + dy * dst->pitch;
    for (int col = 0; col < s->w; ++col) {
      const int dx = x + col;
      if (dx < 0 || dx >= dst->w) continue;
      const std::uint8_t* a = sp + col * 4;
      std::uint8_t* b = dp + dx * 4;
      const float sa = (a[3] / 255.0f) * alphaScale;
      // Skipping clear pixels also keeps oa above zero for the division below.
      if (sa <= 0.0f) continue;
      const float da = b[3] / 255.0f;
      // Half-opaque over half-opaque gives 0.5 + 0.5 * 0.5 = 0.75; dividing by that keeps the
      // colour unmultiplied.
      const float oa = sa + da * (1.0f - sa);
      for (int c = 0; c < 3; ++c) {
        const float v = (a[c] / 255.0f * sa + b[c] / 255.0f * da * (1.0f - sa)) / oa;
        b[c] = ToByte(v);
      }
      b[3] = ToByte(oa);
    }
  }
  SDL_FreeSurface(s);
}

// Glyphs are rendered opaque and the colour's alpha is applied in Composite. An override colour
// replaces the colours of all runs.
void DrawPass(SDL_Surface* dst, const TextBlock& block, float ox, float oy, const Color* overrideColor,
              int outline) {
  for (const TextLine& line : block.lines) {
    for (const TextSegment& seg : line.segments) {
      if (!seg.font || seg.text.empty()) continue;
      const Color c = overrideColor ? *overrideColor : seg.color;
      const SDL_Color sc{ToByte(c.r), ToByte(c.g), ToByte(c.b), 255};
      TTF_Font* font = seg.font;
      if (outline > 0) {
        font = FontLibrary::WithOutline(seg.font, outline);
        // Not one of the library's fonts: outline it for this one render.
        if (font == seg.font) TTF_SetFontOutline(font, outline);
      }
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, seg.text.c_str(), sc);
      // Undone before the null check, so a failed render cannot leave the shared font outlined for
      // later measuring.
      if (outline > 0 && font == seg.font) TTF_SetFontOutline(font, 0);
      if (!glyphs) continue;
      // An outlined glyph surface grows by the outline on each side, so it moves back by that much
      // to stay centred on the letters.
      const float x = ox + line.left + seg.x - static_cast<float>(outline);
      // Smaller fonts drop to the common baseline: baseline 30 with ascent 20 starts 10 pixels
      // lower.
      const float y = oy + line.top + (line.baseline - seg.ascent) - static_cast<float>(outline);
      Composite(dst, glyphs, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), c.a);
      SDL_FreeSurface(glyphs);
    }
  }
}

}  // namespace

RasterizedText RasterizeText(const TextBlock& block, const TextEffects& effects) {
  RasterizedText out;
  if (block.width <= 0.0f || block.height <= 0.0f) return out;
  const int pad = effects.outline ? std::max(0, effects.outlinePixels) : 0;
  const float sx = effects.shadow ? effects.shadowPixels.x : 0.0f;
  const float sy = effects.shadow ? -effects.shadowPixels.y : 0.0f;  // surface rows run down
  // Only a shadow falling left or up needs room before the block: outline 3 and shadow x of -4 put
  // the block at 7 and its shadow at 3.
  const float left = static_cast<float>(pad) + std::max(0.0f, -sx);
  const float top = static_cast<float>(pad) + std::max(0.0f, -sy);
  const int w = static_cast<int>(std::ceil(block.width + 2 * pad + std::abs(sx))) + 1;
  const int h = static_cast<int>(std::ceil(block.height + 2 * pad + std::abs(sy))) + 1;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return out;
  // Composite reads the destination's alpha, so the surface must start fully transparent.
  SDL_memset(surface->pixels, 0, static_cast<std::size_t>(surface->pitch) * surface->h);
  // Later passes cover earlier ones. Outlining the whole block before filling it keeps one
  // segment's outline off its neighbour's letters.
  if (effects.shadow) DrawPass(surface, block, left + sx, top + sy, &effects.shadowColor, 0);
  if (pad > 0) DrawPass(surface, block, left, top, &effects.outlineColor, pad);
  DrawPass(surface, block, left, top, nullptr, 0);
  out.surface = surface;
  out.originX = left;
  out.originY = top;
  return out;
}

}  // namespace zoomix
