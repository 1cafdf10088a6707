// Animal bodies: proportions per build and level, the drawing order of a whole animal, and the
// body parts (tail, back features, legs, body, feet, arms, neck).
#include <algorithm>
#include <cmath>

#include "tools/baker/AnimalPainter.h"

namespace bake {
namespace {

const Rgb kWhite{1, 1, 1};
const Rgb kGoldDark = Hex("#7a4a05"), kGoldMid = Hex("#f2b82a"), kGoldLight = Hex("#fff3a6");

// Maps brightness to a gold ramp: 0.25 lands halfway between dark and mid gold, 0.75 halfway
// between mid and light. Hue is dropped, so two colours of equal luminance come out the same.
Rgb GoldOf(Rgb c) {
  const double l = Luminance(c);
  // Eyes and other near-black marks stay dark so the face still reads.
  if (l < 0.2) return Mix(Hex("#2e1a05"), kGoldDark, l / 0.2 * 0.5);
  return l < 0.5 ? Mix(kGoldDark, kGoldMid, l * 2) : Mix(kGoldMid, kGoldLight, (l - 0.5) * 2);
}

}  // namespace

// Works out all the proportions once, in model units with y growing upwards from the ground at 0.
// The order matters: legs place the body, the body places the head, and the head's final height
// sets the eye size. The pen's line width and colour filter are changed here too, so a painter
// must exist before its pen draws the animal.
AnimalPainter::AnimalPainter(Pen& pen, const Look& look, Stage st, const ElementColours* d, int el)
    : p(pen), L(look), stage(st), dress(d), element(el) {
  fur = L.fur;
  belly = L.belly;
  if (Baby() && L.hasBabyFur) {
    fur = L.babyFur;
    belly = L.babyBelly;
  }
  // Half-widths and half-heights of body and head, plus neck length, for an Adult. The initial
  // values serve any build not named below.
  struct Base {
    double brx, bry, hrx, hry, neck;
  } b{22, 19, 27, 23.5, 0};
  if (L.build == "slim") b = {17, 22, 23, 21, 0};
  else if (L.build == "big") b = {30, 21, 30, 25, 0};
  else if (L.build == "bird") b = {22, 24, 21, 19.5, 0};
  else if (L.build == "tall") b = {21, 18, 20, 17.5, 26};
  else if (L.build == "seal") b = {23, 24, 23, 20, 0};
  else if (L.build == "sea") b = {25, 31, 0, 0, 0};
  if (L.Has("tall")) b.bry *= 1.15;
  // Runs after the build is chosen, so it replaces even the tall build's neck of 26.
  if (L.Has("longneck")) b.neck = 24, b.hrx *= 0.72, b.hry *= 0.72;
  // A Baby's body shrinks to about 0.8 while its head stays at 0.98, which gives it the big-headed
  // look.
  const double bodyF = Grow(0.8, 0.92, 1.0), heightF = Grow(0.76, 0.9, 1.0), headF = Grow(0.98, 0.97, 1.0);
  g.brx = b.brx * bodyF;
  g.bry = b.bry * heightF;
  g.hrx = b.hrx * headF;
  g.hry = b.hry * headF;
  g.neck = b.neck * Grow(0.45, 0.75, 1.0);
  if (L.feet == "bird") g.leg = Grow(4, 5, 6);
  else if (L.feet == "longlegs") g.leg = Grow(11, 17, 22);
  else if (L.feet == "flippers") g.leg = 0;
  else g.leg = 3;
  // Puts the bottom of the body at the top of the legs: a default Adult has leg 3 and bry 19, so
  // its centre is at 22. On long legs the body sinks by 8% of its half-height to overlap them.
  g.by = g.leg + g.bry * (L.feet == "longlegs" ? 0.92 : 1.0);
  // The sea build has no head size in the table, so its head is derived from the body here. An
  // Adult body of 25 by 31 gives a head of 21.5 by 15.5, lying inside the body egg.
  if (L.build == "sea") {
    g.merged = true;
    g.hrx = g.brx * 0.86;
    g.hry = g.bry * 0.5;
    g.hy = g.by + g.bry * 0.3;
  } else if (L.build == "bird") {
    g.hy = g.by + g.bry * 0.55 + g.hry * 0.72 + g.neck;
  } else {
    // The head overlaps the body instead of resting on top. For a default Adult, 22 + 19 * 0.62 +
    // 23.5 * 0.72 is about 50.7, so the chin is near 27 while the body reaches 41.
    g.hy = g.by + g.bry * 0.62 + g.hry * 0.72 + g.neck;
  }
  double eye = g.hry * 0.2 * Grow(1.25, 1.1, 1.0);
  if (L.Has("bigeyes")) eye *= 1.2;
  if (L.Has("smalleyes")) eye *= 0.55;
  // Makes up for most of the head shrinking to 0.72 above: 0.72 * 1.25 leaves the eyes at 0.9 of
  // their usual size.
  if (L.Has("longneck")) eye *= 1.25;
  g.eye = eye;
  g.scale = Grow(1.45, 1.8, 2.15) * L.size;
  // Dividing by the scale keeps outlines equally thick on the canvas whatever the animal's size:
  // 2.5 for a Baby, 2.9 for the rest.
  p.lineWidth = (Baby() ? 2.5 : 2.9) / g.scale;
  if (stage == Stage::Golden) p.filter = GoldOf;
}

// Hero and Golden fall through to the adult value, so they share the Adult's proportions.
double AnimalPainter::Grow(double baby, double teen, double adult) const {
  return stage == Stage::Baby ? baby : stage == Stage::Teen ? teen : adult;
}

// The callback only has to leave a path on the pen; the shading is done here. Inner markings pass
// false for outline so that they blend into the part beneath.
void AnimalPainter::Part(const std::function<void()>& path, Rgb c, bool outline) {
  path();
  p.Shade(c, outline);
}

// Draws overlapping discs as one outlined shape. All the larger outline discs go down before any
// fill, so the fills hide the lines between neighbours and a rim one line width thick remains.
// Each centre needs a radius at the same index, larger than half the line width.
void AnimalPainter::Cloud(const std::vector<Point>& centres, const std::vector<double>& radii, Rgb c) {
  cairo_t* cr = p.cr();
  const Rgb o = p.OutlineOf(c);
  for (std::size_t i = 0; i < centres.size(); ++i) {
    p.Circle(centres[i].x, centres[i].y, radii[i] + p.lineWidth * 0.5);
    cairo_set_source_rgb(cr, o.r, o.g, o.b);
    cairo_fill(cr);
  }
  for (std::size_t i = 0; i < centres.size(); ++i) {
    p.Circle(centres[i].x, centres[i].y, radii[i] - p.lineWidth * 0.5);
    p.Shade(c, false);
  }
}

// Paints from back to front, so each step may hide the rough ends of earlier ones: the body covers
// the tops of the legs and the root of the tail, and the head covers the top of the neck. Moving a
// call changes what overlaps what.
void AnimalPainter::DrawWhole() {
  if (stage == Stage::Hero) CapeBack();
  if (dress && Grown() && element == 3) SwordBack();
  BackFeatures();
  Tail();
  Legs();
  Body();
  Feet();
  Arms();
  if (dress) DressChest();
  Neck();
  if (dress && Grown()) DressArms();
  HeadBack();
  Head();
  // The scarf sits under the chin, in front of the head's outline but behind the snout.
  if (dress) DressNeck();
  Face();
  HeadTop();
  if (stage == Stage::Hero) HeroMask();
  if (dress && Grown()) DressHead();
  if (stage == Stage::Golden) GoldenCrown();
  if (stage == Stage::Golden || stage == Stage::Hero) Sparkles();
}

// Draws for the avatar without body, limbs or tail. The flag set here stays on, and it stops
// BackFeatures from adding the body-wide spiky coat.
void AnimalPainter::DrawHeadOnly() {
  headOnly_ = true;
  if (L.Has("mane")) BackFeatures();
  if (L.Has("spikes")) {
    // A ring of spikes around the head alone.
    std::vector<Point> pts;
    // Even points reach 1.3 times the head's size and odd ones 1.12, so 28 points make 14 spikes.
    for (int i = 0; i < 28; ++i) {
      const double a = i * 2 * M_PI / 28, r = (i % 2 == 0) ? 1.3 : 1.12;
      pts.push_back({g.hx + std::cos(a) * g.hrx * r, g.hy + 2 + std::sin(a) * g.hry * r});
    }
    p.Polygon(pts);
    p.Shade(L.accent);
  }
  HeadBack();
  // A merged animal's head lies inside its body egg, so the plain egg is painted behind it,
  // without belly or markings.
  if (g.merged) {
    BodyPath();
    p.Shade(fur);
  }
  Head();
  Face();
  HeadTop();
}

// Leaves the outline as the current path without painting it, so the caller can shade it or copy
// it for clipping.
void AnimalPainter::BodyPath() const {
  if (L.build == "bird" || L.build == "seal" || L.build == "sea") {
    // Egg: wider at the bottom.
    std::vector<Point> pts;
    for (int i = 0; i < 24; ++i) {
      const double a = i * 2 * M_PI / 24;
      // At 45 degrees above the middle the width is scaled by about 0.91, and at 45 degrees below
      // it by about 1.09.
      const double squeeze = 1.0 - 0.13 * std::sin(a);
      pts.push_back({g.bx + g.brx * std::cos(a) * squeeze, g.by + g.bry * std::sin(a)});
    }
    p.Blob(pts);
  } else {
    p.Ellipse(g.bx, g.by, g.brx, g.bry);
  }
}

// The tail is rooted inside the body's right edge, so Body, painted afterwards, hides the join. A
// tail name not matched here draws nothing.
void AnimalPainter::Tail() {
  const double x = g.bx + g.brx * 0.8, y = g.by - g.bry * 0.3;
  const double f = Grow(0.7, 0.85, 1.0);
  cairo_t* cr = p.cr();
  if (L.tail == "puff") {
    Part([&] { p.Circle(x + 2, y, 6.5 * f); }, L.Has("wool") ? fur : kWhite);
  } else if (L.tail == "short") {
    Part([&] { p.Ellipse(x + 3, y + 2, 6 * f, 4 * f); }, L.Has("darklegs") ? L.dark : fur);
  } else if (L.tail == "bushy" || L.tail == "fox") {
    const double s = f * (L.tail == "bushy" ? 1.15 : 1.0);
    std::vector<Point> pts = {{x - 4, y - 2},        {x + 10 * s, y - 6 * s}, {x + 22 * s, y + 4 * s},
                              {x + 26 * s, y + 22 * s}, {x + 20 * s, y + 40 * s}, {x + 8 * s, y + 46 * s},
                              {x + 4 * s, y + 36 * s}, {x + 10 * s, y + 22 * s}, {x + 2, y + 8 * s}};
    if (L.tail == "fox") pts = {{x - 4, y}, {x + 12 * s, y - 8 * s}, {x + 28 * s, y - 2 * s}, {x + 36 * s, y + 12 * s},
                                {x + 30 * s, y + 20 * s}, {x + 16 * s, y + 12 * s}, {x + 2, y + 8 * s}};
    p.Blob(pts);
    // The shape is needed three times, for fill, clip and final outline, and cairo's fill, stroke
    // and clip each clear the current path. The copy is in user coordinates, so the transform must
    // stay the same until its last use.
    cairo_path_t* path = cairo_copy_path(cr);
    p.Shade(fur);
    cairo_save(cr);
    cairo_append_path(cr, path);
    cairo_clip(cr);
    if (L.tail == "fox") p.Circle(x + 36 * s, y + 12 * s, 10 * s);
    else p.Ellipse(x + 16 * s, y + 24 * s, 5 * s, 18 * s);
    p.Fill(L.tail == "fox" ? kWhite : L.belly, L.tail == "fox" ? 1.0 : 0.6);
    cairo_restore(cr);
    cairo_append_path(cr, path);
    // The tip or belly colour has covered the inner half of the first outline, so the line is
    // drawn again once the clip is gone.
    p.Stroke(p.OutlineOf(fur), p.lineWidth);
    cairo_path_destroy(path);
  } else if (L.tail == "thin" || L.tail == "stripy") {
    const double w = L.tail == "stripy" ? 4.5 * f : 2.6 * f;
    cairo_new_path(cr);
    cairo_move_to(cr, x - 2, y);
    cairo_curve_to(cr, x + 12 * f, y - 4 * f, x + 18 * f, y + 10 * f, x + 16 * f, y + 22 * f);
    cairo_path_t* path = cairo_copy_path(cr);
    // A wider stroke underneath serves as the outline: the narrower fur stroke leaves one line
    // width showing on each side.
    p.Stroke(p.OutlineOf(fur), w + 2 * p.lineWidth);
    cairo_append_path(cr, path);
    p.Stroke(fur, w);
    if (L.tail == "stripy") {
      for (double t : {0.45, 0.65, 0.85}) {
        cairo_append_path(cr, path);
        const double dash[2] = {1.8 * f, 100};
        // The negative offset delays the 1.8-long dash until t * 30 along the tail, so an Adult
        // gets bands at 13.5, 19.5 and 25.5. The gap of 100 is longer than the tail, so each pass
        // paints a single band.
        cairo_set_dash(cr, dash, 2, -t * 30 * f);
        p.Stroke(L.accent, w);
        // The dash stays set on the cairo context, so without this reset later strokes would come
        // out broken.
        cairo_set_dash(cr, nullptr, 0, 0);
      }
    }
    cairo_path_destroy(path);
    if (L.tail == "thin") Part([&] { p.Ellipse(x + 16 * f, y + 24 * f, 3.2 * f, 5 * f); }, L.dark);
    else Part([&] { p.Circle(x + 16 * f, y + 22 * f, w * 0.55); }, L.accent);
  } else if (L.tail == "feathers") {
    const Rgb c = L.Has("fluffy") ? L.accent : fur;
    for (int i = 0; i < 3; ++i) {
      const double a = -0.3 + i * 0.35;
      p.Scoped([&] {
        cairo_translate(cr, x, y + 4);
        cairo_rotate(cr, a);
        // The ellipse is centred one half-length from the origin, so each feather turns about its
        // inner end and the three fan out from one point.
        Part([&] { p.Ellipse(9 * f, 0, 9 * f, 4 * f); }, c);
      });
    }
  } else if (L.tail == "fluke") {
    const double tx = g.bx + g.brx * 0.7, ty = g.by - g.bry * 0.75;
    Part([&] {
      p.Blob({{tx - 4, ty + 2}, {tx + 10 * f, ty + 6 * f}, {tx + 22 * f, ty + 18 * f}, {tx + 16 * f, ty + 8 * f},
              {tx + 24 * f, ty + 0 * f}, {tx + 12 * f, ty - 2 * f}});
    }, fur);
  } else if (L.tail == "otter") {
    Part([&] { p.Blob({{x - 4, y - 6}, {x + 14 * f, y - 12 * f}, {x + 30 * f, y - 14 * f}, {x + 14 * f, y - 4 * f}}); }, fur);
  }
}

// These shapes are painted before the body and head, which cover their middles and leave the edges
// showing.
void AnimalPainter::BackFeatures() {
  cairo_t* cr = p.cr();
  const double f = Grow(0.7, 0.85, 1.0);
  if (L.Has("spikes") && !headOnly_) {
    // A spiky coat behind the head and body.
    const double cx = g.bx, cy = (g.by + g.hy) / 2 + 4;
    const double rx = std::max(g.brx, g.hrx) * 1.28, ry = (g.hy + g.hry - g.by) * 0.62 + 6;
    const int n = Baby() ? 14 : 20;
    std::vector<Point> pts;
    for (int i = 0; i < n * 2; ++i) {
      // Sweeps from just below the horizontal on the right, over the top, to just below it on the
      // left. Dividing by n * 2 - 1 puts the last point exactly on the end angle.
      const double a = -0.35 + i * (M_PI + 0.7) / (n * 2 - 1);
      const double r = (i % 2 == 0) ? 1.0 : Grow(0.86, 0.83, 0.8);
      pts.push_back({cx + std::cos(a) * rx * r, cy + std::sin(a) * ry * r});
    }
    // Closes the coat at a point inside the body, where Body will cover it.
    pts.push_back({cx, g.by - g.bry * 0.4});
    p.Polygon(pts);
    p.Shade(L.accent);
    for (int i = 1; i < n; i += 2) {
      // Twice i picks an even point of the coat, so each light quill line runs towards the tip of
      // a spike.
      const double a = -0.35 + i * 2 * (M_PI + 0.7) / (n * 2 - 1);
      cairo_new_path(cr);
      cairo_move_to(cr, cx + std::cos(a) * rx * 0.6, cy + std::sin(a) * ry * 0.6);
      cairo_line_to(cr, cx + std::cos(a) * rx * 0.9, cy + std::sin(a) * ry * 0.9);
      p.Stroke(Lighten(L.accent, 0.35), p.lineWidth * 0.8);
    }
  }
  if (L.Has("dorsal")) {
    const double x = g.bx - g.brx * 0.2, y = g.by + g.bry * 0.75;
    Part([&] { p.Blob({{x - 8 * f, y - 4}, {x + 2 * f, y + 22 * f}, {x + 6 * f, y + 26 * f}, {x + 10 * f, y - 2}}); }, fur);
  }
  if (L.Has("mane")) {
    const double r = g.hrx * Grow(1.12, 1.25, 1.42);
    std::vector<Point> c;
    std::vector<double> rr;
    const int n = Baby() ? 9 : 14;
    for (int i = 0; i < n; ++i) {
      const double a = i * 2 * M_PI / n;
      c.push_back({g.hx + std::cos(a) * r * 0.86, g.hy - 2 + std::sin(a) * r * 0.82});
      rr.push_back(r * (Baby() ? 0.26 : 0.3));
    }
    Cloud(c, rr, L.accent);
    // Fills the hole in the middle of the ring of tufts. It has no outline, so no circle shows
    // within the mane.
    Part([&] { p.Ellipse(g.hx, g.hy - 2, r * 0.9, r * 0.86); }, Mix(L.accent, L.dark, 0.15), false);
  }
}

void AnimalPainter::Legs() {
  cairo_t* cr = p.cr();
  if (L.feet != "bird" && L.feet != "longlegs") return;
  const Rgb c = L.feet == "longlegs" ? L.head : L.accent;
  for (int s : {-1, 1}) {
    const double x = g.bx + s * g.brx * 0.32;
    cairo_new_path(cr);
    // Starts well inside the body, which is painted later and hides the joint.
    cairo_move_to(cr, x, g.by - g.bry * 0.6);
    if (L.feet == "longlegs") cairo_curve_to(cr, x + s * 3, g.leg * 0.6, x - s * 1, g.leg * 0.4, x, 2);
    else cairo_line_to(cr, x, 2);
    cairo_path_t* path = cairo_copy_path(cr);
    const double w = L.feet == "longlegs" ? 3.6 : 3.0;
    p.Stroke(p.OutlineOf(c), w + 2 * p.lineWidth);
    cairo_append_path(cr, path);
    p.Stroke(c, w);
    cairo_path_destroy(path);
    // Three toes.
    for (double a : {-0.5, 0.0, 0.5}) {
      cairo_new_path(cr);
      cairo_move_to(cr, x, 2);
      cairo_line_to(cr, x + std::sin(a) * 6 + s * 1, 1.2 - std::cos(a) * 0.8);
      p.Stroke(p.OutlineOf(c), 2.6 + 2 * p.lineWidth * 0.8);
    }
    for (double a : {-0.5, 0.0, 0.5}) {
      cairo_new_path(cr);
      cairo_move_to(cr, x, 2);
      cairo_line_to(cr, x + std::sin(a) * 6 + s * 1, 1.2 - std::cos(a) * 0.8);
      p.Stroke(c, 2.6);
    }
  }
}

void AnimalPainter::Body() {
  cairo_t* cr = p.cr();
  // Woolly and fluffy bodies end here, so they get no belly patch, stripes, spots or other
  // markings even if the look lists them.
  if (L.Has("wool") || L.Has("fluffy")) {
    std::vector<Point> c;
    std::vector<double> r;
    const int n = 12;
    for (int i = 0; i < n; ++i) {
      const double a = i * 2 * M_PI / n;
      c.push_back({g.bx + std::cos(a) * g.brx * 0.86, g.by + std::sin(a) * g.bry * 0.84});
      r.push_back(g.brx * 0.34);
    }
    Cloud(c, r, fur);
    Part([&] { p.Ellipse(g.bx, g.by, g.brx * 0.9, g.bry * 0.88); }, fur, false);
    return;
  }
  BodyPath();
  cairo_path_t* body = cairo_copy_path(cr);
  p.Shade(fur);
  // The clip keeps the belly and the markings inside the body, so they can be drawn past its edge
  // without trimming.
  cairo_save(cr);
  cairo_append_path(cr, body);
  cairo_clip(cr);
  // Belly patch.
  if (L.Has("orcapatch")) p.Ellipse(g.bx, g.by - g.bry * 0.25, g.brx * 0.7, g.bry * 0.62);
  else if (L.build == "bird" || L.build == "seal" || L.build == "sea") p.Ellipse(g.bx, g.by - g.bry * 0.15, g.brx * 0.7, g.bry * 0.78);
  else p.Ellipse(g.bx, g.by - g.bry * 0.15, g.brx * 0.6, g.bry * 0.72);
  p.Shade(belly, false);
  auto dots = [&](Rgb c, int n, double rmin, double rmax, unsigned seed) {
    unsigned s = seed;
    auto rnd = [&] {
      // A fixed seed gives the same spots on every bake. Overflow is harmless, since unsigned
      // arithmetic wraps. The order of the calls for angle, distance and radius is part of the
      // pattern.
      s = s * 1103515245u + 12345u;
      return ((s >> 8) & 0xffff) / 65535.0;
    };
    for (int i = 0; i < n; ++i) {
      // The square root spreads the dots evenly over the area: a quarter of them fall within half
      // the radius, which holds a quarter of the surface. Without it they would crowd the middle.
      const double a = rnd() * 2 * M_PI, d = std::sqrt(rnd());
      const double r = rmin + (rmax - rmin) * rnd();
      p.Ellipse(g.bx + std::cos(a) * g.brx * d, g.by + std::sin(a) * g.bry * d, r, r * 0.85);
      p.Fill(c, 0.9);
    }
  };
  if (L.Has("stripes")) {
    for (int i = -3; i <= 3; ++i) {
      // The centre stripe is left out, which keeps the middle of the belly clear.
      if (i == 0) continue;
      const double x = g.bx + i * g.brx * 0.3;
      cairo_new_path(cr);
      cairo_move_to(cr, x - 2, g.by + g.bry);
      cairo_curve_to(cr, x + i * 1.5, g.by + g.bry * 0.3, x - i * 1.5, g.by - g.bry * 0.3, x + i * 2, g.by - g.bry * 0.7);
      p.Stroke(L.accent, Grow(2.2, 3.0, 3.6));
    }
  }
  if (L.Has("spots")) dots(L.accent, Baby() ? 7 : 14, 1.2, 2.3, 7);
  if (L.Has("bigspots")) dots(L.accent, Baby() ? 4 : 8, 1.8, 3.4, 11);
  if (L.Has("patches")) {
    for (int i = 0; i < 9; ++i) {
      // A three by three grid with odd cells moved 3 to the right to break the regularity. Cell 5
      // is in the last column of the middle row, at brx * 0.62 + 3.
      const double x = g.bx + ((i % 3) - 1) * g.brx * 0.62 + (i % 2) * 3, y = g.by + ((i / 3) - 1) * g.bry * 0.62;
      p.RoundRect(x - 5, y - 4, 10, 8, 3.5);
      p.Fill(L.accent);
    }
  }
  if (L.Has("chevrons")) {
    for (int i = 0; i < 5; ++i) {
      // Three marks above and two below, set between them: the upper row is at -6, 0 and 6, the
      // lower at -3 and 3.
      const double x = g.bx + ((i % 3) - 1) * 6 + (i >= 3 ? 3 : 0), y = g.by + (i >= 3 ? -6 : 2);
      cairo_new_path(cr);
      cairo_move_to(cr, x - 2.5, y + 1.5);
      cairo_line_to(cr, x, y - 0.5);
      cairo_line_to(cr, x + 2.5, y + 1.5);
      p.Stroke(L.dark, 1.1);
    }
  }
  if (L.Has("shaggy")) {
    for (int i = -4; i <= 4; ++i) {
      const double x = g.bx + i * g.brx * 0.2;
      cairo_new_path(cr);
      cairo_move_to(cr, x, g.by + g.bry * 0.5);
      cairo_curve_to(cr, x + 2, g.by, x - 2, g.by - g.bry * 0.4, x + 1, g.by - g.bry * 0.9);
      p.Stroke(L.dark, 1.3);
    }
  }
  if (L.Has("folds")) {
    for (double k : {-0.45, 0.45}) {
      cairo_new_path(cr);
      cairo_arc(cr, g.bx + k * g.brx * 1.6, g.by, g.bry * 0.8, M_PI * 0.4, M_PI * 0.6);
      p.Stroke(L.dark, 1.1);
    }
  }
  cairo_restore(cr);
  cairo_path_destroy(body);
}

// Painted after the body so the feet sit in front of it. Bird and long-legged feet match no
// branch, because Legs has already drawn their toes.
void AnimalPainter::Feet() {
  const Rgb c = L.Has("darklegs") ? L.dark : Darken(fur, 0.04);
  const double f = Grow(0.75, 0.88, 1.0);
  for (int s : {-1, 1}) {
    const double x = g.bx + s * g.brx * 0.45;
    if (L.feet == "paws" || L.feet == "claws") {
      Part([&] { p.Ellipse(x, 4 * f, 7.5 * f, 4.6 * f); }, c);
      Part([&] { p.Ellipse(x, 3.5 * f, 3.2 * f, 2 * f); }, Lighten(L.accent, 0.3), false);
    } else if (L.feet == "hooves") {
      Part([&] { p.Ellipse(x, 4.5 * f, 6.5 * f, 5 * f); }, c);
      // Clipping to the same ellipse turns a plain rectangle into the dark lower hoof. For an
      // Adult it colours everything below y = 3 of a foot that reaches 9.5.
      p.Clipped([&] { p.Ellipse(x, 4.5 * f, 6.5 * f, 5 * f); }, [&] {
        p.RoundRect(x - 8, -2, 16, 5 * f, 1);
        p.Fill(L.dark);
      });
    } else if (L.feet == "stumpy") {
      Part([&] { p.Ellipse(x, 5 * f, 9.5 * f, 5.5 * f); }, c);
      for (int t = -1; t <= 1; ++t) Part([&] { p.Ellipse(x + t * 3.4 * f, 1.8 * f, 1.5 * f, 1.1 * f); }, Hex("#fff8ec"), false);
    } else if (L.feet == "webbed") {
      Part([&] {
        p.Blob({{x - 7 * f, 1}, {x, 0.5}, {x + 7 * f, 1}, {x + 3 * f, 5 * f}, {x - 3 * f, 5 * f}});
      }, L.nose);
    } else if (L.feet == "flippers" && L.build == "seal") {
      Part([&] { p.Ellipse(x + s * 4, 2.5, 8 * f, 3.4 * f); }, Darken(fur, 0.1));
    }
  }
}

// Each side works in its own coordinates with the shoulder at the origin, and s mirrors the turn.
// Wings and flippers take precedence over the kind of feet; long-legged animals without them get
// no arms.
void AnimalPainter::Arms() {
  cairo_t* cr = p.cr();
  const double f = Grow(0.75, 0.88, 1.0);
  for (int s : {-1, 1}) {
    p.Scoped([&] {
      const double x = g.bx + s * g.brx * 0.82, y = g.by + g.bry * 0.12;
      cairo_translate(cr, x, y);
      if (L.Has("wings") || L.Has("flippers") || L.feet == "flippers") {
        cairo_rotate(cr, s * 0.35);
        const Rgb c = L.Has("flippers") || L.feet == "flippers" ? Darken(fur, 0.1) : Darken(fur, 0.12);
        Part([&] { p.Ellipse(s * 2, -3, 5.5 * f, 12 * f); }, c);
      } else if (L.feet == "claws") {
        // Turns the opposite way to the other arms, so the claws point inwards over the belly: a
        // tip 9 below the shoulder moves about 4.3 towards the middle.
        cairo_rotate(cr, -s * 0.5);
        Part([&] { p.Ellipse(0, -2, 7 * f, 7.5 * f); }, L.accent);
        for (int k = -1; k <= 1; ++k) {
          Part([&] { p.Ellipse(k * 3.6 * f, -9 * f, 1.6 * f, 3 * f); }, Hex("#fff6ee"));
        }
      } else if (L.feet == "longlegs") {
      } else {
        cairo_rotate(cr, s * 0.25);
        Part([&] { p.Ellipse(0, -2, 5.5 * f, 8.5 * f); }, L.Has("darklegs") ? L.dark : fur);
      }
    });
  }
}

void AnimalPainter::Neck() {
  if (g.neck <= 0) return;
  cairo_t* cr = p.cr();
  const double w = L.Has("longneck") ? 4.5 : g.hrx * 0.62;
  // The lower end overlaps the body and the upper end reaches into the head, so no gap shows at
  // either join.
  const double y0 = g.by + g.bry * 0.4, y1 = g.hy - g.hry * 0.2;
  const Rgb c = L.Has("longneck") ? L.head : fur;
  p.RoundRect(g.hx - w, y0, 2 * w, y1 - y0, w);
  cairo_path_t* neck = cairo_copy_path(cr);
  p.Shade(c);
  if (L.Has("patches")) {
    cairo_save(cr);
    cairo_append_path(cr, neck);
    cairo_clip(cr);
    for (int i = 0; i < 4; ++i) {
      p.RoundRect(g.hx - w + (i % 2) * w * 1.1 - 2, y0 + 4 + i * (y1 - y0) / 4, w * 0.9, 5, 2.5);
      p.Fill(L.accent);
    }
    cairo_restore(cr);
  }
  cairo_path_destroy(neck);
}

// A Teen or Adult with an element outside 0 to 3 is drawn undressed. A valid element whose tag is
// missing from the map throws from at().
Picture DrawAnimal(const Look& look, const std::map<std::string, ElementColours>& elements, Stage stage, int element,
                   const std::string& pictureName) {
  Canvas canvas(440, 440);
  const ElementColours* dress = nullptr;
  if ((stage == Stage::Teen || stage == Stage::Adult) && element >= 0 && element < 4)
    dress = &elements.at(kElementTags[element]);
  AnimalPainter painter(canvas.pen(), look, stage, dress, element);
  // The scale comes from the painter, so the model can only be set after it is built. The ground
  // line is at 420, near the bottom of the canvas; a default Adult of size 1 stands about 160 tall
  // above it.
  canvas.SetModel(220, 420, painter.g.scale);
  painter.DrawWhole();
  return canvas.FinishCentred(pictureName);
}

Picture DrawAvatar(const Look& look, const std::string& pictureName) {
  Canvas canvas(300, 300);
  AnimalPainter painter(canvas.pen(), look, Stage::Baby, nullptr, -1);
  // Enlarges small heads to fill the badge, by at most half. A bird Baby has hry 19.11, so the
  // factor is 1.15 and the scale 2.99; a default head of 23.03 stays at 2.6.
  const double s = 2.6 * std::clamp(22.0 / painter.g.hry, 1.0, 1.5);
  painter.g.scale = s;
  // The constructor chose a line width for the Baby scale, so it has to be worked out again for
  // this one.
  canvas.pen().lineWidth = 2.8 / s;
  // The badge behind the head.
  cairo_t* cr = canvas.cr();
  canvas.SetModel(150, 150, s);
  // Dividing by s cancels the model scale, so the badge is the same size behind every head.
  canvas.pen().Circle(0, 0, 37 * 2.6 / s);
  canvas.pen().Shade(Hex("#fff4d6"));
  canvas.pen().Circle(0, 0, 33 * 2.6 / s);
  canvas.pen().Stroke(Hex("#f3d9a0"), 1.2);
  // Done after the badge is drawn, so only the head moves. It brings the head's centre to the
  // badge's centre, then 2 units up, or 2 down for a merged animal.
  cairo_translate(cr, -painter.g.hx, -painter.g.hy - (painter.g.merged ? 2 : -2));
  painter.DrawHeadOnly();
  return canvas.FinishCentred(pictureName);
}

}  // namespace bake
