/*
 * Supplies the floor's sprites through a chain of choices: a loaded sprite, else one kept from an
 * earlier call, else one painted now. Painting goes through Page, which blends shapes into a
 * buffer of float colours; Keep turns the finished page into a sprite and files it under a name,
 * which is how Cached finds it next time. BakedTree alone has no painted fallback. The name is the
 * whole cache key, so the sizes given to Background, Ground and Shadow shape only the first
 * picture painted.
 */
#include "game/floor/DemoArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/PlaceholderSprites.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteAtlas.h"
#include "game/catalog/AnimalData.h"
#include "game/catalog/AnimalManager.h"

namespace zoomix::DemoArt {
namespace {

// Pixels per world unit of most painted sprites: a ground 6.6 units wide becomes 660 pixels.
constexpr float kPpu = 100.0f;
constexpr const char* kAtlas = "DemoPlaceholders";

// Clamps t, so callers may pass a ratio that runs below 0 or above 1, as the sky gradient does.
Color Mix(Color a, Color b, float t) {
  t = Mathf::Clamp01(t);
  return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}
Color Shade(Color c, float f) { return Color(c.r * f, c.g * f, c.b * f, c.a); }

// A small anti-aliased painter: ellipses and diamonds composited over a transparent page, in pixel
// units with y up from the bottom of the page.
class Page {
 public:
  // Pixels are stored top row first and start transparent; the shape methods take y upwards and
  // flip it when they write.
  Page(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w) * h, Color::clear()) {}
  int width() const { return w_; }
  int height() const { return h_; }

  // The norm is 1 on the outline, below 1 inside and above 1 outside; here it is plain length,
  // which gives an ellipse.
  void Ellipse(float cx, float cy, float rx, float ry, Color c) {
    Shape(cx, cy, rx, ry, c, [](float nx, float ny) { return std::sqrt(nx * nx + ny * ny); });
  }
  void Diamond(float cx, float cy, float rx, float ry, Color c) {
    // The sum of absolute offsets reaches 1 along four straight edges, which gives a diamond.
    Shape(cx, cy, rx, ry, c, [](float nx, float ny) { return std::fabs(nx) + std::fabs(ny); });
  }
  // A box with round corners of `radius` pixels, centred at cx, cy.
  void RoundedBox(float cx, float cy, float halfW, float halfH, float radius, Color c) {
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_; ++x) {
        // Offsets are measured from an inner box that is smaller by the radius on each side; the
        // corner circles are centred on its corners.
        const float qx = std::fabs(x + 0.5f - cx) - (halfW - radius), qy = std::fabs(y + 0.5f - cy) - (halfH - radius);
        const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        // Signed distance in pixels, negative inside. With halfW 100 and radius 20, a point 100 to
        // the right at mid-height has qx = 20, so the distance is 20 + 0 - 20 = 0, right on the
        // edge.
        const float distance = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
        const float cover = Mathf::Clamp01(0.5f - distance);
        if (cover > 0) Over(x, h_ - 1 - y, Color(c.r, c.g, c.b, c.a * cover));
      }
    }
  }
  // Paints every pixel with fn(u, v) (0..1 across and up), over what is there.
  template <class Fn>
  void Fill(Fn&& fn) {
    for (int y = 0; y < h_; ++y) {
      // Here y is the stored row, counted from the top, so v is turned round: on a page two rows
      // high, row 0 gets v = 0.75.
      for (int x = 0; x < w_; ++x) Over(x, y, fn((x + 0.5f) / w_, 1.0f - (y + 0.5f) / h_));
    }
  }

  // Copies the buffer in its stored order, top row first, as RGBA bytes with colour not multiplied
  // by alpha.
  std::shared_ptr<Texture> ToTexture() const {
    std::vector<std::uint8_t> rgba(px_.size() * 4, 0);
    for (std::size_t i = 0; i < px_.size(); ++i) {
      const Color& c = px_[i];
      rgba[i * 4 + 0] = Byte(c.r);
      rgba[i * 4 + 1] = Byte(c.g);
      rgba[i * 4 + 2] = Byte(c.b);
      rgba[i * 4 + 3] = Byte(c.a);
    }
    return Texture::FromRgba(w_, h_, rgba.data());
  }

 private:
  // Clamps before scaling, so colours out of range cannot wrap round in the byte; 0.5 becomes 128.
  static std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

  template <class Norm>
  void Shape(float cx, float cy, float rx, float ry, Color c, Norm norm) {
    // Only the shape's box is visited, with 2 pixels to spare for the soft edge, and it is cut to
    // the page so that Over never gets an index outside the buffer. A shape wholly off the page
    // gives an empty loop.
    const int x0 = std::max(0, static_cast<int>(cx - rx - 2)), x1 = std::min(w_ - 1, static_cast<int>(cx + rx + 2));
    const int y0 = std::max(0, static_cast<int>(cy - ry - 2)), y1 = std::min(h_ - 1, static_cast<int>(cy + ry + 2));
    const float rmin = std::min(rx, ry);
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const float nx = (x + 0.5f - cx) / rx, ny = (y + 0.5f - cy) / ry;
        // Exact for circles, an estimate for the rest: with radii 20 and 10, a point one pixel
        // past the long end reads as 0.5, so the edge is sharper or softer depending on direction.
        const float distance = (norm(nx, ny) - 1.0f) * rmin;  // about pixels outside the edge
        // Coverage is one half on the edge itself and goes from full to none across one pixel of
        // distance.
        const float cover = Mathf::Clamp01(0.5f - distance);
        if (cover > 0) Over(x, h_ - 1 - y, Color(c.r, c.g, c.b, c.a * cover));
      }
    }
  }
  // Straight-alpha "over".
  void Over(int x, int yDown, Color s) {
    Color& d = px_[static_cast<std::size_t>(yDown) * w_ + x];
    // Half-opaque over half-opaque gives 0.5 + 0.5 * 0.5 = 0.75. The colours below are weighted by
    // alpha and divided by this sum, so a transparent pixel underneath does not darken the edge.
    const float a = s.a + d.a * (1 - s.a);
    // Both layers are fully transparent: there is nothing to paint, and the division would be by
    // zero.
    if (a <= 0) return;
    d = Color((s.r * s.a + d.r * d.a * (1 - s.a)) / a, (s.g * s.a + d.g * d.a * (1 - s.a)) / a,
              (s.b * s.a + d.b * d.a * (1 - s.a)) / a, a);
  }

  int w_ = 0;
  int h_ = 0;
  std::vector<Color> px_;
};

// Null also before the first Keep, when the atlas does not exist yet; callers take null as the
// sign to paint.
SpritePtr Cached(const std::string& name) {
  SpriteAtlas* atlas = Sprites::GetAtlas(kAtlas);
  return atlas ? atlas->GetSprite(name) : nullptr;
}

// Makes the sprite from the page and files it for Cached. The pivot is a fraction of the page
// size, and outline points are in world units from the pivot; without an outline, DemoAnimal falls
// back to the sprite's rectangle.
SpritePtr Keep(const Page& page, const std::string& name, Vector2 pivot, float ppu,
               std::vector<std::vector<Vector2>> outline = {}) {
  auto s = std::make_shared<Sprite>();
  s->name = name;
  s->texture = page.ToTexture();
  s->rect = PixelRect{0, 0, static_cast<float>(page.width()), static_cast<float>(page.height())};
  s->pivot = pivot;
  s->pixelsPerUnit = ppu;
  s->outline = std::move(outline);
  // The atlas is made on the first painted sprite, so nothing has to set it up beforehand.
  if (!Sprites::GetAtlas(kAtlas)) Sprites::AddAtlas(SpriteAtlas::FromSprites(kAtlas, {}));
  Sprites::GetAtlas(kAtlas)->Add(s);
  return s;
}

// An ellipse path around a box centred above the pivot (world units relative to the pivot).
std::vector<Vector2> EllipsePath(float cx, float cy, float rx, float ry) {
  std::vector<Vector2> path;
  // Sixteen points, counter-clockwise from the right end (i = 4 is the top); the first is not
  // repeated to close the path.
  for (int i = 0; i < 16; ++i) {
    const float a = i * 2.0f * Mathf::PI / 16.0f;
    path.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return path;
}

Color ElementColor(DecorType type) {
  switch (type) {
    case DecorType::Fire: return Color(0.95f, 0.42f, 0.30f);
    case DecorType::Thunder: return Color(0.98f, 0.80f, 0.25f);
    case DecorType::Water: return Color(0.40f, 0.70f, 0.98f);
    case DecorType::Blade: return Color(0.62f, 0.64f, 0.72f);
  }
  // Any other type gives white, so a scarf is still drawn.
  return Color::white();
}

SpritePtr DrawAnimal(const AnimalData& data, const std::string& name) {
  // A baby's page is 80 pixels high and 92 wide, which at 100 pixels per unit stands 0.8 units
  // tall.
  const float size = 100.0f * LevelScale(data.level);  // pixels of the page's height
  const int w = static_cast<int>(std::lround(size * 1.15f)), h = static_cast<int>(std::lround(size));
  Page page(w, h);
  const Color fur = SpeciesColor(data.animalType.id);
  const Color rim = Shade(fur, 0.55f);
  const Color light = Mix(fur, Color::white(), 0.55f);
  const bool longEars = data.animalType.id % 2 == 1;
  // Centres are fractions of the page's width and height, but radii are multiples of the height
  // alone, so equal radii stay round on a page wider than it is high.
  auto at = [&](float u, float v) { return Vector2(u * w, v * h); };
  const float s = static_cast<float>(h);
  struct Part {
    float u, v, rx, ry;
  };
  // Silhouette parts, drawn first larger in the rim colour, then filled.
  std::vector<Part> parts = {
      {0.60f, 0.36f, 0.33f, 0.26f},                      // body
      {0.30f, 0.60f, 0.21f, 0.21f},                      // head
      {0.92f, 0.46f, 0.07f, 0.07f},                      // tail
      {0.42f, 0.09f, 0.08f, 0.07f}, {0.76f, 0.09f, 0.08f, 0.07f},  // feet
  };
  if (longEars) {
    parts.push_back({0.22f, 0.84f, 0.055f, 0.15f});
    parts.push_back({0.36f, 0.86f, 0.055f, 0.15f});
  } else {
    parts.push_back({0.17f, 0.77f, 0.075f, 0.075f});
    parts.push_back({0.41f, 0.79f, 0.075f, 0.075f});
  }
  const float rimPx = std::max(2.0f, s * 0.03f);
  // All rims go down before any fill. The fills then cover the rims wherever parts overlap, and
  // only the outline of the whole body stays dark; rim and fill part by part would leave lines
  // across it.
  for (const Part& p : parts) {
    const Vector2 c = at(p.u, p.v);
    page.Ellipse(c.x, c.y, p.rx * s + rimPx, p.ry * s + rimPx, rim);
  }
  for (const Part& p : parts) {
    const Vector2 c = at(p.u, p.v);
    page.Ellipse(c.x, c.y, p.rx * s, p.ry * s, fur);
  }
  const Color pink(0.98f, 0.72f, 0.74f);
  // Inner ears, belly, tail tuft, face.
  if (longEars) {
    page.Ellipse(at(0.22f, 0.84f).x, at(0.22f, 0.84f).y, 0.025f * s, 0.10f * s, pink);
    page.Ellipse(at(0.36f, 0.86f).x, at(0.36f, 0.86f).y, 0.025f * s, 0.10f * s, pink);
  } else {
    page.Ellipse(at(0.17f, 0.77f).x, at(0.17f, 0.77f).y, 0.04f * s, 0.04f * s, pink);
    page.Ellipse(at(0.41f, 0.79f).x, at(0.41f, 0.79f).y, 0.04f * s, 0.04f * s, pink);
  }
  // Order matters from here on: each detail covers what was painted before it, so the glint must
  // follow the eye.
  page.Ellipse(at(0.58f, 0.28f).x, at(0.58f, 0.28f).y, 0.19f * s, 0.13f * s, light);
  page.Ellipse(at(0.93f, 0.48f).x, at(0.93f, 0.48f).y, 0.035f * s, 0.035f * s, light);
  page.Ellipse(at(0.22f, 0.55f).x, at(0.22f, 0.55f).y, 0.09f * s, 0.07f * s, light);   // muzzle
  page.Ellipse(at(0.13f, 0.57f).x, at(0.13f, 0.57f).y, 0.03f * s, 0.025f * s, Color(0.35f, 0.22f, 0.22f));  // nose
  page.Ellipse(at(0.27f, 0.66f).x, at(0.27f, 0.66f).y, 0.035f * s, 0.04f * s, Color(0.16f, 0.13f, 0.15f));   // eye
  page.Ellipse(at(0.262f, 0.675f).x, at(0.262f, 0.675f).y, 0.012f * s, 0.012f * s, Color::white());
  page.Ellipse(at(0.36f, 0.53f).x, at(0.36f, 0.53f).y, 0.04f * s, 0.03f * s, Color(1.0f, 0.6f, 0.6f, 0.6f));  // cheek
  // Both level tests mean "at least", so an adult wears the scarf as well as the star.
  if (data.level >= static_cast<int>(AnimalLevel::Teen)) {
    const Color scarf = ElementColor(data.decorType);
    // The same ellipse, one pixel larger and darker, shows round the scarf as its border.
    page.Ellipse(at(0.44f, 0.44f).x, at(0.44f, 0.44f).y, 0.15f * s + 1, 0.06f * s + 1, Shade(scarf, 0.7f));
    page.Ellipse(at(0.44f, 0.44f).x, at(0.44f, 0.44f).y, 0.15f * s, 0.06f * s, scarf);
  }
  if (data.level >= static_cast<int>(AnimalLevel::Adult)) {
    page.Diamond(at(0.30f, 0.86f).x, at(0.30f, 0.86f).y, 0.05f * s, 0.07f * s, Color(1.0f, 0.85f, 0.3f));  // a star
  }
  const float wu = w / kPpu, hu = h / kPpu;
  // The pivot is the middle of the lower edge, where the feet are. The touch ellipse stays a
  // little inside the page: at 0.8 units tall it runs from 0.016 to 0.752.
  return Keep(page, name, {0.5f, 0.0f}, kPpu, {EllipsePath(0, hu * 0.48f, wu * 0.46f, hu * 0.46f)});
}

}  // namespace

Color SpeciesColor(int speciesId) {
  static const Color kPalette[] = {
      Color(0.93f, 0.86f, 0.80f), Color(0.72f, 0.56f, 0.45f), Color(1.00f, 0.88f, 0.45f), Color(0.90f, 0.58f, 0.35f),
      Color(0.70f, 0.72f, 0.80f), Color(0.95f, 0.70f, 0.75f), Color(0.60f, 0.78f, 0.60f), Color(0.80f, 0.65f, 0.90f),
      Color(0.55f, 0.75f, 0.90f), Color(0.85f, 0.78f, 0.55f),
  };
  const int n = static_cast<int>(sizeof(kPalette) / sizeof(kPalette[0]));
  // Wraps any id into the palette: 1 and 11 both give entry 0. Adding n before the second
  // remainder keeps ids below 1 from giving a negative index, so 0 gives entry 9.
  const int i = ((speciesId - 1) % n + n) % n;
  return kPalette[i];
}

float LevelScale(int level) {
  switch (static_cast<AnimalLevel>(level)) {
    case AnimalLevel::Baby: return 0.8f;
    case AnimalLevel::Teen: return 1.0f;
    // Adults and any unlisted level share the largest size.
    default: return 1.2f;
  }
}

SpritePtr AnimalPicture(const AnimalData& data) {
  if (AnimalManager* animals = AnimalManager::Instance()) {
    if (SpritePtr baked = animals->GetAnimalSprite(data)) return baked;
  }
  // The key holds everything the drawing depends on: species, level and element. A detail drawn
  // from another field would need that field here too, or animals would share the wrong picture.
  const std::string name = "DemoAnimal_" + std::to_string(data.animalType.id) + "_" + std::to_string(data.level) +
                           "_" + std::to_string(static_cast<int>(data.decorType));
  if (SpritePtr kept = Cached(name)) return kept;
  return DrawAnimal(data, name);
}

SpritePtr Background(const std::string& bakedName, float width, float height) {
  if (SpritePtr baked = Sprites::Get(bakedName)) return baked;
  if (SpritePtr kept = Cached("DemoSky")) return kept;
  constexpr float kBackgroundPpu = 75.0f;  // one pixel per pixel of a 540 x 960 screen
  Page page(static_cast<int>(std::lround(width * kBackgroundPpu)), static_cast<int>(std::lround(height * kBackgroundPpu)));
  const Color skyTop(0.42f, 0.70f, 0.95f), skyLow(0.83f, 0.93f, 0.98f);
  const Color farHill(0.66f, 0.84f, 0.58f), nearHill(0.54f, 0.77f, 0.47f);
  const Color grassTop(0.50f, 0.74f, 0.42f), grassLow(0.40f, 0.64f, 0.35f);
  constexpr float kHorizon = 0.625f;
  // Bands are tested from the sky downwards and the first match wins, so each test can assume that
  // the ones above it failed.
  page.Fill([&](float u, float v) {
    const float far = kHorizon + 0.02f * std::sin(u * 7.0f + 1.0f) + 0.012f * std::sin(u * 17.0f);
    const float nearTop = kHorizon - 0.045f + 0.018f * std::sin(u * 5.0f + 3.0f);
    if (v > far) {
      // Where the far hills dip below the horizon this ratio is negative; Mix clamps it to the low
      // sky colour.
      const Color sky = Mix(skyLow, skyTop, (v - kHorizon) / (1.0f - kHorizon));
      // The vertical offset is scaled by height / width, so both offsets are in picture widths and
      // the sun comes out round.
      const float du = u - 0.80f, dv = (v - 0.88f) * (height / width);
      const float sun = std::sqrt(du * du + dv * dv);
      if (sun < 0.07f) return Color(1.0f, 0.95f, 0.70f);
      // The glow fades with distance and is gone at 0.35 / 1.5, about 0.23 picture widths from the
      // sun's centre.
      return Mix(sky, Color(1.0f, 0.96f, 0.82f), Mathf::Clamp01(0.35f - sun * 1.5f));
    }
    if (v > nearTop) return farHill;
    // The strip runs from hill colour at its top to grassTop at its foot, the colour the field
    // below starts with, so no seam shows.
    if (v > nearTop - 0.04f) return Mix(nearHill, grassTop, (nearTop - v) / 0.04f);
    return Mix(grassLow, grassTop, v / (nearTop - 0.04f));
  });
  // Flowers dotted over the field, in a fixed pattern so the picture never changes.
  const Color petals[] = {Color(1, 1, 1), Color(1.0f, 0.85f, 0.35f), Color(1.0f, 0.70f, 0.80f)};
  for (int i = 0; i < 46; ++i) {
    // Golden-ratio steps spread the flowers without rows or clumps: the first three fall at 0.1,
    // 0.718 and 0.336 of the width. Heights run from 0.02 to 0.54, below the line of the near
    // hill.
    const float u = std::fmod(0.618034f * i + 0.1f, 1.0f);
    const float v = 0.02f + std::fmod(0.381966f * i * 1.37f, 0.52f);
    const float r = 1.3f + (i % 3) * 0.4f;
    page.Ellipse(u * page.width(), v * page.height(), r, r, petals[i % 3]);
  }
  return Keep(page, "DemoSky", {0.5f, 0.5f}, kBackgroundPpu);
}

SpritePtr Ground(const std::string& bakedName, float width, float height) {
  if (SpritePtr baked = Sprites::Get(bakedName)) return baked;
  if (SpritePtr kept = Cached("DemoGround")) return kept;
  // A meadow: a soft darker rim, a lighter lawn, round corners.
  const int w = static_cast<int>(std::lround(width * kPpu)), h = static_cast<int>(std::lround(height * kPpu));
  Page page(w, h);
  // The radius is 18% of the shorter side, about 83 pixels on a ground 460 high.
  const float cx = w * 0.5f, cy = h * 0.5f, r = 0.18f * std::min(w, h);
  page.RoundedBox(cx, cy, cx, cy, r, Color(0.44f, 0.68f, 0.34f));
  // Inset and radius shrink by the same 9 pixels, so the dark rim keeps its width round the
  // corners.
  page.RoundedBox(cx, cy, cx - 9, cy - 9, r - 9, Color(0.63f, 0.85f, 0.47f));
  // With its centre 6 pixels lower, this tint stops 24 pixels from the sides and bottom but 36
  // from the top, which leaves a lighter strip along the upper edge.
  page.RoundedBox(cx, cy - 6, cx - 24, cy - 30, r - 20, Color(0.58f, 0.81f, 0.43f, 0.6f));
  return Keep(page, "DemoGround", {0.5f, 0.5f}, kPpu);
}

// Null tells the caller to build a tree out of its own shapes.
SpritePtr BakedTree(const std::string& bakedName) { return Sprites::Get(bakedName); }

SpritePtr Shadow(float width) {
  if (SpritePtr baked = Sprites::Get("SHADOW")) return baked;
  const std::string name = "DemoShadow";
  if (SpritePtr kept = Cached(name)) return kept;
  // The page is 30% as high as it is wide, and at least 4 pixels: a width of 1 gives 100 by 30.
  const int w = static_cast<int>(std::lround(width * kPpu)), h = std::max(4, static_cast<int>(std::lround(width * kPpu * 0.3f)));
  Page page(w, h);
  // Four faint ellipses, each smaller than the last, add up to a soft edge: alpha is 0.10 at the
  // rim and 1 - 0.9^4, about 0.34, in the middle.
  for (int i = 0; i < 4; ++i) {
    const float k = 1.0f - i * 0.15f;
    page.Ellipse(w * 0.5f, h * 0.5f, w * 0.5f * k, h * 0.5f * k, Color(0.12f, 0.25f, 0.10f, 0.10f));
  }
  return Keep(page, name, {0.5f, 0.5f}, kPpu);
}

SpritePtr CoinIcon() {
  if (SpritePtr baked = Sprites::Get("COIN")) return baked;
  if (SpritePtr kept = Cached("DemoCoin")) return kept;
  Page page(64, 64);
  // Discs go from largest to smallest, each leaving a ring of the one below. The last ellipse is a
  // highlight at the upper left, as y runs upwards.
  page.Ellipse(32, 32, 31, 31, Color(0.80f, 0.52f, 0.10f));
  page.Ellipse(32, 32, 27, 27, Color(1.0f, 0.78f, 0.22f));
  page.Ellipse(32, 32, 18, 18, Color(0.93f, 0.66f, 0.16f));
  page.Ellipse(32, 32, 15, 15, Color(1.0f, 0.84f, 0.32f));
  page.Ellipse(24, 42, 6, 4, Color(1, 1, 1, 0.7f));
  return Keep(page, "DemoCoin", {0.5f, 0.5f}, kPpu);
}

SpritePtr DiamondIcon() {
  if (SpritePtr baked = Sprites::Get("DIAMOND_ICON")) return baked;
  if (SpritePtr kept = Cached("DemoDiamond")) return kept;
  Page page(64, 64);
  // The darker diamond shows as an edge round the next one; the pale facet is centred above the
  // middle, so the light seems to come from above.
  page.Diamond(32, 32, 28, 31, Color(0.15f, 0.50f, 0.75f));
  page.Diamond(32, 32, 24, 27, Color(0.40f, 0.85f, 0.98f));
  page.Diamond(32, 40, 14, 15, Color(0.72f, 0.95f, 1.0f));
  page.Ellipse(26, 44, 4, 3, Color(1, 1, 1, 0.8f));
  return Keep(page, "DemoDiamond", {0.5f, 0.5f}, kPpu);
}

}  // namespace zoomix::DemoArt
