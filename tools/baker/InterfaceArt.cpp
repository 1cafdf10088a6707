// The interface kit (atlas "Interface"): buttons, panels and popups, tabs, the shop bar icons,
// counters, progress bars, stars, the notification dot, the new-item mark, the lucky wheel (eight
// segments, pointer and hub), the double-production and timer icons and the tutorial hand.
// Names: BUTTON_PRIMARY, BUTTON_SECONDARY, BUTTON_DISABLED, BUTTON_ROUND, BUTTON_CLOSE, PANEL,
// POPUP, POPUP_HEADER, TAB_ON, TAB_OFF, ICON_ANIMALSHOP, ICON_UPGRADESHOP, ICON_DRESSINGROOM,
// ICON_DIAMONDSTORE, ICON_ADS, ICON_MENU, COUNTER, PROGRESS_BG, PROGRESS_FILL, STAR_GREY,
// STAR_YELLOW, NOTIFY_DOT, NEW_MARK, WHEEL, WHEEL_POINTER, WHEEL_HUB, ICON_DOUBLE, ICON_TIMER,
// TUTORIAL_HAND, SHOWCASE_RAYS.
#include <cmath>

#include "tools/baker/AnimalPainter.h"
#include "tools/baker/BakeContext.h"
#include "tools/baker/WorldArt.h"
#include "tools/baker/WorldScenery.h"

namespace bake {
namespace {

// A canvas in pixels, y up, origin at the centre.
struct Ui {
  Canvas canvas;
  // These refer to the canvas above, which must stay declared first because members are
  // initialised in that order. A copied Ui would still draw with the original's pen, so use it in
  // place.
  Pen& p;
  cairo_t* cr;
  Ui(int w, int h) : canvas(w, h), p(canvas.pen()), cr(canvas.cr()) {
    canvas.SetModel(w / 2.0, h / 2.0, 1.0);
    // The default for the whole kit; a drawing that needs another width changes it on the pen.
    p.lineWidth = 4;
  }
  Picture Done(const std::string& name) { return canvas.FinishCentred(name); }
};

// A glossy rounded slab: dark rim, body, top shine.
void Slab(Pen& p, double w, double h, double r, Rgb c) {
  // The rim is the same shape moved down by 6, so after the body is painted only a dark strip
  // along the bottom shows.
  p.RoundRect(-w / 2, -h / 2 - 6, w, h, r);
  p.Fill(Darken(c, 0.35));
  p.RoundRect(-w / 2, -h / 2, w, h, r);
  p.Shade(c);
  // The shine covers the upper half: at h = 130 it runs from 6.5 to 52, below the top edge at 65.
  // It is inset by 10 on both sides, so w must be more than 20.
  p.RoundRect(-w / 2 + 10, h * 0.05, w - 20, h * 0.35, r * 0.6);
  p.Fill(Rgb{1, 1, 1}, 0.25);
}

// The extra 30 pixels of height make room for the slab's rim, which reaches 6 below the body. The
// corner radius follows the height, 41.6 at the default 130.
Picture Button(const std::string& name, Rgb c, double w = 360, double h = 130) {
  Ui u(int(w + 20), int(h + 30));
  Slab(u.p, w, h, h * 0.32, c);
  return u.Done(name);
}

Picture RoundButton(const std::string& name, Rgb c, bool cross) {
  Ui u(150, 160);
  // The lower disc peeks out by 5 below the main one, the same raised look that Slab gives the
  // rectangular buttons.
  u.p.Circle(0, -5, 62);
  u.p.Fill(Darken(c, 0.35));
  u.p.Circle(0, 0, 62);
  u.p.Shade(c);
  u.p.Ellipse(0, 22, 40, 18);
  u.p.Fill(Rgb{1, 1, 1}, 0.25);
  if (cross) {
    for (int s : {-1, 1}) {
      cairo_new_path(u.cr);
      // s flips the y coordinates, giving the two diagonals of the cross in turn.
      cairo_move_to(u.cr, -24, -24 * s);
      cairo_line_to(u.cr, 24, 24 * s);
      u.p.Stroke(Rgb{1, 1, 1}, 14);
    }
  }
  return u.Done(name);
}

// The rim is the full shape and the inner face is laid over it with 16 units removed on each side,
// so 900 by 600 leaves a face of 868 by 568. Both sizes must be above 32.
Picture Panel(const std::string& name, double w, double h, Rgb c, Rgb rim) {
  Ui u(int(w + 20), int(h + 20));
  u.p.RoundRect(-w / 2, -h / 2, w, h, 40);
  u.p.Shade(rim);
  u.p.RoundRect(-w / 2 + 16, -h / 2 + 16, w - 32, h - 32, 28);
  u.p.Shade(c, false);
  return u.Done(name);
}

Picture Tab(const std::string& name, bool on) {
  Ui u(260, 120);
  const Rgb c = on ? Hex("#ffcf4a") : Hex("#b9a27a");
  u.p.RoundRect(-120, -50, 240, 100, 30);
  u.p.Shade(c);
  // This strip has a much smaller corner radius than the tab, so it fills in the lower corners and
  // leaves the bottom nearly square. With the tab on, Darken by 0.0 keeps the strip in the tab's
  // own colour.
  u.p.RoundRect(-120, -50, 240, 30, 8);
  u.p.Fill(Darken(c, on ? 0.0 : 0.1));
  return u.Done(name);
}

// Shared frame for the round icons. The callback runs at once, after the disc and ring, with the
// origin at the centre; callers can therefore capture locals by reference. Artwork should keep
// within about 74 units to stay clear of the ring.
Picture IconOn(const std::string& name, Rgb back, const std::function<void(Pen&, cairo_t*)>& draw) {
  Ui u(200, 200);
  u.p.Circle(0, 0, 88);
  u.p.Shade(back);
  u.p.Circle(0, 0, 76);
  u.p.Stroke(Lighten(back, 0.35), 4);
  draw(u.p, u.cr);
  return u.Done(name);
}

Picture StarPic(const std::string& name, Rgb c) {
  Ui u(140, 140);
  u.p.Star(0, 0, 60, 27, 5);
  u.p.Shade(c);
  // A small pale star, shifted up and to the left, serves as the highlight.
  u.p.Star(-8, 10, 16, 7, 5);
  u.p.Fill(Rgb{1, 1, 1}, 0.4);
  return u.Done(name);
}

Picture Wheel() {
  Ui u(820, 820);
  Pen& p = u.p;
  const Rgb colours[8] = {Hex("#ff6b6b"), Hex("#ffd84a"), Hex("#6bcB77"), Hex("#4d96ff"),
                          Hex("#ff9f43"), Hex("#c56cf0"), Hex("#48dbfb"), Hex("#ff8fb8")};
  // The disc is 40 units larger than the segments, and that margin is the rim which carries the
  // lights.
  p.Circle(0, 0, 400);
  p.Shade(Hex("#8a4a2a"));
  for (int i = 0; i < 8; ++i) {
    // Segment i is centred on pi/2 - i * pi/4, so segment 0 is at the top and the rest follow
    // clockwise. Segment 0 spans 67.5 to 112.5 degrees and segment 1 spans 22.5 to 67.5. Code that
    // maps a stop angle to a segment depends on this layout.
    const double a0 = M_PI / 2 - (i + 0.5) * M_PI / 4, a1 = a0 + M_PI / 4;
    cairo_new_path(u.cr);
    // Starting at the centre makes cairo_arc add the first straight side; closing the path adds
    // the second.
    cairo_move_to(u.cr, 0, 0);
    cairo_arc(u.cr, 0, 0, 360, a0, a1);
    cairo_close_path(u.cr);
    p.Shade(colours[i]);
  }
  // Lights around the rim.
  for (int i = 0; i < 16; ++i) {
    // Lights sit every 22.5 degrees in the middle of the rim. Even ones, in white, fall on segment
    // centres, and odd ones on the borders between segments.
    const double a = i * M_PI / 8;
    p.Circle(std::cos(a) * 380, std::sin(a) * 380, 10);
    p.Shade(i % 2 ? Hex("#fff3a0") : Hex("#ffffff"));
  }
  return u.Done("WHEEL");
}

Picture Hand() {
  Ui u(220, 260);
  Pen& p = u.p;
  const Rgb skin = Hex("#ffd9bf");
  // The finger goes down first and overlaps the palm by 20 units, so the palm hides its lower end.
  p.RoundRect(-16, -10, 32, 110, 16);  // pointing finger
  p.Shade(skin);
  p.RoundRect(-52, -100, 104, 110, 40);
  p.Shade(skin);
  for (int i = 0; i < 3; ++i) {
    // Three folded fingers, each 28 lower than the last and 4 further right, painted over the
    // palm.
    p.RoundRect(-50 + i * 4, 0 - i * 28, 30, 26, 12);
    p.Shade(skin);
  }
  p.RoundRect(-40, -120, 80, 30, 8);
  p.Shade(Hex("#4d96ff"));
  p.RoundRect(-9, 72, 18, 22, 8);
  p.Fill(Rgb{1, 1, 1}, 0.6);
  return u.Done("TUTORIAL_HAND");
}

// The showcase's sunburst: warm rays around a soft glow, fading towards the rim, spun behind a
// newly won animal. Symmetric under a turn of one ray pair, so a spin never shows a seam.
Picture Rays() {
  // Must stay even: the two ray colours alternate, and with an odd count two neighbours would
  // share a colour. With 16, the picture repeats after a turn of 45 degrees.
  constexpr int kRays = 16;
  constexpr double kRadius = 470;
  Ui u(960, 960);
  cairo_t* cr = u.cr;
  // Rays and glow are gathered in a group so that a single fade can be applied to both.
  cairo_push_group(cr);
  for (int i = 0; i < kRays; ++i) {
    const double a = i * 2 * M_PI / kRays;
    // Half the angle of a ray. The factor 0.55 fills 55 percent of each slot and leaves the rest
    // as a clear gap.
    const double half = M_PI / kRays * 0.55;
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_arc(cr, 0, 0, kRadius, a - half, a + half);
    cairo_close_path(cr);
    const Rgb c = i % 2 ? Hex("#ffe27a") : Hex("#fff4c2");
    cairo_set_source_rgba(cr, c.r, c.g, c.b, 1.0);
    cairo_fill(cr);
  }
  cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 0, 0, 0, 260);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 0.92, 0.95);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.9, 0.5, 0);
  cairo_arc(cr, 0, 0, 260, 0, 2 * M_PI);
  cairo_set_source(cr, glow);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  cairo_pop_group_to_source(cr);
  // The rays fade out towards the rim.
  cairo_pattern_t* fade = cairo_pattern_create_radial(0, 0, 80, 0, 0, kRadius);
  // Only the alpha of these stops counts in a mask, so their black never shows. The second stop
  // lies at a radius of 80 + 0.55 * 390 = 294.5, where 60 percent remains.
  cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 0.95);
  cairo_pattern_add_color_stop_rgba(fade, 0.55, 0, 0, 0, 0.6);
  cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
  // Paints the popped group, now the source, through the fade. A plain paint would leave the rays
  // ending in a hard edge at kRadius.
  cairo_mask(cr, fade);
  cairo_pattern_destroy(fade);
  return u.Done("SHOWCASE_RAYS");
}

}  // namespace

// Like the other job builders, it only packs the drawing into a lambda. Pictures are collected in
// a local atlas, which is written once at the end.
std::vector<BakeJob> InterfaceJobs(const BakeContext&) {
  return {{"Interface", [](const BakeContext& ctx) {
             AtlasJob a{"Interface", {}};
             auto& v = a.pictures;
             v.push_back(Button("BUTTON_PRIMARY", Hex("#5cc45a")));
             v.push_back(Button("BUTTON_SECONDARY", Hex("#4d9be8")));
             v.push_back(Button("BUTTON_DISABLED", Hex("#a8adb5")));
             v.push_back(Button("BUTTON_GOLD", Hex("#ffc83a"), 260, 110));
             v.push_back(Button("BUTTON_DIAMOND", Hex("#c56cf0"), 260, 110));
             v.push_back(RoundButton("BUTTON_ROUND", Hex("#ffb13b"), false));
             v.push_back(RoundButton("BUTTON_CLOSE", Hex("#ff5a5a"), true));
             v.push_back(Panel("PANEL", 900, 600, Hex("#fff6e0"), Hex("#c98a44")));
             v.push_back(Panel("POPUP", 960, 1100, Hex("#fff6e0"), Hex("#8a5a36")));
             // The popup header is a wide Button, so changes to Slab or Button alter it too.
             v.push_back(Button("POPUP_HEADER", Hex("#ff8a3a"), 700, 140));
             v.push_back(Tab("TAB_ON", true));
             v.push_back(Tab("TAB_OFF", false));
             // Points to the RABBIT look, or to the first look in the map when there is none, so
             // ctx.looks must not be empty.
             const Look* owl = ctx.looks.count("RABBIT") ? &ctx.looks.at("RABBIT") : &ctx.looks.begin()->second;
             v.push_back(IconOn("ICON_ANIMALSHOP", Hex("#5cc45a"), [&](Pen& p, cairo_t* cr) {
               cairo_save(cr);
               cairo_scale(cr, 1.5, 1.5);
               AnimalPainter painter(p, *owl, Stage::Baby, nullptr, -1);
               // cairo_save does not cover the pen's own lineWidth field, so it is kept here and
               // put back by hand. At the scale of 1.5 the width of 2.2 becomes 3.3 pixels.
               const double lw = p.lineWidth;
               p.lineWidth = 2.2;
               // Brings the point (g.hx, g.hy) to 6 scaled units above the icon's centre, whatever
               // the geometry of the look.
               cairo_translate(cr, -painter.g.hx, -painter.g.hy + 6);
               painter.DrawHeadOnly();
               p.lineWidth = lw;
               cairo_restore(cr);
             }));
             v.push_back(IconOn("ICON_UPGRADESHOP", Hex("#4d9be8"), [](Pen& p, cairo_t*) {
               p.Polygon({{-20, -50}, {-20, 0}, {-45, 0}, {0, 52}, {45, 0}, {20, 0}, {20, -50}});
               p.Shade(Hex("#ffd84a"));
             }));
             v.push_back(IconOn("ICON_DRESSINGROOM", Hex("#c56cf0"), [&](Pen& p, cairo_t* cr) {
               p.Polygon({{-55, 20}, {-25, 45}, {-10, 35}, {10, 35}, {25, 45}, {55, 20}, {40, 0}, {28, 8}, {28, -50}, {-28, -50}, {-28, 8}, {-40, 0}});
               p.Shade(Hex("#ff6b6b"));
               (void)cr;
               // Symbol 0 and the FIRE colours are chosen separately here, so they have to be
               // changed together.
               DrawElementSymbol(p, 0, 0, -10, 18, ctx.elements.at("FIRE"));
             }));
             v.push_back(IconOn("ICON_DIAMONDSTORE", Hex("#7a5cd6"), [](Pen& p, cairo_t*) { DrawGem(p, 0, 0, 52); }));
             v.push_back(IconOn("ICON_ADS", Hex("#ff9f43"), [](Pen& p, cairo_t*) {
               p.RoundRect(-55, -38, 110, 76, 16);
               p.Shade(Hex("#ffffff"));
               p.Polygon({{-15, -22}, {-15, 22}, {24, 0}});
               p.Shade(Hex("#ff6b3a"));
             }));
             v.push_back(IconOn("ICON_MENU", Hex("#6b7a8f"), [](Pen& p, cairo_t*) {
               for (int i = -1; i <= 1; ++i) {
                 // Bars 16 high at steps of 26, which leaves gaps of 10 between them.
                 p.RoundRect(-42, i * 26 - 8, 84, 16, 8);
                 p.Shade(Hex("#ffffff"));
               }
             }));
             v.push_back(IconOn("ICON_DOUBLE", Hex("#ff6b6b"), [](Pen& p, cairo_t* cr) {
               // Two stacked coins and an arrow: double production.
               for (int i = 0; i < 2; ++i) {
                 // The second coin lies 26 to the right and 14 higher, and overlaps the first.
                 p.Circle(-14 + i * 26, -6 + i * 14, 32);
                 p.Shade(Hex("#ffc93a"));
                 p.Circle(-14 + i * 26, -6 + i * 14, 22);
                 p.Stroke(Hex("#e39a12"), 5);
               }
               cairo_new_path(cr);
               p.Polygon({{30, 40}, {60, 40}, {60, 70}});
               p.Shade(Hex("#ffffff"));
             }));
             v.push_back(IconOn("ICON_TIMER", Hex("#4d9be8"), [](Pen& p, cairo_t* cr) {
               p.Circle(0, -4, 52);
               p.Shade(Hex("#ffffff"));
               p.RoundRect(-12, 46, 24, 16, 5);
               p.Shade(Hex("#ff6b6b"));
               cairo_new_path(cr);
               // Both clock hands start at (0, -4), the centre of the dial, and are two parts of
               // one path, so a single stroke draws them.
               cairo_move_to(cr, 0, -4);
               cairo_line_to(cr, 0, 32);
               cairo_move_to(cr, 0, -4);
               cairo_line_to(cr, 24, -14);
               p.Stroke(Hex("#3d3d4d"), 7);
             }));
             {
               Ui u(560, 110);
               u.p.RoundRect(-270, -45, 540, 90, 45);
               // Filled at 0.55 alpha, so whatever lies behind the counter still shows through.
               u.p.Fill(Hex("#2b2233"), 0.55);
               v.push_back(u.Done("COUNTER"));
             }
             {
               Ui u(620, 70);
               u.p.RoundRect(-300, -25, 600, 50, 25);
               u.p.Shade(Hex("#4a3b52"));
               v.push_back(u.Done("PROGRESS_BG"));
             }
             {
               Ui u(600, 56);
               // The fill is 580 by 36 against a background of 600 by 50, which leaves a margin of
               // 10 at the ends and 7 above and below. Change the two sizes together.
               u.p.RoundRect(-290, -18, 580, 36, 18);
               u.p.Shade(Hex("#7ddc4a"), false);
               u.p.RoundRect(-280, 2, 560, 10, 5);
               u.p.Fill(Rgb{1, 1, 1}, 0.35);
               v.push_back(u.Done("PROGRESS_FILL"));
             }
             v.push_back(StarPic("STAR_GREY", Hex("#b4b7be")));
             v.push_back(StarPic("STAR_YELLOW", Hex("#ffd23f")));
             {
               Ui u(70, 70);
               u.p.Circle(0, 0, 26);
               u.p.Shade(Hex("#ff3b3b"));
               v.push_back(u.Done("NOTIFY_DOT"));
             }
             {
               Ui u(150, 90);
               u.p.RoundRect(-62, -30, 124, 60, 22);
               u.p.Shade(Hex("#ff3b6b"));
               u.p.Star(0, 0, 22, 10, 5);
               u.p.Shade(Hex("#ffffff"));
               v.push_back(u.Done("NEW_MARK"));
             }
             v.push_back(Wheel());
             {
               Ui u(140, 170);
               // The wide side is at the top and the tip at y = -70, so the pointer aims
               // downwards.
               u.p.Blob({{-44, 50}, {44, 50}, {0, -70}});
               u.p.Shade(Hex("#ff4a4a"));
               u.p.Circle(0, 30, 14);
               u.p.Fill(Hex("#ffffff"), 0.7);
               v.push_back(u.Done("WHEEL_POINTER"));
             }
             {
               Ui u(200, 200);
               u.p.Circle(0, 0, 80);
               u.p.Shade(Hex("#ffc93a"));
               u.p.Star(0, 0, 44, 20, 5);
               u.p.Shade(Hex("#fff3a0"));
               v.push_back(u.Done("WHEEL_HUB"));
             }
             v.push_back(Hand());
             v.push_back(Rays());
             WriteAtlas(a, ctx.outDir + "/atlases");
           }}};
}

}  // namespace bake
