// Trees (five growth levels per theme), jails (one cage style per theme) and the house.
// Their pivots sit at the foot of the picture so they stand on the ground where they are put.
#include <cmath>

#include "tools/baker/WorldArt.h"
#include "tools/baker/WorldScenery.h"

namespace bake {
namespace {

// Draws the trees, jails and house that stand on the ground, each on a canvas of its own with y up
// and its lowest solid parts at y = 4. Shapes are painted back to front, so later ones hide the
// ends and joints of earlier ones; changing the order changes what shows. A tree derives its
// height, trunk, fruit count and gold finish from the level and then branches by theme, with
// Canopy and Fruit doing the repeated work. A jail keeps one cage and varies its colours and roof.
const Rgb kBark = Hex("#8a5a36");

void Canopy(Pen& p, double cx, double cy, double r, Rgb c, int lumps, std::uint32_t seed) {
  Dice d(seed);
  cairo_t* cr = p.cr();
  std::vector<Point> pts;
  std::vector<double> rr;
  // The lumps sit evenly on a flattened ring, and a random radius for each keeps the edge from
  // looking regular. The larger centre lump is added last, so it fills the middle and lies on top.
  for (int i = 0; i < lumps; ++i) {
    const double a = i * 2 * M_PI / lumps;
    pts.push_back({cx + std::cos(a) * r * 0.62, cy + std::sin(a) * r * 0.5});
    rr.push_back(r * d.Range(0.42, 0.52));
  }
  pts.push_back({cx, cy});
  rr.push_back(r * 0.6);
  const Rgb o = p.OutlineOf(c);
  // Two passes give the whole crown one outline. All circles go down in the outline colour, half a
  // line too big, then all are covered by fills half a line too small. In a single pass each
  // lump's outline would cut across its neighbours.
  for (std::size_t i = 0; i < pts.size(); ++i) {
    p.Circle(pts[i].x, pts[i].y, rr[i] + p.lineWidth / 2);
    cairo_set_source_rgb(cr, o.r, o.g, o.b);
    cairo_fill(cr);
  }
  for (std::size_t i = 0; i < pts.size(); ++i) {
    p.Circle(pts[i].x, pts[i].y, rr[i] - p.lineWidth / 2);
    p.Shade(c, false);
  }
}

void Fruit(Pen& p, double x, double y, double r, Rgb c, bool gold) {
  // Gold fruit ignores the colour argument and has no leaf, so a caller may pass an empty colour
  // with it.
  if (gold) {
    p.Circle(x, y, r);
    p.Shade(Hex("#ffc93a"));
    p.Circle(x, y, r * 0.6);
    p.Stroke(Hex("#e39a12"), r * 0.18);
    return;
  }
  p.Circle(x, y, r);
  p.Shade(c);
  p.Ellipse(x + r * 0.3, y + r * 0.95, r * 0.35, r * 0.18);
  p.Fill(Hex("#4f9a3a"));
}

}  // namespace

Picture DrawTree(const WorldTheme& t, int level, const std::string& name) {
  Canvas canvas(520, 620);
  canvas.SetModel(260, 600, 1.0);
  Pen& p = canvas.pen();
  p.lineWidth = 4;
  cairo_t* cr = canvas.cr();
  // Level 1 gives a height of 220 and level 5 gives 500. The canvas has room for 600 above the
  // origin, so steeper growth needs a taller canvas.
  const double h = 150 + level * 70;
  const double trunkW = 14 + level * 5;
  // Every level and theme pair has a different seed. Fruit and sparkles draw from this one
  // sequence, so an extra draw shifts whatever is placed after it.
  Dice d(static_cast<std::uint32_t>(level * 53 + static_cast<int>(t.theme) * 7));
  // A soft patch of ground at the foot.
  p.Ellipse(0, 8, 40 + level * 16, 10 + level * 2);
  p.Fill(Rgb{0, 0, 0}, 0.12);
  // Levels 1 to 5 carry 0, 3, 6, 9 and 12 fruits.
  const int fruits = level <= 1 ? 0 : (level - 1) * 3;
  const bool gold = level >= 5;
  switch (t.theme) {
    case Theme::Meadow: {
      p.RoundRect(-trunkW / 2, 4, trunkW, h * 0.55, trunkW * 0.3);
      p.Shade(kBark);
      // The first level is a sprout: a stem with two leaves leaning about 40 degrees to either
      // side, and no crown.
      if (level == 1) {
        for (int s : {-1, 1}) {
          // The scope keeps the move and turn to one leaf; otherwise the second would start from
          // the first one's position and angle.
          p.Scoped([&] {
            cairo_translate(cr, 0, h * 0.55);
            cairo_rotate(cr, s * 0.7);
            p.Ellipse(0, 22, 13, 24);
            p.Shade(Hex("#7cc85a"));
          });
        }
        break;
      }
      const double r = 55 + level * 28;
      // The crown centre is only 0.55 r above the trunk's height, so its lower lumps overlap the
      // trunk top. It has its own seed and takes nothing from the fruit sequence.
      Canopy(p, 0, h * 0.55 + r * 0.55, r, Hex("#67b84e"), 7 + level, 11u + level);
      for (int i = 0; i < fruits; ++i)
        Fruit(p, d.Range(-r * 0.7, r * 0.7), h * 0.55 + r * 0.55 + d.Range(-r * 0.45, r * 0.5), 9 + level, Hex("#e8443a"), gold);
      break;
    }
    case Theme::Savanna: {
      p.Polygon({{-trunkW, 4}, {-trunkW * 0.55, h * 0.6}, {trunkW * 0.55, h * 0.6}, {trunkW, 4}});
      p.Shade(Hex("#a2724c"));
      if (level == 1) {
        p.Ellipse(0, h * 0.6 + 10, 45, 16);
        p.Shade(Hex("#8db84a"));
        break;
      }
      const double r = 70 + level * 30;
      // The second layer is 26 higher, a quarter narrower and lighter, and partly covers the
      // first.
      for (int k = 0; k < 2; ++k) {
        p.Ellipse(0, h * 0.6 + 18 + k * 26, r * (1.0 - k * 0.25), 26 + level * 4);
        p.Shade(k == 0 ? Hex("#7aa845") : Hex("#8fbd4f"));
      }
      for (int i = 0; i < fruits; ++i)
        Fruit(p, d.Range(-r * 0.8, r * 0.8), h * 0.6 + d.Range(0, 20), 8 + level, Hex("#ff9a2e"), gold);
      break;
    }
    case Theme::Frozen: {
      p.RoundRect(-trunkW / 2, 4, trunkW, h * 0.25, 3);
      p.Shade(Hex("#7a5236"));
      // The cap at five also keeps the widths sensible: each tier loses 16 percent of the base
      // width, so the fifth still has 36 percent.
      const int tiers = std::min(level + 1, 5);
      for (int i = 0; i < tiers; ++i) {
        // A tier is 0.34 h tall but the next starts only 0.16 h higher, so each one covers the tip
        // of the tier below.
        const double y = 4 + h * 0.18 + i * h * 0.16, w = (50 + level * 18) * (1 - i * 0.16);
        p.Polygon({{-w, y}, {0, y + h * 0.34}, {w, y}});
        p.Shade(Hex("#3f8c78"));
        p.Polygon({{-w * 0.45, y + h * 0.2}, {0, y + h * 0.34}, {w * 0.45, y + h * 0.2}});
        p.Fill(Rgb{1, 1, 1});
      }
      for (int i = 0; i < fruits; ++i) {
        // The sideways spread shrinks with height to follow the cone. At level 3, halfway up, it
        // is 104 * 0.5 * 0.8, or about 42 to each side.
        const double fy = d.Range(h * 0.25, h * 0.75), fx = d.Range(-1, 1) * (50 + level * 18) * (1 - (fy / h)) * 0.8;
        if (gold) Fruit(p, fx, fy, 8 + level, Rgb{}, true);
        else {
          p.Star(fx, fy, 9 + level, 4, 6);
          p.Shade(Hex("#9fe6ff"));
        }
      }
      if (level >= 4) {
        // Sits on the tip of the top tier. At level 5 that is 4 + 90 + 320 + 170 = 584, and the
        // radius of 16 reaches 600, the top edge of the canvas.
        p.Star(0, 4 + h * 0.18 + (tiers - 1) * h * 0.16 + h * 0.34, 16, 7, 5);
        p.Shade(Hex("#ffd84a"));
      }
      break;
    }
  }
  if (gold) {
    for (int i = 0; i < 3; ++i) {
      p.Star(d.Range(-120, 120), d.Range(h * 0.6, h * 1.3), 10, 3, 4);
      p.Shade(Hex("#fff6b0"));
    }
  }
  // The origin is at pixel row 600, so row 596 is y = 4, where the trunk starts. Moving either
  // number alone would make trees float or sink.
  Picture pic = canvas.Finish(name, 260, 596);
  return pic;
}

Picture DrawJail(const WorldTheme& t, const std::string& name) {
  Canvas canvas(340, 360);
  canvas.SetModel(170, 340, 1.0);
  Pen& p = canvas.pen();
  p.lineWidth = 4;
  cairo_t* cr = canvas.cr();
  // These are the meadow colours; the other two themes replace all three.
  Rgb frame = Hex("#9a6a42"), bars = Hex("#8d96a3"), roof = Hex("#c2563f");
  if (t.theme == Theme::Savanna) frame = Hex("#c9a45a"), bars = Hex("#b8c86a"), roof = Hex("#d9b25a");
  if (t.theme == Theme::Frozen) frame = Hex("#a9d6f2"), bars = Hex("#d9f2ff"), roof = Hex("#7fb8e6");
  const double w = 230, h = 210;
  // Back panel (shadowed inside of the cage).
  p.RoundRect(-w / 2 + 8, 30, w - 16, h - 10, 10);
  p.Fill(Darken(frame, 0.55), 0.55);
  // Bars.
  for (int i = 0; i < 6; ++i) {
    // Six bars have five gaps, hence the division by 5: they run from -91 to 91 in steps of 36.4.
    const double x = -w / 2 + 24 + i * (w - 48) / 5;
    p.RoundRect(x - 6, 34, 12, h - 14, 6);
    p.Shade(bars);
    if (t.theme == Theme::Savanna) {
      for (double y : {80.0, 150.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x - 6, y);
        cairo_line_to(cr, x + 6, y);
        p.Stroke(Darken(bars, 0.35), 2.5);
      }
    }
  }
  // Base and top beams.
  p.RoundRect(-w / 2 - 8, 4, w + 16, 34, 10);
  p.Shade(frame);
  p.RoundRect(-w / 2 - 4, h + 10, w + 8, 26, 10);
  p.Shade(frame);
  // Roof.
  if (t.theme == Theme::Savanna) {
    p.Polygon({{-w / 2 - 24, h + 30}, {0, h + 105}, {w / 2 + 24, h + 30}});
    p.Shade(roof);
    for (int i = -4; i <= 4; ++i) {
      cairo_new_path(cr);
      cairo_move_to(cr, i * 12, h + 100 - std::abs(i) * 4);
      cairo_line_to(cr, i * 30, h + 36);
      p.Stroke(Darken(roof, 0.25), 2.5);
    }
  } else if (t.theme == Theme::Frozen) {
    // Five spikes, 70 tall in the middle, then 56 and 42 towards the sides.
    for (int i = -2; i <= 2; ++i) {
      const double x = i * 46, hh = 70 - std::abs(i) * 14;
      p.Polygon({{x - 22, h + 34}, {x, h + 34 + hh}, {x + 22, h + 34}});
      p.Shade(roof);
    }
  } else {
    cairo_new_path(cr);
    cairo_move_to(cr, -w / 2 - 20, h + 32);
    // The curve does not reach its control points: the dome peaks at about h + 90, not h + 110.
    cairo_curve_to(cr, -w / 2, h + 110, w / 2, h + 110, w / 2 + 20, h + 32);
    cairo_close_path(cr);
    p.Shade(roof);
  }
  // The padlock.
  cairo_new_path(cr);
  // The same half ring is stroked twice, 9 wide and then 5, leaving an outline of 2 on each side.
  // Its feet end at y = 78, the top edge of the lock body.
  cairo_arc(cr, 0, 78, 13, 0, M_PI);
  p.Stroke(p.OutlineOf(Hex("#c9ced6")), 9);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 78, 13, 0, M_PI);
  p.Stroke(Hex("#c9ced6"), 5);
  p.RoundRect(-19, 44, 38, 34, 7);
  p.Shade(Hex("#ffc93a"));
  p.Circle(0, 64, 4.5);
  p.Fill(Hex("#6b4a12"));
  p.RoundRect(-2, 52, 4, 10, 1.5);
  p.Fill(Hex("#6b4a12"));
  return canvas.Finish(name, 170, 336);
}

Picture DrawHouse(const std::string& name) {
  Canvas canvas(380, 400);
  canvas.SetModel(190, 380, 1.0);
  Pen& p = canvas.pen();
  p.lineWidth = 4;
  // Chimney, walls, roof, door and windows.
  p.RoundRect(60, 200, 34, 90, 4);
  p.Shade(Hex("#b8644a"));
  p.RoundRect(-130, 4, 260, 190, 10);
  p.Shade(Hex("#fbe9c8"));
  p.Polygon({{-160, 185}, {0, 320}, {160, 185}});
  p.Shade(Hex("#e0574a"));
  p.RoundRect(-30, 4, 60, 110, 28);
  p.Shade(Hex("#9a5d3a"));
  p.Circle(16, 58, 4.5);
  p.Fill(Hex("#ffd23f"));
  for (int s : {-1, 1}) {
    p.RoundRect(s * 85 - 28, 90, 56, 56, 8);
    p.Shade(Hex("#8fd6f5"));
    // Writing 28.0 makes these values doubles; a plain int variable inside the braces would be a
    // narrowing error.
    p.Polygon({{s * 85 - 28.0, 90}, {s * 85 + 28.0, 90}, {s * 85 + 28.0, 96}, {s * 85 - 28.0, 96}});
    p.Fill(Hex("#ffffff"), 0.6);
    DrawBush(p, s * 110, 14, 28, Hex("#6cbf55"));
  }
  p.Circle(0, 238, 20);
  p.Shade(Hex("#fff4d6"));
  return canvas.Finish(name, 190, 376);
}

}  // namespace bake
