// PlaceholderSprites: signed-distance rasterising of simple shapes into textures.
#include "engine/render/PlaceholderSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/SpriteAtlas.h"

namespace zoomix::PlaceholderSprites {

namespace {

using DistanceFn = std::function<float(float x, float y)>;  // pixels from the centre; < 0 inside

// Clamping comes before the scaling, so a colour part above 1 becomes 255 instead of wrapping
// round; 0.5 gives 127.5, which rounds to 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Samples the distance function at each pixel centre and turns it into colour and alpha, then
// registers the finished sprite. The function and the outline points share one frame: pixels from
// the picture's centre, y up.
SpritePtr Make(const std::string& name, int w, int h, Color fill, Vector2 pivot, const DistanceFn& distance,
               std::vector<Vector2> outlinePixels) {
  w = std::max(w, 2);
  h = std::max(h, 2);
  const Color rim(fill.r * 0.55f, fill.g * 0.55f, fill.b * 0.55f, fill.a);
  const float rimWidth = std::max(2.0f, std::min(w, h) * 0.06f);
  // Widening to size_t before multiplying keeps the byte count out of int arithmetic.
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Row 0 is the top of the picture, so y is flipped: with h = 100, row 0 samples cy = 49.5
      // and row 99 samples -49.5.
      const float cx = x + 0.5f - w * 0.5f, cy = h * 0.5f - (y + 0.5f);
      const float d = distance(cx, cy);
      // The edge fades over one pixel: d = -0.5 is fully covered, d = 0 half covered, d = 0.5
      // empty.
      const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      const float inner = std::clamp(0.5f - (d + rimWidth), 0.0f, 1.0f);  // 1 well inside the rim
      const Color c(rim.r + (fill.r - rim.r) * inner, rim.g + (fill.g - rim.g) * inner,
                    rim.b + (fill.b - rim.b) * inner, fill.a * coverage);
      std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = Byte(c.r);
      p[1] = Byte(c.g);
      p[2] = Byte(c.b);
      p[3] = Byte(c.a);
    }
  }
  auto s = std::make_shared<Sprite>();
  s->name = name;
  s->texture = Texture::FromRgba(w, h, px.data());
  s->rect = PixelRect{0, 0, float(w), float(h)};
  s->pivot = pivot;
  s->pixelsPerUnit = kPixelsPerUnit;
  // Outline points are given from the picture's centre in pixels; move them to the pivot in units.
  std::vector<Vector2> path;
  path.reserve(outlinePixels.size());
  for (Vector2 p : outlinePixels) {
    // In a 100 x 100 picture with pivot (0.5, 0), the centre point (0, 0) becomes (0, 0.5): half a
    // unit above the pivot.
    path.emplace_back((p.x + w * 0.5f - pivot.x * w) / kPixelsPerUnit, (p.y + h * 0.5f - pivot.y * h) / kPixelsPerUnit);
  }
  s->outline.push_back(std::move(path));
  // The atlas is made by whichever shape comes first; later ones join it.
  if (!Sprites::GetAtlas("Placeholders")) Sprites::AddAtlas(SpriteAtlas::FromSprites("Placeholders", {}));
  Sprites::GetAtlas("Placeholders")->Add(s);
  return s;
}

// Points run counter-clockwise from angle 0, and the first is not repeated at the end. With 24
// segments they are 15 degrees apart.
std::vector<Vector2> EllipsePath(float rx, float ry, int segments) {
  std::vector<Vector2> out;
  for (int i = 0; i < segments; ++i) {
    const float a = 2.0f * Mathf::PI * i / segments;
    out.emplace_back(rx * std::cos(a), ry * std::sin(a));
  }
  return out;
}

}  // namespace

SpritePtr Circle(const std::string& name, float diameter, Color fill, Vector2 pivot) {
  return Ellipse(name, diameter, diameter, fill, pivot);
}

SpritePtr Ellipse(const std::string& name, float width, float height, Color fill, Vector2 pivot) {
  const int w = static_cast<int>(std::lround(width * kPixelsPerUnit));
  const int h = static_cast<int>(std::lround(height * kPixelsPerUnit));
  // The radii stop one pixel short of the border, which leaves room for the soft edge. A 1.2 x 1.0
  // ellipse is 120 x 100 pixels with radii 59 and 49.
  const float rx = std::max(1.0f, w * 0.5f - 1.0f), ry = std::max(1.0f, h * 0.5f - 1.0f);
  // Distance approximated by scaling the unit-circle distance with the gradient length.
  DistanceFn d = [rx, ry](float x, float y) {
    const float k0 = std::sqrt((x * x) / (rx * rx) + (y * y) / (ry * ry));
    const float k1 = std::sqrt((x * x) / (rx * rx * rx * rx) + (y * y) / (ry * ry * ry * ry));
    // For a circle this reduces to the exact distance, length minus radius. At the centre k1 is 0,
    // so the division is replaced by the depth to the nearest edge.
    return k1 > 0 ? k0 * (k0 - 1.0f) / k1 : -std::min(rx, ry);
  };
  return Make(name, w, h, fill, pivot, d, EllipsePath(rx, ry, 24));
}

SpritePtr RoundedRect(const std::string& name, float width, float height, float cornerRadius, Color fill,
                      Vector2 pivot) {
  const int w = static_cast<int>(std::lround(width * kPixelsPerUnit));
  const int h = static_cast<int>(std::lround(height * kPixelsPerUnit));
  const float hx = w * 0.5f - 1.0f, hy = h * 0.5f - 1.0f;
  // A radius larger than half the short side is cut to it, which turns the short ends into half
  // circles.
  const float r = std::clamp(cornerRadius * kPixelsPerUnit, 0.0f, std::min(hx, hy));
  DistanceFn d = [hx, hy, r](float x, float y) {
    // Measures from the inner rectangle that holds the corner centres. With hx = hy = 49 and r =
    // 10, the point (49, 0) gives qx = 10 and a distance of 0, while the centre gives -39 - 10 =
    // -49.
    const float qx = std::fabs(x) - (hx - r), qy = std::fabs(y) - (hy - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
  };
  std::vector<Vector2> path;
  const int perCorner = r > 0 ? 4 : 1;
  const Vector2 centres[4] = {{hx - r, hy - r}, {-(hx - r), hy - r}, {-(hx - r), -(hy - r)}, {hx - r, -(hy - r)}};
  for (int c = 0; c < 4; ++c) {
    for (int i = 0; i < perCorner; ++i) {
      // Each rounded corner spans 90 degrees in steps of 30, ends included, so four corners give
      // 16 points, counter-clockwise from the right side.
      const float a = (c * 90.0f + (perCorner > 1 ? 90.0f * i / (perCorner - 1) : 45.0f)) * Mathf::Deg2Rad;
      const float rr = r > 0 ? r : std::sqrt(2.0f) * 0.0f;
      Vector2 p(centres[c].x + rr * std::cos(a), centres[c].y + rr * std::sin(a));
      // Square corners need just one point each, placed on the corner itself in the same
      // counter-clockwise order.
      if (r <= 0) p = Vector2(c == 0 || c == 3 ? hx : -hx, c < 2 ? hy : -hy);
      path.push_back(p);
    }
  }
  return Make(name, w, h, fill, pivot, d, std::move(path));
}

}  // namespace zoomix::PlaceholderSprites
