// Cartoon drawing helpers: colour arithmetic and the shaded, outlined shapes of Draw.h.
#include "tools/baker/Draw.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace bake {

// Builds cartoon shapes as cairo paths and paints them with gradients, flat colours or outlines. A
// picture is made by alternating two steps: a path method replaces the current path, then a paint
// method uses it up. Colours pass through the pen's filter on their way to cairo, so callers hand
// over unfiltered ones. The path, matrix and clip live in the shared cairo context, which is why
// const methods still change what is drawn next.
Rgb Hex(const std::string& text) {
  if (text.size() != 7 || text[0] != '#') throw std::runtime_error("colour \"" + text + "\" is not #rrggbb");
  auto part = [&](int i) {
    const std::string h = text.substr(static_cast<std::size_t>(1 + 2 * i), 2);
    // std::stoi alone would accept "+f" or stop early at "1g", so each digit is checked first. In
    // "#ff8000" the middle part is 80 hex, 128 / 255 or about 0.502.
    for (char ch : h) {
      if (!std::isxdigit(static_cast<unsigned char>(ch))) throw std::runtime_error("colour \"" + text + "\" is not #rrggbb");
    }
    return std::stoi(h, nullptr, 16) / 255.0;
  };
  return Rgb{part(0), part(1), part(2)};
}

Rgb Mix(Rgb a, Rgb b, double t) { return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

double Luminance(Rgb c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

void Pen::Source(Rgb c, double alpha) const {
  const Rgb f = C(c);
  cairo_set_source_rgba(cr_, f.r, f.g, f.b, alpha);
}

void Pen::Ellipse(double cx, double cy, double rx, double ry) const {
  cairo_new_path(cr_);
  cairo_save(cr_);
  cairo_translate(cr_, cx, cy);
  // A zero scale cannot be inverted and would put the cairo context into a lasting error state,
  // hence the small minimum.
  cairo_scale(cr_, std::max(rx, 0.01), std::max(ry, 0.01));
  cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
  // Restoring the matrix before any stroke keeps the outline evenly thick; under the ellipse's own
  // scale it would be stretched too.
  cairo_restore(cr_);
  cairo_close_path(cr_);
}

void Pen::RoundRect(double x, double y, double w, double h, double r) const {
  // Limits the radius so that opposite corners cannot overlap: a 10 x 4 box with r = 3 gets r = 2.
  // The straight edges need no calls, because cairo_arc draws a line from the current point to its
  // start.
  r = std::min({r, w / 2, h / 2});
  cairo_new_path(cr_);
  cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr_, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr_);
}

void Pen::Blob(const std::vector<Point>& p) const {
  cairo_new_path(cr_);
  const std::size_t n = p.size();
  if (n < 3) return;
  cairo_move_to(cr_, p[0].x, p[0].y);
  for (std::size_t i = 0; i < n; ++i) {
    const Point& p0 = p[(i + n - 1) % n];
    const Point& p1 = p[i];
    const Point& p2 = p[(i + 1) % n];
    const Point& p3 = p[(i + 2) % n];
    // The curve's tangent at p1 is (p2 - p0) / 2, and a Bezier control point lies a third of the
    // tangent away, which gives the 6. Indices wrap around, so the last segment runs smoothly into
    // the first.
    cairo_curve_to(cr_, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                   p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
  }
  cairo_close_path(cr_);
}

void Pen::Polygon(const std::vector<Point>& p) const {
  cairo_new_path(cr_);
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (i == 0) cairo_move_to(cr_, p[i].x, p[i].y);
    else cairo_line_to(cr_, p[i].x, p[i].y);
  }
  cairo_close_path(cr_);
}

void Pen::Star(double cx, double cy, double ro, double ri, int points, double rotation) const {
  std::vector<Point> pts;
  for (int i = 0; i < points * 2; ++i) {
    // Starts straight up in y-up space and alternates outer and inner corners. Five points give
    // ten corners, 36 degrees apart.
    const double a = M_PI / 2 + rotation + i * M_PI / points;
    const double r = (i % 2 == 0) ? ro : ri;
    pts.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
  }
  Polygon(pts);
}

Rgb Pen::OutlineOf(Rgb base) const {
  const Rgb b = C(base);
  // A dark line of the fill's own hue reads softer than black.
  return Mix(Darken(b, 0.62), Rgb{0.16, 0.1, 0.12}, 0.35);
}

void Pen::Shade(Rgb base, bool outline) const {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  cairo_fill_extents(cr_, &x1, &y1, &x2, &y2);
  // The minimum keeps the gradient radius above zero for flat or empty paths.
  const double w = std::max(x2 - x1, 0.1), h = std::max(y2 - y1, 0.1);
  const Rgb b = C(base);
  const Rgb hi = Lighten(b, 0.28), lo = Darken(b, 0.16);
  // Model space is y up: the light sits at the upper left of the shape.
  const double lx = x1 + w * 0.32, ly = y1 + h * 0.72;
  cairo_pattern_t* g = cairo_pattern_create_radial(lx, ly, 0, lx, ly, std::max(w, h) * 0.95);
  cairo_pattern_add_color_stop_rgb(g, 0.0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(g, 0.45, b.r, b.g, b.b);
  cairo_pattern_add_color_stop_rgb(g, 1.0, lo.r, lo.g, lo.b);
  cairo_set_source(cr_, g);
  // Keeps the path, because the outline below strokes the same one.
  cairo_fill_preserve(cr_);
  cairo_pattern_destroy(g);
  if (outline) {
    // Takes base and not b, since OutlineOf applies the filter itself and would otherwise filter
    // the colour twice.
    const Rgb o = OutlineOf(base);
    cairo_set_source_rgb(cr_, o.r, o.g, o.b);
    cairo_set_line_width(cr_, lineWidth);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr_);
  } else {
    // Without a stroke to use it up, the path is dropped here, so that it is consumed either way.
    cairo_new_path(cr_);
  }
}

void Pen::Fill(Rgb c, double alpha) const {
  Source(c, alpha);
  cairo_fill(cr_);
}

void Pen::Stroke(Rgb c, double width) const {
  Source(c);
  cairo_set_line_width(cr_, width);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr_);
}

void Pen::Clipped(const std::function<void()>& clip, const std::function<void()>& draw) const {
  cairo_save(cr_);
  clip();
  // Clipping narrows any clip already set and consumes the path, so draw starts with an empty one.
  // Only the restore can widen the clip again.
  cairo_clip(cr_);
  draw();
  cairo_restore(cr_);
}

void Pen::Scoped(const std::function<void()>& draw) const {
  // Colour, line settings, clip and matrix come back afterwards, but cairo does not save the
  // current path, so a path left by draw remains.
  cairo_save(cr_);
  draw();
  cairo_restore(cr_);
}

}  // namespace bake
