// Effects and floor objects (atlas "Effects"): the delivery basket and its smoke puff, the shadow,
// the flying owl and the walking keeper (the delivery agents), coin and diamond icons, the hero
// attack frames per element, the jail hit and break frames, the hero removal effect, particles
// and the loading paws. Frame names are listed in PictureNames.h.
#include <cmath>

#include "tools/baker/AnimalArt.h"
#include "tools/baker/AnimalPainter.h"
#include "tools/baker/BakeContext.h"
#include "tools/baker/PictureNames.h"
#include "tools/baker/WorldArt.h"
#include "tools/baker/WorldScenery.h"

namespace bake {
namespace {

const Rgb kGold = Hex("#ffc93a");

// The origin sits 20 pixels above the canvas bottom, so the basket stands just over y = 0 and is
// built upwards. Later shapes cover earlier ones: weave, lid, handle, then ribbon.
Picture Basket() {
  Canvas c(260, 240);
  c.SetModel(130, 220, 1.0);
  Pen& p = c.pen();
  p.lineWidth = 3.5;
  cairo_t* cr = c.cr();
  const Rgb wicker = Hex("#d9a05a");
  // Kept as a lambda because the same outline is needed twice, once to shade the body and once as
  // the clip that trims the weave.
  auto body = [&] { p.Blob({{-80, 110}, {80, 110}, {70, 20}, {50, 4}, {-50, 4}, {-70, 20}}); };
  body();
  p.Shade(wicker);
  p.Clipped(body, [&] {
    for (int row = 0; row < 6; ++row) {
      for (int i = -5; i <= 5; ++i) {
        // Odd rows shift by 8, half the spacing of 16, which staggers the weave like bricks. Row 1
        // runs from x = -72 to 88, wider than the body, and the clip cuts off the surplus.
        const double x = i * 16 + (row % 2) * 8, y = 14 + row * 17;
        p.Ellipse(x, y, 7, 6);
        p.Fill(Darken(wicker, 0.12), 0.7);
      }
    }
  });
  // Lid and handle.
  p.RoundRect(-88, 100, 176, 26, 12);
  p.Shade(Hex("#c98a44"));
  // cairo_arc adds a line from the current point if there is one, so the path is cleared first.
  // The handle is stroked twice, 14 wide in the outline colour and then 8 wide in its own, which
  // leaves a border of 3 units on each side.
  cairo_new_path(cr);
  cairo_arc(cr, 0, 124, 44, 0.15, M_PI - 0.15);
  p.Stroke(p.OutlineOf(wicker), 14);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 124, 44, 0.15, M_PI - 0.15);
  p.Stroke(Hex("#c98a44"), 8);
  // A ribbon bow and a question tag.
  p.RoundRect(-10, 4, 20, 118, 4);
  p.Shade(Hex("#e8434f"));
  for (int s : {-1, 1}) {
    p.Blob({{0, 112}, {s * 30.0, 130}, {s * 34.0, 100}});
    p.Shade(Hex("#e8434f"));
  }
  p.Circle(0, 114, 9);
  p.Shade(Hex("#ff6b6b"));
  return c.FinishCentred(names::kBasket);
}

// Places puffs on a ring that widens as t runs from 0 on frame 1 to 1 on the last frame.
// kSmokeFrames must be above 1, or the division for t has a zero divisor.
Picture Smoke(int frame) {
  Canvas c(300, 300);
  c.SetModel(150, 150, 1.0);
  Pen& p = c.pen();
  cairo_t* cr = c.cr();
  const double t = (frame - 1) / double(names::kSmokeFrames - 1);  // 0..1
  // The ring radius grows steadily from 30 to 125, while the puff size rises and then shrinks: r
  // is 34 at t = 0, 37.5 at t = 0.5 and 26 at t = 1.
  const double spread = 30 + t * 95, r = 34 + t * 22 - t * t * 30;
  const double alpha = 1.0 - t * 0.75;
  // The puffs are drawn opaque into a group, which is faded once as a whole at the end. Fading
  // them one by one would let the overlaps show through.
  cairo_push_group(cr);
  p.lineWidth = 4;
  // Each frame restarts from the same seed, so puff i keeps its angle offset and relative size
  // through the animation. The order of the Range calls is part of this: an extra call in the loop
  // would shift the later puffs.
  Dice d(5);
  std::vector<Point> centres;
  std::vector<double> radii;
  for (int i = 0; i < 8; ++i) {
    const double a = i * 2 * M_PI / 8 + d.Range(-0.2, 0.2);
    centres.push_back({std::cos(a) * spread * 0.8, std::sin(a) * spread * 0.7 + t * 12});
    radii.push_back(r * d.Range(0.75, 1.1));
  }
  // A larger puff fills the middle during the first half; after that the cloud opens into a hollow
  // ring.
  if (t < 0.5) {
    centres.push_back({0, 0});
    radii.push_back(r * 1.3);
  }
  const Rgb o = Hex("#b9b4c8");
  // Two passes on purpose: all grey discs go down first, 2 units larger, then all white ones, 2
  // units smaller. The white covers the grey inside the cloud, so the outline remains only around
  // the joined shape.
  for (std::size_t i = 0; i < centres.size(); ++i) {
    p.Circle(centres[i].x, centres[i].y, radii[i] + 2);
    p.Fill(o);
  }
  for (std::size_t i = 0; i < centres.size(); ++i) {
    p.Circle(centres[i].x, centres[i].y, radii[i] - 2);
    p.Shade(Hex("#ffffff"), false);
  }
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
  return c.FinishCentred(names::kSmokePrefix + std::to_string(frame));
}

Picture Shadow() {
  Canvas c(180, 70);
  cairo_t* cr = c.cr();
  cairo_save(cr);
  cairo_translate(cr, 90, 35);
  // Scaling the context turns the unit circle into an ellipse with radii 80 and 26, and squashes
  // the gradient with it. Both are therefore written in unit coordinates.
  cairo_scale(cr, 80, 26);
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.1, 0.08, 0.12, 0.38);
  cairo_pattern_add_color_stop_rgba(g, 0.7, 0.1, 0.08, 0.12, 0.26);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.1, 0.08, 0.12, 0);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // The source must be set while the scale is in force, because cairo fixes a pattern to the user
  // space of that moment. The context takes its own reference, so the pattern can be destroyed
  // after the fill.
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
  return c.FinishCentred(names::kShadow);
}

// The delivery owl: the OWL species look with its wings spread and a courier's cap.
Picture FlyingOwl(const BakeContext& ctx, int frame) {
  // Without an OWL entry the first look in the map stands in, so ctx.looks must not be empty. This
  // is a copy, and erasing the feature below leaves the shared looks unchanged.
  Look look = ctx.looks.count("OWL") ? ctx.looks.at("OWL") : ctx.looks.begin()->second;
  look.features.erase("wings");
  Canvas c(520, 420);
  // The painter has to exist before SetModel is called, since the model scale is read from its
  // geometry.
  AnimalPainter painter(c.pen(), look, Stage::Teen, nullptr, -1);
  c.SetModel(260, 380, painter.g.scale);
  Pen& p = c.pen();
  cairo_t* cr = c.cr();
  // One wing beat in four steps: high, middle, low, middle. Frames count from 1 and wrap, so frame
  // 5 repeats frame 1; a frame of 0 would index before the array.
  const double beat[4] = {0.9, 0.25, -0.45, 0.25};
  const double a = beat[(frame - 1) % 4];
  const AnimalGeo& g = painter.g;
  // The wings are drawn before the animal, so its body covers their roots. Multiplying both the x
  // coordinates and the angle by s mirrors the pair, and a positive beat value lifts both tips.
  for (int s : {-1, 1}) {
    p.Scoped([&] {
      cairo_translate(cr, g.bx + s * g.brx * 0.7, g.by + g.bry * 0.35);
      cairo_rotate(cr, s * a);
      std::vector<Point> wing = {{0, 6}, {s * 24.0, 14}, {s * 48.0, 10}, {s * 60.0, 0}, {s * 46.0, -4}, {s * 50.0, -10},
                                 {s * 34.0, -10}, {s * 36.0, -16}, {s * 18.0, -12}, {0, -8}};
      p.Blob(wing);
      p.Shade(Darken(look.fur, 0.1));
      for (int k = 1; k <= 3; ++k) {
        cairo_new_path(cr);
        cairo_move_to(cr, s * k * 13.0, 6);
        cairo_line_to(cr, s * (k * 13.0 + 8), -8);
        p.Stroke(Darken(look.fur, 0.4), 1.0);
      }
    });
  }
  painter.DrawWhole();
  // Courier's cap.
  const double top = g.hy + g.hry * 0.82;
  p.Ellipse(g.hx, top, g.hrx * 0.62, g.hry * 0.3);
  p.Shade(Hex("#3f6fd1"));
  p.RoundRect(g.hx - g.hrx * 0.1, top - g.hry * 0.22, g.hrx * 0.75, 3, 1.5);
  p.Shade(Hex("#2c4f9a"));
  return c.FinishCentred(names::kOwlPrefix + std::to_string(frame));
}

// The walking keeper: a cartoon zookeeper in a safari hat, four steps of a walk.
Picture Keeper(int frame) {
  Canvas c(300, 400);
  c.SetModel(150, 390, 2.2);
  Pen& p = c.pen();
  // Divided by the model scale of 2.2, so the line comes out 2.9 pixels wide.
  p.lineWidth = 2.9 / 2.2;
  cairo_t* cr = c.cr();
  // Frames 1 and 3 are full strides with opposite legs leading; frames 2 and 4 have the legs
  // together, and there the body rises by 1.5.
  const double swing[4] = {1, 0, -1, 0};
  const double k = swing[(frame - 1) % 4];
  const double bob = (frame % 2 == 0) ? 1.5 : 0;
  const Rgb skin = Hex("#f6c9a4"), shirt = Hex("#6aa84f"), shorts = Hex("#c8a46a"), boot = Hex("#6b4a32");
  for (int s : {-1, 1}) {
    const double step = s * k * 5;
    // A striding leg is 1.5 units shorter, ending at y = 30.5 instead of 32. Both heights reach
    // above the lower edge of the shorts, 26 or 27.5 with the bob, so no gap opens. The feet take
    // no bob and stay on the ground.
    p.RoundRect(s * 7 - 4 + step * 0.3, 6, 8, 26 - std::abs(step) * 0.3, 4);
    p.Shade(skin);
    p.Ellipse(s * 7 + step * 0.5, 5, 7.5, 4.5);
    p.Shade(boot);
  }
  p.RoundRect(-16, 26 + bob, 32, 16, 6);
  p.Shade(shorts);
  p.RoundRect(-17, 38 + bob, 34, 30, 12);
  p.Shade(shirt);
  for (int s : {-1, 1}) {
    p.Scoped([&] {
      cairo_translate(cr, s * 17, 64 + bob);
      // s * s is 1, so the swing adds the same 0.35 * k to both arms and only the resting tilt is
      // mirrored. On frame 1 the angles are 0.20 for s = 1 and 0.50 for s = -1.
      cairo_rotate(cr, -s * 0.15 + s * k * 0.35 * s);
      p.RoundRect(-4.5, -26, 9, 26, 4.5);
      p.Shade(shirt);
      p.Circle(0, -26, 5);
      p.Shade(skin);
    });
  }
  p.Circle(0, 86 + bob, 20);
  p.Shade(skin);
  for (int s : {-1, 1}) {
    p.Ellipse(s * 7, 86 + bob, 2.8, 3.6);
    p.Fill(Hex("#2a1f24"));
    p.Circle(s * 7 - 0.9, 87.4 + bob, 1.1);
    p.Fill(Rgb{1, 1, 1});
    p.Ellipse(s * 13, 80 + bob, 3.4, 2);
    p.Fill(Hex("#ff8fa3"), 0.5);
  }
  cairo_new_path(cr);
  // Running the arc in the negative direction takes it through the lowest point of the circle,
  // which makes a smile; cairo_arc with the same angles would go round the top.
  cairo_arc_negative(cr, 0, 80 + bob, 5, -0.5, -M_PI + 0.5);
  p.Stroke(Hex("#8a4a3a"), 1.2);
  // The hat follows the head so that it covers the hair line: brim first, then the crown, then the
  // band over the seam between them.
  p.Ellipse(0, 101 + bob, 30, 6);
  p.Shade(Hex("#e0c27a"));
  p.Ellipse(0, 106 + bob, 17, 11);
  p.Shade(Hex("#e9cf8a"));
  p.RoundRect(-17, 100 + bob, 34, 4, 2);
  p.Fill(Hex("#8a5a36"));
  return c.FinishCentred(names::kWalkerPrefix + std::to_string(frame));
}

// The canvas leaves 6 pixels around the coin for the outline. Line width follows the radius but
// stays at 2 or more: r = 44 gives 2.64, while r = 18 would give 1.08 and is raised to 2.
Picture Coin(const std::string& name, double r) {
  Canvas c(int(r * 2 + 12), int(r * 2 + 12));
  c.SetModel(r + 6, r + 6, 1.0);
  Pen& p = c.pen();
  p.lineWidth = std::max(2.0, r * 0.06);
  p.Circle(0, 0, r);
  p.Shade(kGold);
  p.Circle(0, 0, r * 0.78);
  p.Shade(Hex("#ffd85a"));
  // A paw print embossed on the face.
  const Rgb emboss = Hex("#e6a11e");
  p.Ellipse(0, -r * 0.14, r * 0.26, r * 0.22);
  p.Fill(emboss);
  for (int i = 0; i < 4; ++i) {
    // The four toes spread at 36, 72, 108 and 144 degrees, an even fan above the pad.
    const double a = M_PI * (0.2 + i * 0.2);
    p.Circle(std::cos(a) * r * 0.4, std::sin(a) * r * 0.36, r * 0.1);
    p.Fill(emboss);
  }
  return c.FinishCentred(name);
}

// Canvas size and line width use the same formulas as Coin, so a gem and a coin of equal radius
// match. The width is set on the pen before DrawGem receives it.
Picture Gem(const std::string& name, double r) {
  Canvas c(int(r * 2 + 12), int(r * 2 + 12));
  c.SetModel(r + 6, r + 6, 1.0);
  c.pen().lineWidth = std::max(2.0, r * 0.06);
  DrawGem(c.pen(), 0, 0, r);
  return c.FinishCentred(name);
}

Picture Sparkle(const std::string& name, double r, Rgb col) {
  Canvas c(int(r * 2 + 12), int(r * 2 + 12));
  c.SetModel(r + 6, r + 6, 1.0);
  Pen& p = c.pen();
  p.lineWidth = 1.5;
  p.Star(0, 0, r, r * 0.28, 4);
  p.Shade(col);
  p.Circle(0, 0, r * 0.2);
  p.Fill(Rgb{1, 1, 1});
  return c.FinishCentred(name);
}

// Hero attack: a burst of the element, growing over the frames and fading at the end.
Picture Attack(const ElementColours& e, int element, int frame) {
  Canvas c(320, 320);
  c.SetModel(160, 160, 1.0);
  Pen& p = c.pen();
  p.lineWidth = 3;
  cairo_t* cr = c.cr();
  const double t = (frame - 1) / double(names::kAttackFrames - 1);
  // The sine makes the burst open quickly and then settle: grow is 0.35 at t = 0, about 0.81 at t
  // = 0.5 and 1 at the end.
  const double grow = 0.35 + 0.65 * std::sin(t * M_PI * 0.5);
  const double alpha = frame == names::kAttackFrames ? 0.45 : 1.0;
  cairo_push_group(cr);
  // Only case 1 draws from the dice. The seed depends on the element and not on the frame, so its
  // random angles hold still from one frame to the next.
  Dice d(static_cast<std::uint32_t>(element * 11 + 3));
  // The cases follow the order of kElementTags, which also supplies the picture name below;
  // reordering the tags would put bursts under the wrong names.
  switch (element) {
    case 0:
      for (int i = 0; i < 8; ++i) {
        const double a = i * 2 * M_PI / 8 + t * 0.6, r = 110 * grow;
        p.Scoped([&] {
          cairo_translate(cr, std::cos(a) * r * 0.55, std::sin(a) * r * 0.55);
          // Turning by a - pi/2 makes each symbol's upright axis point away from the centre.
          cairo_rotate(cr, a - M_PI / 2);
          DrawElementSymbol(p, 0, 0, 0, 22 + 18 * grow, e);
        });
      }
      p.Circle(0, 0, 40 * grow);
      p.Shade(e.light);
      break;
    case 1:
      for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5 + d.Range(-0.3, 0.3) + t;
        p.Scoped([&] {
          cairo_rotate(cr, a);
          DrawElementSymbol(p, 1, 0, 70 * grow, 40 * grow + 10, e);
        });
      }
      p.Circle(0, 0, 34 * grow);
      p.Shade(e.glow);
      break;
    case 2:
      for (int i = 0; i < 10; ++i) {
        const double a = i * 2 * M_PI / 10 + t * 0.3, r = 120 * grow;
        p.Scoped([&] {
          cairo_rotate(cr, a);
          // A kite-shaped shard along the rotated y axis. At full growth r is 120, so it reaches
          // from 18 to 120 and is widest at 36.
          p.Polygon({{-9, r * 0.3}, {0, r}, {9, r * 0.3}, {0, r * 0.15}});
          p.Shade(Mix(e.light, e.glow, 0.4));
        });
      }
      DrawElementSymbol(p, 2, 0, 0, 36 * grow + 8, e);
      break;
    default:
      for (int i = 0; i < 3; ++i) {
        const double a = -0.6 + i * 0.6 + t * 0.4;
        cairo_new_path(cr);
        // The innermost arc keeps its radius of 60, while the outer two move out to 82 and 104.
        // Each arc also lengthens, from 0.79 to 1.7 radians.
        cairo_arc(cr, 0, 0, 60 + i * 22 * grow, a, a + 1.4 * grow + 0.3);
        p.Stroke(p.OutlineOf(e.light), 16);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 60 + i * 22 * grow, a, a + 1.4 * grow + 0.3);
        p.Stroke(e.glow, 10);
      }
      DrawElementSymbol(p, 3, 0, 0, 30 * grow + 10, e);
      break;
  }
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
  return c.FinishCentred(std::string("ATTACK_") + kElementTags[element] + "_" + std::to_string(frame));
}

Picture JailHit(const ElementColours& e, int element, int frame) {
  Canvas c(300, 300);
  c.SetModel(150, 150, 1.0);
  Pen& p = c.pen();
  p.lineWidth = 3;
  cairo_t* cr = c.cr();
  const double t = (frame - 1) / double(names::kJailHitFrames - 1);
  cairo_push_group(cr);
  // Two stars turn together, the inner one 0.2 radians ahead so that its spikes do not line up
  // with the outer ones. The outer radius grows from 60 to 130, within the canvas half-width of
  // 150.
  p.Star(0, 0, 60 + 70 * t, 25 + 30 * t, 8, t * 0.4);
  p.Shade(e.light);
  p.Star(0, 0, 35 + 40 * t, 15 + 15 * t, 8, t * 0.4 + 0.2);
  p.Shade(e.glow);
  DrawElementSymbol(p, element, 0, 0, 22 + 10 * t, e);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 1.0 - t * 0.5);
  return c.FinishCentred(std::string("JAIL_HIT_") + kElementTags[element] + "_" + std::to_string(frame));
}

// The cage bursting: bars and beams fly outwards and spin, dust puffs grow.
Picture JailBreak(int frame) {
  Canvas c(420, 420);
  c.SetModel(210, 210, 1.0);
  Pen& p = c.pen();
  p.lineWidth = 3;
  cairo_t* cr = c.cr();
  const double t = (frame - 1) / double(names::kJailBreakFrames - 1);
  cairo_push_group(cr);
  // Six clouds at steps of 1.05 radians, close to a sixth of a turn, form the backdrop; bars and
  // stars are painted over them.
  for (int i = 0; i < 6; ++i) DrawCloud(p, std::cos(i * 1.05) * (40 + 80 * t), std::sin(i * 1.05) * (30 + 60 * t), 80 + 60 * t, 0.8);
  for (int i = 0; i < 8; ++i) {
    const double a = i * 2 * M_PI / 8 + 0.2;
    const double r = 20 + 150 * t;
    p.Scoped([&] {
      cairo_translate(cr, std::cos(a) * r, std::sin(a) * r * 0.8);
      // Even and odd pieces spin in opposite directions, by up to 2.5 radians at the last frame.
      cairo_rotate(cr, a + t * (i % 2 ? 2.5 : -2.5));
      p.RoundRect(-6, -40, 12, 80, 6);
      p.Shade(i % 3 == 0 ? Hex("#9a6a42") : Hex("#8d96a3"));
    });
  }
  for (int i = 0; i < 5; ++i) {
    // The distance is multiplied by t, so on the first frame all five stars lie on the centre and
    // then fly out to 110.
    p.Star(std::cos(i * 1.3) * 110 * t, std::sin(i * 1.3) * 110 * t, 12, 4, 4);
    p.Shade(Hex("#ffe36b"));
  }
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 1.0 - t * 0.6);
  return c.FinishCentred("JAIL_BREAK_" + std::to_string(frame));
}

Picture Remover() {
  Canvas c(300, 300);
  c.SetModel(150, 150, 1.0);
  Pen& p = c.pen();
  cairo_t* cr = c.cr();
  // The glow is even within a radius of 20 and reaches zero alpha at 130, exactly where the disc
  // ends, so no edge is visible.
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 20, 0, 0, 130);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.85, 0.9);
  cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 0.9, 0.5, 0.45);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.85, 0.4, 0);
  cairo_arc(cr, 0, 0, 130, 0, 2 * M_PI);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  p.lineWidth = 2;
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4;
    p.Star(std::cos(a) * 95, std::sin(a) * 95, 14, 4, 4);
    p.Shade(Hex("#fff6b0"));
  }
  return c.FinishCentred(names::kRemover);
}

Picture Paw(int frame) {
  Canvas c(140, 140);
  c.SetModel(70, 70, 1.0);
  Pen& p = c.pen();
  p.lineWidth = 0;
  // Rocks the paw about its centre: frame 1 turns by -0.18 radians, frame 2 is upright and frame 3
  // turns by 0.18. It must follow SetModel, which places the origin.
  cairo_rotate(c.cr(), (frame - 2) * 0.18);
  const Rgb w{1, 1, 1};
  p.Ellipse(0, -14, 26, 22);
  p.Fill(w);
  const double toes[4][2] = {{-30, 16}, {-11, 32}, {11, 32}, {30, 16}};
  for (const auto& t : toes) {
    p.Ellipse(t[0], t[1], 10, 12.5);
    p.Fill(w);
  }
  return c.FinishCentred(names::kPawPrefix + std::to_string(frame));
}

}  // namespace

// Returns a single job and draws nothing yet; the pictures are made when the job runs, from the
// context passed to it then. The parameter here is unused.
std::vector<BakeJob> EffectJobs(const BakeContext&) {
  return {{"Effects", [](const BakeContext& ctx) {
             AtlasJob atlas{"Effects", {}};
             atlas.pictures.push_back(Basket());
             for (int f = 1; f <= names::kSmokeFrames; ++f) atlas.pictures.push_back(Smoke(f));
             atlas.pictures.push_back(Shadow());
             for (int f = 1; f <= names::kOwlFrames; ++f) atlas.pictures.push_back(FlyingOwl(ctx, f));
             for (int f = 1; f <= names::kWalkerFrames; ++f) atlas.pictures.push_back(Keeper(f));
             atlas.pictures.push_back(Coin(names::kCoin, 44));
             atlas.pictures.push_back(Gem(names::kDiamondIcon, 44));
             atlas.pictures.push_back(Coin(names::kParticleCoin, 18));
             atlas.pictures.push_back(Gem(names::kParticleDiamond, 18));
             atlas.pictures.push_back(Sparkle(names::kParticleSparkle, 20, Hex("#fff3a0")));
             for (int k = 0; k < 4; ++k) {
               // k selects the colours, the tag in the picture name and the drawing case, so these
               // three stay in step.
               const ElementColours& e = ctx.elements.at(kElementTags[k]);
               for (int f = 1; f <= names::kAttackFrames; ++f) atlas.pictures.push_back(Attack(e, k, f));
               for (int f = 1; f <= names::kJailHitFrames; ++f) atlas.pictures.push_back(JailHit(e, k, f));
             }
             for (int f = 1; f <= names::kJailBreakFrames; ++f) atlas.pictures.push_back(JailBreak(f));
             atlas.pictures.push_back(Remover());
             for (int f = 1; f <= names::kPawFrames; ++f) atlas.pictures.push_back(Paw(f));
             WriteAtlas(atlas, ctx.outDir + "/atlases");
           }}};
}

}  // namespace bake
