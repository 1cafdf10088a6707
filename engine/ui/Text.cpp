/*
 * Turns a label's text and look into a picture and draws it aligned in its box. Setters store
 * values and mark the label changed; the work waits for Draw, which calls Rebuild and then places
 * the quad. Rebuild makes a string key, takes a live match from a cache shared between labels, or
 * else lays out, rasterizes and stores a new picture. Labels own pictures while the cache only
 * watches them, so a picture goes when its last owner lets go. PreferredSize and MeasureLine
 * measure separately and leave the rendered state alone.
 */
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <unordered_map>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiDrawContext.h"

namespace zoomix {

// One rendered picture of a text, shared by every label that renders to the same key.
struct CachedTextPicture {
  // Stays null when rasterizing gave no surface; Draw then has nothing to show, but the sizes and
  // line count still hold.
  std::shared_ptr<Texture> texture;
  std::shared_ptr<Texture> grey;  // made on first greyed draw
  float originX = 0.0f;           // the block's top-left inside the texture, pixels
  float originY = 0.0f;
  float blockWidth = 0.0f;        // pixels
  float blockHeight = 0.0f;
  int lines = 0;
  bool brokenWord = false;
};

namespace {

struct PictureCache {
  std::unordered_map<std::string, std::weak_ptr<CachedTextPicture>> entries;
  std::size_t pruneAt = 64;
};

PictureCache& Cache() {
  static PictureCache cache;
  return cache;
}

// Sweeps dead entries only once the map reaches pruneAt, then sets the next limit at twice the
// survivors: 40 left gives 80, 10 left gives the floor of 64. This keeps most insertions free of a
// full scan.
void PruneCache() {
  PictureCache& c = Cache();
  if (c.entries.size() < c.pruneAt) return;
  std::erase_if(c.entries, [](const auto& e) { return e.second.expired(); });
  c.pruneAt = std::max<std::size_t>(64, c.entries.size() * 2);
}

// Rounds each channel to a byte step, so black at alpha 0.5 becomes "0,0,0,128,|" and colours that
// round alike give the same key.
void AppendColor(std::string& key, Color c) {
  for (float v : {c.r, c.g, c.b, c.a}) {
    key += std::to_string(std::lround(v * 255));
    key += ',';
  }
  key += '|';
}

}  // namespace

// Expired entries can linger until the next prune, so they are skipped here rather than counted by
// map size.
std::size_t Text::cachedPictureCount() {
  std::size_t n = 0;
  for (const auto& e : Cache().entries) n += e.second.expired() ? 0 : 1;
  return n;
}

// The two flags are separate because Rebuild and PreferredSize each clear their own, at different
// times.
void Text::Invalidate() {
  dirty_ = true;
  preferredValid_ = false;
  MarkChanged();
}

void Text::OnColorChanged(Color previous) {
  const Color c = color();
  if (c.r != previous.r || c.g != previous.g || c.b != previous.b) dirty_ = true;  // size unchanged
}

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Invalidate();
}
void Text::SetFont(std::string family) {
  if (family == family_) return;
  family_ = std::move(family);
  Invalidate();
}
void Text::SetFontSize(float size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  Invalidate();
}
void Text::SetBold(bool on) {
  if (on == bold_) return;
  bold_ = on;
  Invalidate();
}
void Text::SetAlignment(TextAnchor a) {
  if (a == alignment_) return;
  alignment_ = a;
  Invalidate();
}
void Text::SetWrap(bool on) {
  if (on == wrap_) return;
  wrap_ = on;
  Invalidate();
}
void Text::SetSupportRichText(bool on) {
  if (on == richText_) return;
  richText_ = on;
  Invalidate();
}
void Text::SetLineSpacing(float s) {
  if (s == lineSpacing_) return;
  lineSpacing_ = s;
  Invalidate();
}
// Keeps 1 <= minSize_ <= maxSize_, which the search in Rebuild relies on: limits of 20 and 12
// become 20 and 20.
void Text::SetBestFit(bool on, float minSize, float maxSize) {
  bestFit_ = on;
  minSize_ = std::max(1.0f, minSize);
  maxSize_ = std::max(minSize_, maxSize);
  Invalidate();
}
void Text::SetOutline(bool on, Color color, float distance) {
  effects_.outline = on;
  effects_.outlineColor = color;
  outlineUnits_ = {distance, distance};
  Invalidate();
}
void Text::SetShadow(bool on, Color color, Vector2 offset) {
  effects_.shadow = on;
  effects_.shadowColor = color;
  shadowUnits_ = offset;
  Invalidate();
}

// Carries only the horizontal part of the alignment, which shifts lines within the block; Draw
// applies the vertical part to the whole block.
TextStyle Text::Style() const {
  TextStyle s;
  s.family = family_;
  s.fontSize = fontSize_;
  s.bold = bold_;
  s.color = color();
  s.lineSpacing = lineSpacing_;
  s.alignX = AnchorFraction(alignment_).x;
  return s;
}

float Text::CanvasScale() {
  Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  return canvas ? canvas->scaleFactor() : 1.0f;
}

// Measures at the set font size, ignoring best fit. Pixel sizes are rounded up before going back
// to units, so 150.3 pixels at scale 2 give 75.5 units. The box width invalidates the stored
// result only when wrapping.
Vector2 Text::PreferredSize() {
  const float scale = CanvasScale();
  const float width = rectTransform()->size().x;
  if (preferredValid_ && scale == preferredScale_ && (!wrap_ || width == preferredWidth_)) return preferred_;
  const std::vector<RichTextRun> runs = ParseRichText(text_, richText_);
  const TextBlock unwrapped = LayoutText(runs, Style(), scale, 1.0f, 0.0f);
  const TextBlock wrapped = wrap_ ? LayoutText(runs, Style(), scale, 1.0f, width * scale) : unwrapped;
  preferred_ = {std::ceil(unwrapped.width) / scale, std::ceil(wrapped.height) / scale};
  preferredValid_ = true;
  preferredScale_ = scale;
  preferredWidth_ = width;
  return preferred_;
}

// Takes the text literally, without parsing rich tags, and gives 0 for empty text, a missing font
// or a failed measurement.
float Text::MeasureLine(const std::string& plain) {
  const float scale = CanvasScale();
  TTF_Font* font = FontLibrary::Get(family_, FontPixelSize(fontSize_, scale), bold_);
  if (!font || plain.empty()) return 0.0f;
  int w = 0;
  int h = 0;
  if (TTF_SizeUTF8(font, plain.c_str(), &w, &h) != 0) return 0.0f;
  return static_cast<float>(w) / scale;
}

void Text::Rebuild(float canvasScale) {
  const Vector2 box = rectTransform()->size();
  // The box matters only where it shapes the picture: the width for wrapping, both for best fit.
  const Vector2 shaping{(wrap_ || bestFit_) ? box.x : 0.0f, bestFit_ ? box.y : 0.0f};
  if (!dirty_ && canvasScale == renderedScale_ && shaping == renderedBox_) return;
  dirty_ = false;
  renderedScale_ = canvasScale;
  renderedBox_ = shaping;
  runs_ = ParseRichText(text_, richText_);

  const TextStyle style = Style();
  // Zero tells LayoutText not to wrap.
  const float maxWidth = wrap_ ? box.x * canvasScale : 0.0f;
  float sizeScale = 1.0f;
  TextBlock block;
  bool laidOut = false;
  if (bestFit_ && fontSize_ > 0.0f) {
    // The largest whole size that fits, by bisection (a few layouts, and few font sizes opened);
    // the smallest allowed size when none fits.
    auto fits = [&](float size) {
      // Half a pixel of slack absorbs rounding. With wrapping on, the width needs no test of its
      // own, since a word too wide for the box shows up as brokenWord.
      const TextBlock b = LayoutText(runs_, style, canvasScale, size / fontSize_, maxWidth);
      // A size that breaks a word between its letters does not fit while a smaller one keeps it whole.
      return b.height <= box.y * canvasScale + 0.5f && (wrap_ || b.width <= box.x * canvasScale + 0.5f) &&
             !b.brokenWord;
    };
    float lo = std::ceil(minSize_);
    float hi = std::max(lo, std::floor(maxSize_));
    // The top size is tried first because the loop below only tests sizes under hi.
    if (fits(hi)) {
      lo = hi;
    } else {
      // Here hi is known not to fit, and lo either fits or is the untested minimum. With 10 to 40
      // and 23 the largest that fits, the tries after 40 are 25, 17, 21, 23 and 24, leaving lo at
      // 23.
      while (hi - lo > 1.0f) {
        const float mid = std::floor((lo + hi) * 0.5f);
        if (fits(mid)) {
          lo = mid;
        } else {
          hi = mid;
        }
      }
    }
    // A factor rather than a size, so <size> runs shrink or grow in step: 24 chosen for a 32 unit
    // font gives 0.75.
    sizeScale = lo / fontSize_;
  }
  renderedSize_ = fontSize_ * sizeScale;

  // Effects are set in UI units and follow the canvas: an outline of 2 units at scale 1.5 is 3
  // pixels. They must be converted before the key is built, which includes them.
  effects_.outlinePixels = static_cast<int>(std::lround(outlineUnits_.x * canvasScale));
  effects_.shadowPixels = shadowUnits_ * canvasScale;

  // Everything that shapes the picture (alpha is not: it is a tint when drawing).
  std::string key;
  key.reserve(text_.size() + 128);
  auto field = [&key](const std::string& v) {
    key += v;
    key += '|';
  };
  // The box height is left out of the key because it acts only through the best fit factor. Any
  // new setting that changes the pixels must be added here, or labels that look different would
  // share one picture.
  field(family_);
  field(std::to_string(FontPixelSize(renderedSize_, canvasScale)));
  field(bold_ ? "b" : "r");
  field(std::to_string(std::lround(maxWidth)));
  field(std::to_string(style.alignX));
  field(std::to_string(lineSpacing_));
  field(richText_ ? "R" : "P");
  // Sizes of <size> runs scale with best fit: the exact factor is part of the look.
  field(std::to_string(sizeScale));
  field(std::to_string(canvasScale));
  // Alpha is fixed at 1 so labels that differ only in fade share a picture; outline and shadow
  // keep theirs below because it is baked into the pixels.
  AppendColor(key, {style.color.r, style.color.g, style.color.b, 1.0f});
  if (effects_.outline) {
    field("outline");
    field(std::to_string(effects_.outlinePixels));
    AppendColor(key, effects_.outlineColor);
  }
  if (effects_.shadow) {
    field("shadow");
    field(std::to_string(effects_.shadowPixels.x));
    field(std::to_string(effects_.shadowPixels.y));
    AppendColor(key, effects_.shadowColor);
  }
  key += text_;

  PictureCache& cache = Cache();
  if (auto it = cache.entries.find(key); it != cache.entries.end()) {
    // lock() takes ownership, so the picture cannot vanish between the check and its use. An
    // expired entry falls through and is replaced further down.
    if (auto shared = it->second.lock()) {
      picture_ = std::move(shared);
      renderedLines_ = picture_->lines;
      return;
    }
  }
  if (!laidOut) block = LayoutText(runs_, style, canvasScale, sizeScale, maxWidth);
  auto picture = std::make_shared<CachedTextPicture>();
  picture->blockWidth = block.width;
  picture->blockHeight = block.height;
  picture->lines = static_cast<int>(block.lines.size());
  picture->brokenWord = block.brokenWord;
  RasterizedText raster = RasterizeText(block, effects_);
  if (raster.surface) {
    picture->texture = Texture::FromSurface(raster.surface);
    picture->originX = raster.originX;
    picture->originY = raster.originY;
    // The rasterizer hands over the surface, so it is released here once the texture has been
    // made.
    SDL_FreeSurface(raster.surface);
  }
  renderedLines_ = picture->lines;
  PruneCache();
  // Only a weak reference is stored; picture_ takes the owning one next.
  cache.entries[key] = picture;
  picture_ = std::move(picture);
}

// Gives zero before the first render, which also avoids dividing by a zero scale.
Vector2 Text::renderedBlockSize() const {
  if (!picture_ || renderedScale_ <= 0.0f) return {};
  return {picture_->blockWidth / renderedScale_, picture_->blockHeight / renderedScale_};
}

bool Text::renderedBrokenWord() const { return picture_ && picture_->brokenWord; }

void Text::Draw(UiDrawContext& context) {
  if (text_.empty()) return;
  Rebuild(context.canvasScale);
  if (!picture_ || !picture_->texture) return;
  const float scale = context.canvasScale > 0 ? context.canvasScale : 1.0f;
  const Rect r = rectTransform()->rect();
  const Vector2 align = AnchorFraction(alignment_);
  const float bw = picture_->blockWidth / scale;
  const float bh = picture_->blockHeight / scale;
  // UI y runs up, so the top is yMax and the spare height is taken downwards: a 40 unit block
  // centred in a 100 unit box starts 30 below the top. A block larger than the box makes the spare
  // room negative and spills over by the same fractions.
  const float blockLeft = r.x + (r.width - bw) * align.x;
  const float blockTop = r.yMax() - (r.height - bh) * (1.0f - align.y);
  const Texture* texture = picture_->texture.get();
  if (context.grey) {
    // Kept in the shared picture, so one conversion serves all labels using it. If it fails, the
    // coloured texture is drawn.
    if (!picture_->grey) picture_->grey = picture_->texture->Greyscale();
    if (picture_->grey) texture = picture_->grey.get();
  }
  const float tw = static_cast<float>(texture->width()) / scale;
  const float th = static_cast<float>(texture->height()) / scale;
  // The texture also holds room for outline and shadow; stepping back by the origin keeps the text
  // itself aligned, not its effects.
  const float left = blockLeft - picture_->originX / scale;
  const float top = blockTop + picture_->originY / scale;
  const Color tint = stateTint();
  // The label's own red, green and blue are already in the pixels, so only its alpha is multiplied
  // in.
  const Color drawColor{tint.r, tint.g, tint.b, color().a * tint.a * context.alpha};
  DrawQuadInRect(context, texture, {}, {left, top - th, tw, th}, transform(), drawColor, true);
}

}  // namespace zoomix
