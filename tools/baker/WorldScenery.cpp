// Scenery pieces for the world art.
#include "tools/baker/WorldScenery.h"

#include <cmath>
#include <vector>

namespace bake {

// Draws the reusable scenery pieces, each a routine that paints onto the caller's Pen at a given
// place and size and keeps nothing between calls. Most measures are fractions of the size
// argument, so a piece keeps its proportions in a large background and a small icon alike.
// Outlines follow the Pen's current line width instead, so callers drawing small pieces should
// thin it first.
void DrawCloud(Pen& p, double cx, double cy, double w, double alpha) {
  cairo_t* cr = p.cr();
  const double r = w / 4;
  const Point c[5] = {{cx - r * 1.3, cy}, {cx - r * 0.4, cy + r * 0.55}, {cx + r * 0.6, cy + r * 0.45}, {cx + r * 1.4, cy}, {cx, cy - r * 0.1}};
  const double rr[5] = {r * 0.8, r * 1.05, r * 0.95, r * 0.7, r * 0.9};
  // The puffs are painted opaque into a group that is then faded as one. Fading each puff
  // separately would make their overlaps show.
  cairo_push_group(cr);
  for (int i = 0; i < 5; ++i) {
    p.Circle(c[i].x, c[i].y, rr[i]);
    p.Fill(Rgb{1, 1, 1});
  }
  p.Ellipse(cx, cy - r * 0.55, r * 1.9, r * 0.45);
  p.Fill(Hex("#e4eef7"));
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
}

void DrawHills(Pen& p, double width, double top, double amp, Rgb c, std::uint32_t seed, bool outline) {
  Dice d(seed);
  cairo_t* cr = p.cr();
  cairo_new_path(cr);
  // Starts 20 left of the picture and ends 20 right of it, so an outline at the sides falls
  // outside.
  cairo_move_to(cr, -20, 0);
  const int n = 5;
  double px = -20, py = top + d.Range(-amp, amp);
  cairo_line_to(cr, px, py);
  for (int i = 1; i <= n; ++i) {
    const double x = -20 + (width + 40) * i / n, y = top + d.Range(-amp, amp);
    // Both control points sit above the end points, so each span is a hump and the spans meet in
    // valleys. A hump can rise 0.45 amp over its ends, so crests may reach nearly top + 1.45 amp.
    cairo_curve_to(cr, px + (x - px) * 0.5, py + amp * 0.6, px + (x - px) * 0.5, y + amp * 0.6, x, y);
    px = x, py = y;
  }
  cairo_line_to(cr, width + 20, 0);
  cairo_close_path(cr);
  if (outline) {
    p.Shade(c);
  } else {
    p.Fill(c);
  }
}

void DrawBush(Pen& p, double cx, double cy, double r, Rgb c) {
  cairo_t* cr = p.cr();
  const Rgb o = p.OutlineOf(c);
  const Point pts[4] = {{cx - r * 0.7, cy}, {cx, cy + r * 0.35}, {cx + r * 0.7, cy}, {cx, cy - r * 0.1}};
  const double rr[4] = {r * 0.6, r * 0.75, r * 0.6, r * 0.7};
  // All outline discs go down before the fills, so only the outer contour remains. With r = 28 and
  // line width 4, a side puff is drawn at 18.8 and covered at 14.8.
  for (int i = 0; i < 4; ++i) {
    p.Circle(pts[i].x, pts[i].y, rr[i] + p.lineWidth / 2);
    cairo_set_source_rgb(cr, o.r, o.g, o.b);
    cairo_fill(cr);
  }
  for (int i = 0; i < 4; ++i) {
    p.Circle(pts[i].x, pts[i].y, rr[i] - p.lineWidth / 2);
    p.Shade(c, false);
  }
}

void DrawFlower(Pen& p, double cx, double cy, double r, Rgb petal) {
  for (int i = 0; i < 5; ++i) {
    const double a = i * 2 * M_PI / 5;
    p.Circle(cx + std::cos(a) * r * 0.6, cy + std::sin(a) * r * 0.6, r * 0.5);
    p.Fill(petal);
  }
  p.Circle(cx, cy, r * 0.35);
  p.Fill(Hex("#ffd23f"));
}

void DrawAcacia(Pen& p, double cx, double base, double h, Rgb leaves, Rgb trunk) {
  cairo_t* cr = p.cr();
  cairo_new_path(cr);
  cairo_move_to(cr, cx, base);
  cairo_curve_to(cr, cx, base + h * 0.4, cx - h * 0.1, base + h * 0.6, cx - h * 0.25, base + h * 0.8);
  // The second branch leaves the trunk at 0.45 h within the same path, so one stroke draws both.
  // Their tips, at 0.8 h and 0.82 h, disappear under the crown.
  cairo_move_to(cr, cx, base + h * 0.45);
  cairo_curve_to(cr, cx + h * 0.1, base + h * 0.6, cx + h * 0.2, base + h * 0.7, cx + h * 0.3, base + h * 0.82);
  p.Stroke(trunk, h * 0.06);
  p.Ellipse(cx, base + h * 0.85, h * 0.6, h * 0.13);
  p.Shade(leaves);
}

void DrawPine(Pen& p, double cx, double base, double h, Rgb c, bool snow) {
  p.RoundRect(cx - h * 0.05, base, h * 0.1, h * 0.2, 2);
  p.Shade(Hex("#7a5236"));
  for (int i = 0; i < 3; ++i) {
    // The tiers start at 0.15, 0.4 and 0.65 h and are 0.4 h tall, so the tip stands at 1.05 h,
    // slightly above the nominal height.
    const double y = base + h * (0.15 + i * 0.25), w = h * (0.38 - i * 0.09);
    p.Polygon({{cx - w, y}, {cx, y + h * 0.4}, {cx + w, y}});
    p.Shade(c);
    if (snow) {
      // At 0.22 h up a tier its half width is 0.45 w, so the snow follows the edges exactly.
      p.Polygon({{cx - w * 0.45, y + h * 0.22}, {cx, y + h * 0.4}, {cx + w * 0.45, y + h * 0.22}});
      p.Fill(Hex("#ffffff"));
    }
  }
}

void DrawIceberg(Pen& p, double cx, double base, double w, double h, Rgb c) {
  p.Polygon({{cx - w / 2, base}, {cx - w * 0.3, base + h * 0.6}, {cx - w * 0.05, base + h}, {cx + w * 0.15, base + h * 0.7},
             {cx + w * 0.3, base + h * 0.8}, {cx + w / 2, base}});
  p.Shade(c);
  // Shares the main peak and the dip with the outline above, so the highlight lines up with the
  // ridge.
  p.Polygon({{cx - w * 0.05, base + h}, {cx + w * 0.02, base + h * 0.3}, {cx + w * 0.15, base + h * 0.7}});
  p.Fill(Rgb{1, 1, 1}, 0.5);
}

void DrawStone(Pen& p, double cx, double cy, double r, Rgb c) {
  p.Ellipse(cx, cy, r, r * 0.65);
  p.Shade(c);
}

void DrawTuft(Pen& p, double cx, double cy, double h, Rgb c) {
  cairo_t* cr = p.cr();
  cairo_new_path(cr);
  for (int i = -1; i <= 1; ++i) {
    cairo_move_to(cr, cx + i * h * 0.2, cy);
    cairo_line_to(cr, cx + i * h * 0.45, cy + h * (i == 0 ? 1.0 : 0.7));
  }
  p.Stroke(c, h * 0.16);
}

}  // namespace bake
