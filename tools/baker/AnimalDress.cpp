// Animal dresses: the element scarf, badge, cuffs and headgear of Teens and Adults, the hero's
// cape and mask, the golden crown and sparkles, and the element symbols.
#include <algorithm>
#include <cmath>

#include "tools/baker/AnimalPainter.h"

namespace bake {
namespace {
// These hero colours stay the same whatever the element. kHeroGold colours the star in HeroMask
// and also the sparkles at stages other than Golden, so changing it alters both.
const Rgb kHeroRed = Hex("#d9344a"), kHeroGold = Hex("#ffcf3a"), kMask = Hex("#2b3b8f");
}

// Here y grows upwards, so cy + r is the top of the symbol. Elements 0 to 2 have their own shapes,
// and any other value draws the crossed blades.
void DrawElementSymbol(Pen& p, int element, double cx, double cy, double r, const ElementColours& c) {
  cairo_t* cr = p.cr();
  switch (element) {
    case 0:  // flame
      p.Blob({{cx, cy + r}, {cx + r * 0.35, cy + r * 0.25}, {cx + r * 0.75, cy + r * 0.1}, {cx + r * 0.6, cy - r * 0.6},
              {cx, cy - r * 0.9}, {cx - r * 0.6, cy - r * 0.6}, {cx - r * 0.7, cy + r * 0.05}, {cx - r * 0.3, cy + r * 0.2}});
      p.Shade(c.main);
      p.Blob({{cx, cy + r * 0.3}, {cx + r * 0.35, cy - r * 0.35}, {cx, cy - r * 0.7}, {cx - r * 0.35, cy - r * 0.35}});
      p.Shade(c.light, false);
      break;
    case 1:  // lightning bolt
      p.Polygon({{cx + r * 0.25, cy + r}, {cx - r * 0.55, cy - r * 0.1}, {cx - r * 0.02, cy - r * 0.1}, {cx - r * 0.3, cy - r},
                 {cx + r * 0.6, cy + r * 0.15}, {cx + r * 0.05, cy + r * 0.15}});
      p.Shade(c.light);
      break;
    case 2:  // snowflake
      // The three full-length lines at 90, 150 and 210 degrees make six arms. All the wide dark
      // strokes go down before the light ones; in a single loop, each later outline would cut
      // across the arms already coloured.
      for (int i = 0; i < 3; ++i) {
        const double a = i * M_PI / 3 + M_PI / 2;
        cairo_new_path(cr);
        cairo_move_to(cr, cx - std::cos(a) * r, cy - std::sin(a) * r);
        cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
        p.Stroke(p.OutlineOf(c.main), r * 0.28 + p.lineWidth);
      }
      for (int i = 0; i < 3; ++i) {
        const double a = i * M_PI / 3 + M_PI / 2;
        cairo_new_path(cr);
        cairo_move_to(cr, cx - std::cos(a) * r, cy - std::sin(a) * r);
        cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
        p.Stroke(c.light, r * 0.28);
      }
      p.Circle(cx, cy, r * 0.25);
      p.Fill(c.glow);
      break;
    default:  // two crossed blades
      for (int s : {-1, 1}) {
        // Both blades start from the same origin, so the translation and rotation must be undone
        // before the second pass. The turns of -0.75 and 0.75 radians make the blades cross.
        p.Scoped([&] {
          cairo_translate(cr, cx, cy);
          cairo_rotate(cr, s * 0.75);
          p.Polygon({{-r * 0.14, -r * 0.55}, {-r * 0.14, r * 0.85}, {0, r * 1.05}, {r * 0.14, r * 0.85}, {r * 0.14, -r * 0.55}});
          p.Shade(c.light);
          p.RoundRect(-r * 0.4, -r * 0.65, r * 0.8, r * 0.18, r * 0.08);
          p.Shade(Hex("#d9a93a"));
          p.RoundRect(-r * 0.09, -r * 1.0, r * 0.18, r * 0.38, r * 0.08);
          p.Shade(Hex("#7a4a2a"));
        });
      }
      break;
  }
}

void AnimalPainter::SwordBack() {
  // A sword slung across the back: the blade shows past the body, the hilt over the shoulder.
  cairo_t* cr = p.cr();
  const double top = g.merged ? g.by + g.bry * 0.8 : g.by + g.bry * 0.9;
  // The wider of body and head sets the offset, so a big head does not hide the hilt. The local
  // origin is the guard: the blade runs down from it across the body and the grip runs up.
  const double side = g.merged ? g.brx * 0.55 : std::max(g.brx, g.hrx) * 0.92;
  p.Scoped([&] {
    cairo_translate(cr, g.bx + side, top);
    cairo_rotate(cr, -0.6);
    Part([&] { p.Polygon({{-2.6, -g.bry * 1.9}, {-2.6, 0}, {2.6, 0}, {2.6, -g.bry * 1.9}, {0, -g.bry * 2.05}}); }, dress->light);
    Part([&] { p.RoundRect(-7, 0, 14, 3.2, 1.5); }, Hex("#d9a93a"));
    Part([&] { p.RoundRect(-2.2, 3, 4.4, 9, 1.8); }, Hex("#7a4a2a"));
    Part([&] { p.Circle(0, 13, 2.4); }, Hex("#d9a93a"));
  });
}

void AnimalPainter::CapeBack() {
  const double top = g.merged ? g.by + g.bry * 0.3 : g.hy - g.hry * 0.75;
  // The floor of 14 keeps the cape broad on slim bodies. With brx 10 the hem still reaches 21.7 to
  // the right and 18.2 to the left. The hem heights are absolute, so it stays near y = 0 at any
  // body size.
  const double w = std::max(g.brx, 14.0);
  Part([&] {
    p.Blob({{g.bx - w * 0.55, top}, {g.bx + w * 0.55, top}, {g.bx + w * 1.25, g.by * 0.4}, {g.bx + w * 1.55, 1.5},
            {g.bx + w * 0.6, 3}, {g.bx - w * 0.4, 0.5}, {g.bx - w * 1.3, 2}});
  }, kHeroRed);
}

void AnimalPainter::DressNeck() {
  cairo_t* cr = p.cr();
  const ElementColours& c = *dress;
  // The scarf sits on the upper body if there is a neck, and otherwise just above the bottom edge
  // of the head. A merged animal has no separate head, so only its body measures count.
  const double y = g.merged ? g.by + g.bry * 0.05 : (g.neck > 0 ? g.by + g.bry * 0.55 : g.hy - g.hry * 0.97);
  const double w = g.merged ? g.brx * 0.98 : std::max(std::min(g.brx, g.hrx) * 0.7, 11.0);
  const double h = Grow(5, 5.5, 6.5);
  // The hanging ends of the scarf, on the animal's left.
  Part([&] { p.Blob({{g.bx - w * 0.55, y}, {g.bx - w * 0.95, y - h * 2.2}, {g.bx - w * 0.7, y - h * 2.4}, {g.bx - w * 0.35, y - h * 0.4}}); }, c.dark);
  Part([&] { p.RoundRect(g.bx - w, y - h / 2, 2 * w, h, h / 2); }, c.main);
  // The clip shape must match the band above, because the slanted stripes overshoot it on purpose.
  // With w = 11 and h = 5 they start at -11, -4, 3 and 10, and the last would run on to 15.
  p.Clipped([&] { p.RoundRect(g.bx - w, y - h / 2, 2 * w, h, h / 2); }, [&] {
    for (double x = -w; x < w; x += h * 1.4) {
      cairo_new_path(cr);
      cairo_move_to(cr, g.bx + x, y - h);
      cairo_line_to(cr, g.bx + x + h, y + h);
      p.Stroke(c.light, h * 0.3);
    }
  });
  // The knot comes last to cover the place where the hanging end meets the band.
  Part([&] { p.Circle(g.bx - w * 0.55, y, h * 0.55); }, c.dark);
}

void AnimalPainter::DressChest() {
  const double y = g.merged ? g.by - g.bry * 0.35 : g.by + g.bry * 0.05;
  const double r = Grow(4.5, 5.2, 6.5);
  Part([&] { p.Circle(g.bx, y, r); }, Hex("#ffe08a"));
  // The disc leaves a gold rim of a fifth of the radius. The symbol's longest reach, the blade tip
  // at 1.05 of its size, comes to 0.65 r, which stays inside the 0.8 r disc.
  Part([&] { p.Circle(g.bx, y, r * 0.8); }, dress->dark, false);
  DrawElementSymbol(p, element, g.bx, y, r * 0.62, *dress);
}

void AnimalPainter::DressArms() {
  // Animals with these limbs get no cuffs, as the cuffs sit at a fixed height of 6.5 to 9.7 and at
  // 0.45 of the body's half width.
  if (L.feet == "flippers" || L.Has("wings") || L.Has("flippers") || L.feet == "longlegs") return;
  for (int s : {-1, 1}) {
    const double x = g.bx + g.brx * 0.45 * s;
    Part([&] { p.RoundRect(x - 5.5, 6.5, 11, 3.2, 1.6); }, dress->main);
  }
}

void AnimalPainter::DressHead() {
  cairo_t* cr = p.cr();
  const ElementColours& c = *dress;
  const double hx = g.hx, top = g.merged ? g.by + g.bry * 0.95 : g.hy + g.hry * 0.88, rx = g.merged ? g.brx * 0.6 : g.hrx;
  switch (element) {
    case 0:  // a crown of flames
      for (int i = -1; i <= 1; ++i) {
        // The flames stand 9, 13 and 9 high, and their bases start 1 below top so that they
        // overlap the head.
        const double x = hx + i * rx * 0.32, h = i == 0 ? 13 : 9;
        p.Blob({{x - 4.5, top - 1}, {x + 4.5, top - 1}, {x + 3.5, top + h * 0.5}, {x + 0.5, top + h}, {x - 2.5, top + h * 0.6}});
        p.Shade(c.main);
        p.Blob({{x - 2.2, top}, {x + 2.2, top}, {x + 0.4, top + h * 0.55}});
        p.Shade(c.glow, false);
      }
      break;
    case 1: {  // headband with a bolt
      p.Clipped([&] { HeadPath(); }, [&] {
        p.RoundRect(hx - rx, top - 7, 2 * rx, 5, 2);
        p.Shade(c.main, false);
      });
      const double x = hx + rx * 0.5;
      p.Polygon({{x + 3, top + 20}, {x - 6, top + 5}, {x, top + 5}, {x - 3, top - 6}, {x + 7.5, top + 10}, {x + 1.5, top + 10}});
      p.Shade(c.light);
      break;
    }
    case 2:  // crown of ice crystals
      for (int i = -2; i <= 2; ++i) {
        // The heights run 6, 8.5, 11, 8.5 and 6 from left to right. The band drawn afterwards
        // hides the bases of the crystals.
        const double x = hx + i * rx * 0.2, h = 11 - std::abs(i) * 2.5;
        p.Polygon({{x - 2.6, top - 2}, {x, top + h}, {x + 2.6, top - 2}});
        p.Shade(Mix(c.light, c.glow, 0.3));
      }
      p.RoundRect(hx - rx * 0.55, top - 3.5, rx * 1.1, 3.5, 1.5);
      p.Shade(c.main);
      break;
    default: {  // a headband with a steel plate, its tails flying out to the side
      const double y = g.merged ? top - 8 : g.hy + g.hry * 0.45;
      // The tails go first so that the band covers their root. On an oval head the edge at this
      // height is about 0.89 rx out, so a root at 0.7 rx lies under the band.
      Part([&] { p.Blob({{hx + rx * 0.7, y + 2}, {hx + rx * 1.35, y + 6}, {hx + rx * 1.5, y - 2}, {hx + rx * 1.2, y - 1}, {hx + rx * 1.45, y - 8}, {hx + rx * 0.8, y - 3}}); },
           c.main);
      // The band is made wider than the head and cut to the outline, which is the body's when the
      // two are merged. The plate comes after the clip so that it keeps its full shape.
      p.Clipped([&] { if (g.merged) BodyPath(); else HeadPath(); }, [&] {
        p.RoundRect(hx - rx * 1.1, y - 3.5, rx * 2.2, 7, 2);
        p.Shade(c.main, false);
      });
      Part([&] { p.RoundRect(hx - 7, y - 4.5, 14, 9, 2.5); }, c.light);
      p.Circle(hx, y, 1.6);
      p.Fill(c.dark);
      cairo_new_path(cr);
      break;
    }
  }
}

void AnimalPainter::HeroMask() {
  const double ey = g.hy + g.hry * 0.05;
  const double w = g.hrx * 0.72, h = g.eye * 1.5;
  p.Blob({{g.hx - w, ey + h * 0.5}, {g.hx, ey + h * 0.2}, {g.hx + w, ey + h * 0.5}, {g.hx + w * 0.9, ey - h * 0.6},
          {g.hx, ey - h * 0.3}, {g.hx - w * 0.9, ey - h * 0.6}});
  p.Shade(kMask);
  // The eyes show through the mask.
  cairo_t* cr = p.cr();
  for (int s : {-1, 1}) {
    // The mask covers the eyes, so they are painted again with the default spacing and height from
    // Eyes. Change those numbers in both places, or the two pairs will not line up.
    const double x = g.hx + s * g.hrx * 0.36, e = g.eye;
    p.Ellipse(x, ey, e * 1.05, e * 1.15);
    p.Fill(Rgb{1, 1, 1});
    p.Ellipse(x, ey, e * 0.82, e);
    p.Fill(Hex("#2a1f24"));
    p.Circle(x - e * 0.26, ey + e * 0.38, e * 0.36);
    p.Fill(Rgb{1, 1, 1});
    cairo_new_path(cr);
  }
  // The gold star on the chest is part of this method too, at the same height as the badge in
  // DressChest.
  const double y = g.merged ? g.by - g.bry * 0.35 : g.by + g.bry * 0.05;
  p.Star(g.bx, y, 7, 3, 5);
  p.Shade(kHeroGold);
}

void AnimalPainter::GoldenCrown() {
  const double hx = g.hx, top = g.merged ? g.by + g.bry * 0.95 : g.hy + g.hry * 0.85;
  p.Polygon({{hx - 9, top - 1}, {hx - 10, top + 9}, {hx - 5, top + 4}, {hx, top + 11}, {hx + 5, top + 4}, {hx + 10, top + 9}, {hx + 9, top - 1}});
  p.Shade(Hex("#ffd84a"));
  p.Circle(hx, top + 3, 1.8);
  p.Shade(Hex("#ff5a6e"));
}

void AnimalPainter::Sparkles() {
  const Rgb c = stage == Stage::Golden ? Hex("#fff6b0") : kHeroGold;
  const double top = g.merged ? g.by + g.bry : g.hy + g.hry;
  const Point pts[3] = {{g.bx - g.brx - 6, g.by + g.bry * 0.4}, {g.bx + g.brx + 7, top - 4}, {g.bx - g.brx * 0.6, top + 8}};
  for (int i = 0; i < 3; ++i) {
    // The stars shrink from 4.5 to 3.7 and 2.9 while the inner radius stays 1.3, so the smaller
    // ones look blunter.
    p.Star(pts[i].x, pts[i].y, 4.5 - i * 0.8, 1.3, 4);
    p.Shade(c);
  }
}

}  // namespace bake
