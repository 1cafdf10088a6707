// World and zone icons, the question and diamond avatars, and the cut diamond.
#include <cmath>

#include "tools/baker/WorldArt.h"
#include "tools/baker/WorldScenery.h"

namespace bake {

// Draws the small round pictures: world and zone icons, two avatars and the cut gem. Both icons go
// through one badge routine, which clips a callback's drawing inside a ring, and both fill it with
// the same miniature landscape; pips or a theme emblem are then added. Everything is painted back
// to front on one shared Pen, so code that changes its line width must put it back. The gem only
// adds shapes to the Pen it is given, so its callers choose place and size.
void DrawGem(Pen& p, double cx, double cy, double r) {
  const Rgb light = Hex("#8ff0ff"), mid = Hex("#3cc8f0"), deep = Hex("#1d8fd0");
  p.Polygon({{cx - r, cy + r * 0.35}, {cx - r * 0.55, cy + r * 0.8}, {cx + r * 0.55, cy + r * 0.8}, {cx + r, cy + r * 0.35}, {cx, cy - r}});
  p.Shade(mid);
  p.Polygon({{cx - r, cy + r * 0.35}, {cx + r, cy + r * 0.35}, {cx, cy - r}});
  p.Fill(deep, 0.45);
  p.Polygon({{cx - r * 0.55, cy + r * 0.8}, {cx - r * 0.2, cy + r * 0.35}, {cx + r * 0.2, cy + r * 0.35}, {cx + r * 0.55, cy + r * 0.8}});
  p.Fill(light, 0.9);
  p.Polygon({{cx - r * 0.2, cy + r * 0.35}, {cx, cy - r}, {cx + r * 0.2, cy + r * 0.35}});
  p.Fill(Rgb{1, 1, 1}, 0.35);
}

namespace {

// A round badge with a ring; `inside` draws within radius r.
void Badge(Pen& p, double r, Rgb ring, const std::function<void()>& inside) {
  cairo_t* cr = p.cr();
  p.Circle(0, 0, r);
  p.Shade(ring);
  // The ring stays bare from 0.84 r out to r. Content has to reach past that circle to leave no
  // gap: the callers' landscapes measure 70 against 67.2 and 105 against 100.8.
  p.Clipped([&] { p.Circle(0, 0, r * 0.84); }, inside);
  p.Circle(0, 0, r * 0.84);
  // Stroked after the content so that the rim line covers the clipped edge. It uses whatever line
  // width the callback left behind.
  p.Stroke(p.OutlineOf(ring), p.lineWidth);
  // cairo_arc joins itself to an existing current point with a straight line, so the path is
  // cleared first. The arc runs from 99 to 171 degrees, the upper left of the ring with y up.
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, r * 0.93, M_PI * 0.55, M_PI * 0.95);
  p.Stroke(Lighten(ring, 0.5), r * 0.05);
}

void MiniLandscape(Pen& p, const WorldTheme& t, double r) {
  cairo_t* cr = p.cr();
  // The gradient ends at -0.2 r; below that cairo keeps extending the last colour. The source
  // holds its own reference to the pattern, but this one must still be destroyed.
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, r, 0, -r * 0.2);
  cairo_pattern_add_color_stop_rgb(sky, 0, t.skyTop.r, t.skyTop.g, t.skyTop.b);
  cairo_pattern_add_color_stop_rgb(sky, 1, t.skyBottom.r, t.skyBottom.g, t.skyBottom.b);
  cairo_rectangle(cr, -r, -r, 2 * r, 2 * r);
  cairo_set_source(cr, sky);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);
  if (t.aurora) {
    cairo_new_path(cr);
    cairo_move_to(cr, -r, r * 0.45);
    cairo_curve_to(cr, -r * 0.3, r * 0.7, r * 0.3, r * 0.2, r, r * 0.5);
    p.Stroke(Hex("#6bffc8"), r * 0.14);
  } else if (t.sun) {
    p.Circle(r * 0.45, r * 0.45, r * 0.18);
    p.Fill(Hex("#fff3a8"));
  }
  p.Ellipse(-r * 0.4, -r * 0.1, r * 0.9, r * 0.4);
  p.Fill(t.far);
  // The band spans -0.35 r to -0.1 r and goes down before the ground ellipse, whose crest at -0.15
  // r hides much of it on the right and falls away to the left, where the water shows.
  if (t.waterBand) {
    cairo_rectangle(cr, -r, -r * 0.35, 2 * r, r * 0.25);
    p.Source(t.water);
    cairo_fill(cr);
  }
  p.Ellipse(r * 0.3, -r * 0.75, r * 1.3, r * 0.6);
  p.Shade(t.ground, false);
  // The small prop gets a thinner outline. The old width must come back afterwards, because Badge
  // still strokes its rim with it.
  const double lw = p.lineWidth;
  p.lineWidth = lw * 0.7;
  switch (t.theme) {
    case Theme::Meadow: DrawBush(p, -r * 0.45, -r * 0.3, r * 0.28, Darken(t.near, 0.1)); break;
    case Theme::Savanna: DrawAcacia(p, -r * 0.35, -r * 0.35, r * 0.75, Darken(t.accent, 0.1), Hex("#7a4a2a")); break;
    case Theme::Frozen: DrawIceberg(p, -r * 0.4, -r * 0.35, r * 0.6, r * 0.6, Hex("#dff3ff")); break;
  }
  p.lineWidth = lw;
}

}  // namespace

Picture DrawWorldIcon(const WorldTheme& t, int placeInZone, const std::string& name) {
  Canvas canvas(200, 200);
  canvas.SetModel(100, 100, 1.0);
  Pen& p = canvas.pen();
  p.lineWidth = 3;
  Badge(p, 80, Hex("#f6c453"), [&] { MiniLandscape(p, t, 70); });
  // Pips for the world's place in its zone.
  const int n = placeInZone + 1;
  for (int i = 0; i < n; ++i) {
    // Centres the row on x = 0: three pips stand at -20, 0 and 20, four at -30, -10, 10 and 30.
    // Dividing by 2.0 matters, since integer division would push even counts off centre.
    p.Star((i - (n - 1) / 2.0) * 20, -70, 10, 4.5, 5);
    p.Shade(Hex("#ffd84a"));
  }
  return canvas.FinishCentred(name);
}

Picture DrawZoneIcon(const WorldTheme& t, const std::string& name) {
  Canvas canvas(280, 280);
  canvas.SetModel(140, 140, 1.0);
  Pen& p = canvas.pen();
  p.lineWidth = 4;
  const Rgb ring = t.theme == Theme::Meadow ? Hex("#7cc35a") : t.theme == Theme::Savanna ? Hex("#f0a04a") : Hex("#7fc4f0");
  Badge(p, 120, ring, [&] {
    MiniLandscape(p, t, 105);
    switch (t.theme) {
      case Theme::Meadow:
        for (int i = 0; i < 4; ++i) {
          const double a = i * M_PI / 2 + M_PI / 4;
          p.Circle(std::cos(a) * 22, 10 + std::sin(a) * 22, 22);
          p.Shade(Hex("#59b84a"));
        }
        break;
      case Theme::Savanna:
        p.Circle(0, 15, 40);
        p.Shade(Hex("#ffb43a"));
        DrawAcacia(p, 0, -40, 110, Hex("#6f9a3f"), Hex("#6a3f22"));
        break;
      case Theme::Frozen:
        // Each line runs through the centre to both sides, so three of them, 60 degrees apart,
        // make six arms.
        for (int i = 0; i < 3; ++i) {
          const double a = i * M_PI / 3;
          cairo_new_path(p.cr());
          cairo_move_to(p.cr(), -std::cos(a) * 50, 10 - std::sin(a) * 50);
          cairo_line_to(p.cr(), std::cos(a) * 50, 10 + std::sin(a) * 50);
          p.Stroke(Hex("#ffffff"), 12);
        }
        p.Circle(0, 10, 14);
        p.Fill(Hex("#bfeeff"));
        break;
    }
  });
  return canvas.FinishCentred(name);
}

Picture DrawQuestionAvatar(const std::string& name) {
  Canvas canvas(240, 240);
  canvas.SetModel(120, 120, 2.6);
  Pen& p = canvas.pen();
  p.lineWidth = 2.8 / 2.6;
  cairo_t* cr = canvas.cr();
  p.Circle(0, 0, 37);
  p.Shade(Hex("#d9d4e8"));
  // The question mark: an arc, a stem and a dot.
  cairo_new_path(cr);
  // Decreasing angles with y up run from the left over the top to the lower right, where the curve
  // takes over and bends down into the stem.
  cairo_arc_negative(cr, 0, 10, 12, M_PI * 1.05, -M_PI * 0.35);
  cairo_curve_to(cr, 6, -4, 0, -2, 0, -8);
  // Stroking uses up the path, so a copy is kept for the second pass. Width 7 over width 11 leaves
  // a dark border of 2 on each side. The copy is the caller's to destroy.
  cairo_path_t* q = cairo_copy_path(cr);
  p.Stroke(Hex("#3d2f6b"), 11);
  cairo_append_path(cr, q);
  p.Stroke(Hex("#8f7ad8"), 7);
  cairo_path_destroy(q);
  p.Circle(0, -19, 5.5);
  p.Shade(Hex("#8f7ad8"));
  return canvas.FinishCentred(name);
}

Picture DrawDiamondAvatar(const std::string& name) {
  Canvas canvas(240, 240);
  canvas.SetModel(120, 120, 2.6);
  Pen& p = canvas.pen();
  p.lineWidth = 2.8 / 2.6;
  p.Circle(0, 0, 37);
  p.Shade(Hex("#dff4ff"));
  // The gem reaches 24 to each side and down to y = -22, well inside the disc of radius 37.
  DrawGem(p, 0, 2, 24);
  return canvas.FinishCentred(name);
}

}  // namespace bake
