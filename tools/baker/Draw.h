// Cartoon drawing helpers on cairo: colours, shaded and outlined shapes, smooth blobs, stars.
// Pictures are drawn in a model space with y up (the caller sets the cairo matrix); every shape
// is filled with a soft gradient lit from the upper left and stroked with a darker outline, so
// all art shares one light direction and one line style.
#pragma once
#include <cairo.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bake {

struct Rgb {
  double r = 0, g = 0, b = 0;
};

Rgb Hex(const std::string& text);  // "#rrggbb"; throws std::runtime_error naming the text
Rgb Mix(Rgb a, Rgb b, double t);
inline Rgb Lighten(Rgb c, double t) { return Mix(c, Rgb{1, 1, 1}, t); }
inline Rgb Darken(Rgb c, double t) { return Mix(c, Rgb{0, 0, 0}, t); }
double Luminance(Rgb c);

struct Point {
  double x = 0, y = 0;
};

// A colour filter applied to every colour a Pen paints (the golden animals use one).
using ColourFilter = std::function<Rgb(Rgb)>;

// Drawing state for one picture: the cairo context, the outline width and the colour filter.
class Pen {
 public:
  explicit Pen(cairo_t* cr) : cr_(cr) {}
  cairo_t* cr() const { return cr_; }

  double lineWidth = 1.3;
  ColourFilter filter;

  Rgb C(Rgb c) const { return filter ? filter(c) : c; }
  void Source(Rgb c, double alpha = 1.0) const;

  // Paths (replace the current path).
  void Ellipse(double cx, double cy, double rx, double ry) const;
  void Circle(double cx, double cy, double r) const { Ellipse(cx, cy, r, r); }
  void RoundRect(double x, double y, double w, double h, double r) const;
  // A smooth closed curve through the points (Catmull-Rom turned into Bezier segments).
  void Blob(const std::vector<Point>& pts) const;
  void Polygon(const std::vector<Point>& pts) const;
  void Star(double cx, double cy, double rOuter, double rInner, int points, double rotation = 0) const;

  // Fills the current path with a soft top-left lit gradient of `base` and strokes it with a
  // darker outline of the same hue. The path is consumed.
  void Shade(Rgb base, bool outline = true) const;
  // Flat fill (consumes the path).
  void Fill(Rgb c, double alpha = 1.0) const;
  // Outline only (consumes the path).
  void Stroke(Rgb c, double width) const;
  Rgb OutlineOf(Rgb base) const;

  // Runs `draw` clipped to the path `clip` builds.
  void Clipped(const std::function<void()>& clip, const std::function<void()>& draw) const;
  // Runs `draw` with the matrix saved and restored.
  void Scoped(const std::function<void()>& draw) const;

 private:
  cairo_t* cr_ = nullptr;
};

}  // namespace bake
