// The story pictures and the start screens' art.
// Atlas "Story": every picture of content/story/pictures.json (kind "scene": a 960 x 540 scene of
// the story drawn by its name; "animal": the species' head on a badge, as the jails' avatars;
// "keeper": Mia, the keeper) and STORY_ARROW, the arrow inviting the next tap.
// Atlas "Splash": SPLASH_0..SPLASH_11 (a basket opens and a baby rabbit pops out under the title),
// LOADING_PICTURE (the loading screen's meadow with the zoo gate) and PAW (a paw print).
#include <cmath>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "tools/baker/AnimalArt.h"
#include "tools/baker/BakeContext.h"
#include "tools/baker/WorldArt.h"
#include "tools/baker/WorldScenery.h"
#include "tools/baker/WorldTheme.h"

namespace bake {
namespace {

// Paints the story scenes, the keeper, the arrow, the paw, the splash frames and the loading
// picture with cairo, and packs them into two atlases. StoryJobs hands out one job per atlas, and
// no list is read and nothing is drawn until a job runs. The Story job walks the picture list and
// chooses a drawing by each entry's kind, while the Splash job makes a fixed set. The pictures
// painted here are built back to front on a Frame, so the order of the calls decides what covers
// what. A bad list, kind or scene name ends the job with an exception.
constexpr int kSceneW = 960, kSceneH = 540;

// A canvas in pixels with y up and the origin at the bottom-left.
struct Frame {
  // The canvas must stay the first member: p and cr are taken from it in the initialiser list, and
  // members are built in the order they are declared.
  Canvas canvas;
  Pen& p;
  cairo_t* cr;
  Frame(int w, int h) : canvas(w, h), p(canvas.pen()), cr(canvas.cr()) {
    canvas.SetModel(0, h, 1.0);
    p.lineWidth = 3;
  }
};

// The gradient runs from y = h down to 0, so stop 0 is the top of the picture. The pattern can be
// destroyed after the fill because cairo holds its own reference while it is the source.
void Sky(Frame& f, Rgb top, Rgb bottom, int w, int h) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, h, 0, 0);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_rectangle(f.cr, 0, 0, w, h);
  cairo_set_source(f.cr, g);
  cairo_fill(f.cr);
  cairo_pattern_destroy(g);
}

// Paints another picture (an animal) centred at x with its bottom on y, `height` pixels tall.
void Paste(Frame& f, const Picture& pic, double x, double y, double height, double alpha = 1.0, bool mirror = false) {
  // One factor serves both axes, so the proportions stay: a picture 400 pixels tall pasted at
  // height 100 is scaled by 0.25, and its width shrinks by the same factor.
  const double s = height / pic.height();
  cairo_save(f.cr);
  cairo_translate(f.cr, x, y);
  cairo_scale(f.cr, mirror ? -s : s, -s);  // the picture's rows go down, the frame's y goes up
  // The offset puts the middle of the image's bottom edge on the origin. Scaling and mirroring
  // therefore happen around the feet, and a mirrored animal stays at the same x.
  cairo_set_source_surface(f.cr, pic.image.get(), -pic.width() / 2.0, -pic.height());
  cairo_paint_with_alpha(f.cr, alpha);
  cairo_restore(f.cr);
}

// Posts stand 70 apart from x = 20 to 930. When broken, posts 1, 4, 7, 10 and 13 lean by half a
// radian and posts 2, 6 and 10 are cut to half height, so post 10 does both. The patterns are
// fixed, so the damage is the same in each scene.
void Fence(Frame& f, double y, bool broken) {
  for (int i = 0; i < 14; ++i) {
    const double x = 20 + i * 70;
    const double tilt = broken && i % 3 == 1 ? 0.5 : 0.0;
    f.p.Scoped([&] {
      cairo_translate(f.cr, x, y);
      cairo_rotate(f.cr, -tilt);
      f.p.RoundRect(-9, 0, 18, broken && i % 4 == 2 ? 40 : 80, 6);
      f.p.Shade(Hex("#c98c4f"));
    });
  }
  // The rails come after the posts and lie over them. A broken fence leaves a gap from x = 300 to
  // 520 in both rails.
  for (double rail : {25.0, 60.0}) {
    if (broken) {
      f.p.RoundRect(0, y + rail, 300, 12, 5);
      f.p.Shade(Hex("#b97a40"));
      f.p.RoundRect(520, y + rail, 440, 12, 5);
      f.p.Shade(Hex("#b97a40"));
    } else {
      f.p.RoundRect(0, y + rail, kSceneW, 12, 5);
      f.p.Shade(Hex("#b97a40"));
    }
  }
}

// cx is the middle of the opening and y the foot of the posts. The posts reach y + 230 and the
// beam starts at y + 215, so the beam, drawn second, covers their tops.
void Gate(Frame& f, double cx, double y, bool sign) {
  for (int s : {-1, 1}) {
    f.p.RoundRect(cx + s * 150 - 18, y, 36, 230, 10);
    f.p.Shade(Hex("#9c6a3c"));
  }
  f.p.RoundRect(cx - 185, y + 215, 370, 50, 18);
  f.p.Shade(Hex("#e0a458"));
  if (sign) {
    f.p.Star(cx, y + 240, 20, 9, 5);
    f.p.Shade(Hex("#ffd84a"));
    for (int k : {-1, 1}) {
      f.p.Circle(cx + k * 110, y + 240, 12);
      f.p.Shade(Hex("#ff7a6b"));
    }
  }
}

void Bunting(Frame& f, double y) {
  const char* colours[] = {"#ff6b6b", "#ffd84a", "#5ec8f0", "#7ed957", "#c58bf2"};
  cairo_new_path(f.cr);
  cairo_move_to(f.cr, 0, y);
  // The control points lie at one and two thirds of the width, which makes the curve's x grow
  // evenly with t. The flags below can therefore use t * kSceneW for their x.
  cairo_curve_to(f.cr, 320, y - 60, 640, y - 60, kSceneW, y);
  f.p.Stroke(Hex("#6b4a2f"), 3);
  for (int i = 0; i < 15; ++i) {
    const double t = (i + 0.5) / 15.0;
    const double x = t * kSceneW;
    const double yy = y - 80 * t * (1 - t) * 3;
    f.p.Polygon({{x - 22, yy}, {x + 22, yy}, {x, yy - 40}});
    f.p.Shade(Hex(colours[i % 5]));
  }
}

// Lays down sky, sun, clouds, far hills, near hills and ground in that order, so callers add their
// figures afterwards. The sun needs both t.sun and no night. The near hills get seed + 7 so that
// they do not repeat the far outline.
void Landscape(Frame& f, const WorldTheme& t, std::uint32_t seed) {
  Sky(f, t.skyTop, t.skyBottom, kSceneW, kSceneH);
  if (t.sun && !t.night) {
    f.p.Circle(800, 440, 50);
    f.p.Shade(Hex("#ffe066"));
  }
  DrawCloud(f.p, 180, 450, 150);
  DrawCloud(f.p, 560, 480, 110);
  DrawHills(f.p, kSceneW, 230, 30, t.far, seed, false);
  DrawHills(f.p, kSceneW, 160, 20, t.near, seed + 7, true);
  // The strip starts 10 pixels outside the frame on the left, right and bottom, which keeps its
  // edges out of view; its top lies at y = 120.
  f.p.RoundRect(-10, -10, kSceneW + 20, 130, 0);
  f.p.Shade(t.ground, false);
}

// Seven bars split the width into six equal gaps, with the outer bars centred on the cage's edges.
// Whatever is to appear locked in must be pasted before this call.
void Cage(Frame& f, double cx, double y, double w, double h) {
  f.p.RoundRect(cx - w / 2, y + h - 10, w, 28, 10);
  f.p.Shade(Hex("#7d8794"));
  for (int i = 0; i <= 6; ++i) {
    f.p.RoundRect(cx - w / 2 + i * (w / 6) - 6, y, 12, h, 5);
    f.p.Shade(Hex("#9aa5b1"));
  }
  f.p.RoundRect(cx - w / 2, y - 10, w, 24, 10);
  f.p.Shade(Hex("#7d8794"));
  f.p.RoundRect(cx - 26, y + h * 0.4, 52, 44, 10);
  f.p.Shade(Hex("#ffcc33"));
}

// All measures follow from w. The dark mouth is painted first and the body over its lower half, so
// only the back of the opening stays visible. The body is 1.1 w wide at the rim and 0.9 w at the
// base.
void Basket(Frame& f, double cx, double y, double w) {
  f.p.Ellipse(cx, y + w * 0.45, w * 0.55, w * 0.18);
  f.p.Fill(Hex("#6b4423"));
  f.p.Blob({{cx - w * 0.55, y + w * 0.45}, {cx - w * 0.45, y}, {cx + w * 0.45, y}, {cx + w * 0.55, y + w * 0.45}});
  f.p.Shade(Hex("#d99a4e"));
  for (int i = 1; i < 4; ++i) {
    cairo_new_path(f.cr);
    cairo_move_to(f.cr, cx - w * 0.5, y + i * w * 0.1);
    cairo_line_to(f.cr, cx + w * 0.5, y + i * w * 0.1);
    f.p.Stroke(Hex("#a86e30"), 3);
  }
}

Picture Animal(const BakeContext& ctx, const char* species, Stage stage, int element = 0) {
  return DrawAnimal(ctx.LookOf(species), ctx.elements, stage, element, species);
}

// A row of animals standing on the ground line.
void Crowd(Frame& f, const BakeContext& ctx, std::initializer_list<const char*> species, double y, double height, Stage stage) {
  // Dividing by one more than the count leaves a full step free at both sides: six animals stand
  // about 137 pixels apart, seven stand 120 apart.
  const double step = kSceneW / (species.size() + 1.0);
  double x = step;
  int k = 0;
  for (const char* s : species) {
    // Odd places are raised by 14 pixels, drawn at 90 percent and mirrored, which breaks up the
    // row. The element index cycles through 0 to 3 along the row.
    Paste(f, Animal(ctx, s, stage, k % 4), x, y + (k % 2) * 14, height * (k % 2 ? 0.9 : 1.0), 1.0, k % 2 == 1);
    x += step;
    ++k;
  }
}

// The name alone selects the drawing. A scene entry in the list whose name has no branch here
// throws, so a new scene needs its branch together with its list entry.
Picture Scene(const BakeContext& ctx, const std::string& name) {
  Frame f(kSceneW, kSceneH);
  if (name == "STORY_HAPPY_ZOO") {
    Landscape(f, ThemeOf(0, 0), 11);
    Gate(f, 480, 110, true);
    Fence(f, 110, false);
    Crowd(f, ctx, {"RABBIT", "DUCK", "ZEBRA", "LION", "PENGUIN", "FOX"}, 60, 170, Stage::Adult);
  } else if (name == "STORY_STORM") {
    // t is a local copy, so the dark colours stay within this scene. Setting night also keeps
    // Landscape from painting a sun, whatever the theme says.
    WorldTheme t = ThemeOf(0, 2);
    t.skyTop = Hex("#1d2340"), t.skyBottom = Hex("#4a4f7a"), t.far = Hex("#2f4a3f"), t.near = Hex("#3d5e46");
    t.ground = Hex("#3f6a43"), t.night = true;
    Landscape(f, t, 12);
    Fence(f, 110, true);
    f.p.Polygon({{600, 540}, {560, 400}, {610, 410}, {560, 270}, {660, 430}, {610, 420}, {660, 540}});
    f.p.Shade(Hex("#fff3a0"));
    Paste(f, Animal(ctx, "ZEBRA", Stage::Adult, 1), 150, 70, 150, 0.8);
    Paste(f, Animal(ctx, "RABBIT", Stage::Teen, 2), 330, 90, 110, 0.8, true);
    Paste(f, Animal(ctx, "DUCK", Stage::Teen, 3), 820, 70, 120, 0.8);
    for (int i = 0; i < 70; ++i) {
      // Multiples of 137 and 241 wrapped to the frame scatter the drops without a random
      // generator: drop 8 has x = 1096 - 960 = 136. The rain is drawn last and so falls in front
      // of the animals.
      const double x = std::fmod(i * 137.0, kSceneW), y = std::fmod(i * 241.0, kSceneH);
      cairo_new_path(f.cr);
      cairo_move_to(f.cr, x, y);
      cairo_line_to(f.cr, x - 10, y - 34);
      f.p.Stroke(Hex("#a9c4ff"), 2.5);
    }
  } else if (name == "STORY_LETTER") {
    Sky(f, Hex("#f7c98b"), Hex("#8a5a3c"), kSceneW, kSceneH);
    f.p.RoundRect(-10, -10, kSceneW + 20, 200, 0);
    f.p.Shade(Hex("#9b6236"), false);
    // Inside this block the origin is the middle of the paper, so the writing and the seal turn
    // with the sheet by 0.06 radians, about 3.4 degrees.
    f.p.Scoped([&] {
      cairo_translate(f.cr, 480, 250);
      cairo_rotate(f.cr, 0.06);
      f.p.RoundRect(-230, -150, 460, 300, 14);
      f.p.Shade(Hex("#fff6e0"));
      for (int i = 0; i < 6; ++i) {
        cairo_new_path(f.cr);
        cairo_move_to(f.cr, -180, 90 - i * 40);
        // The last line ends at x = 20, well short of the seal, whose left edge is at 150 - 34 =
        // 116.
        cairo_line_to(f.cr, i == 5 ? 20 : 180, 90 - i * 40);
        f.p.Stroke(Hex("#9a8a78"), 5);
      }
      f.p.Circle(150, -100, 34);
      f.p.Shade(Hex("#e04b4b"));
      f.p.Star(150, -100, 18, 8, 5);
      f.p.Fill(Hex("#ffd84a"));
    });
    // The table strip ends at y = 190, the same height as the owl's feet; the two must move
    // together.
    Paste(f, Animal(ctx, "OWL", Stage::Baby), 120, 190, 150);
  } else if (name == "STORY_EMPTY_ZOO") {
    Landscape(f, ThemeOf(0, 4), 13);
    Gate(f, 480, 110, false);
    Fence(f, 110, true);
    for (int i = 0; i < 8; ++i) {
      f.p.Ellipse(120 + i * 100, 60 + (i % 3) * 12, 14, 7);
      f.p.Shade(Hex(i % 2 ? "#d9822b" : "#c9a13b"));
    }
  } else if (name == "STORY_BASKETS") {
    Landscape(f, ThemeOf(0, 1), 14);
    Fence(f, 130, false);
    const char* babies[] = {"RABBIT", "HEDGEHOG", "DUCK"};
    for (int i = 0; i < 3; ++i) {
      const double x = 240 + i * 240;
      // The baby goes in before its basket. Its feet are at y = 95 and the rim is near 40 + 190 *
      // 0.45 = 125, so the front of the basket hides its lower part.
      Paste(f, Animal(ctx, babies[i], Stage::Baby), x, 95, 150);
      Basket(f, x, 40, 190);
    }
  } else if (name == "STORY_JAIL") {
    Landscape(f, ThemeOf(1, 0), 15);
    // The order matters: the lion, then the bars over it, then the rabbit, which stands free in
    // front of the cage.
    Paste(f, Animal(ctx, "LION", Stage::Adult, 0), 480, 80, 230);
    Cage(f, 480, 70, 320, 280);
    Paste(f, Animal(ctx, "RABBIT", Stage::Hero), 160, 40, 220);
  } else if (name == "STORY_SUNRISE") {
    WorldTheme t = ThemeOf(0, 4);
    Landscape(f, t, 16);
    // Landscape has already painted hills and ground, so this disc covers part of them. The near
    // hills and the ground are drawn again to hide its lower part and make it rise from behind
    // them.
    f.p.Circle(480, 170, 120);
    f.p.Fill(Hex("#ffd35a"), 0.9);
    DrawHills(f.p, kSceneW, 150, 16, t.near, 17, true);
    f.p.RoundRect(-10, -10, kSceneW + 20, 120, 0);
    f.p.Shade(t.ground, false);
    Gate(f, 480, 100, true);
    Paste(f, Animal(ctx, "RABBIT", Stage::Baby), 380, 60, 130);
    Paste(f, Animal(ctx, "SQUIRREL", Stage::Baby), 580, 60, 120, 1.0, true);
  } else if (name == "STORY_MEADOW_PARTY" || name == "STORY_SAVANNA_PARTY" || name == "STORY_ARCTIC_PARTY") {
    const int zone = name == "STORY_MEADOW_PARTY" ? 0 : name == "STORY_SAVANNA_PARTY" ? 1 : 2;
    WorldTheme t = ThemeOf(zone, zone == 2 ? 3 : 0);
    Landscape(f, t, 20 + zone);
    Bunting(f, 500);
    if (zone == 0) Crowd(f, ctx, {"RABBIT", "HEDGEHOG", "DUCK", "SQUIRREL", "FROG", "FOX", "OWL"}, 50, 160, Stage::Adult);
    if (zone == 1) Crowd(f, ctx, {"ZEBRA", "MEERKAT", "GIRAFFE", "LION", "HIPPO", "ELEPHANT"}, 50, 180, Stage::Adult);
    if (zone == 2) Crowd(f, ctx, {"PENGUIN", "PUFFIN", "SEAL", "WALRUS", "REINDEER", "MAMMOTH"}, 50, 180, Stage::Adult);
  } else if (name == "STORY_ROAD_SAVANNA" || name == "STORY_ROAD_ARCTIC") {
    const bool arctic = name == "STORY_ROAD_ARCTIC";
    WorldTheme t = ThemeOf(arctic ? 2 : 1, 1);
    Landscape(f, t, arctic ? 31 : 30);
    // The road narrows from 200 pixels at the bottom to 40 at y = 200, which gives the impression
    // of depth.
    f.p.Polygon({{380, -10}, {580, -10}, {500, 200}, {460, 200}});
    f.p.Shade(arctic ? Hex("#e8f4ff") : Hex("#e3b873"), false);
    if (arctic) {
      DrawIceberg(f.p, 180, 150, 160, 120, Hex("#dff3ff"));
      DrawPine(f.p, 800, 120, 160, Hex("#3e7d5a"), true);
    } else {
      DrawAcacia(f.p, 180, 130, 180, Hex("#7aa83e"), Hex("#7a5030"));
      DrawAcacia(f.p, 780, 140, 140, Hex("#8cb448"), Hex("#7a5030"));
    }
    Paste(f, Animal(ctx, arctic ? "PENGUIN" : "ZEBRA", Stage::Adult, 2), 700, 40, 200, 1.0, true);
  } else {
    throw std::runtime_error("story picture \"" + name + "\" has no drawing: add it to StoryArt.cpp");
  }
  // (0, kSceneH) is the same pixel that Frame passes to SetModel as its origin, the bottom-left
  // corner.
  return f.canvas.Finish(name, 0, kSceneH, 0, true);
}

// The parts overlap and rely on their order: back hair, shirt, face, fringe, then the hat over the
// fringe. The name only labels the result and does not change the drawing.
Picture Keeper(const std::string& name) {
  Frame f(300, 300);
  Pen& p = f.p;
  p.Circle(150, 150, 140);
  p.Shade(Hex("#fff4d6"));
  p.Blob({{70, 40}, {60, 170}, {150, 250}, {240, 170}, {230, 40}});  // hair behind
  p.Shade(Hex("#8a4b2a"));
  p.RoundRect(95, 10, 110, 70, 30);  // shirt
  p.Shade(Hex("#4fa35a"));
  p.Ellipse(150, 140, 72, 80);  // face
  p.Shade(Hex("#ffd2b0"));
  // s mirrors the eye, its highlight and the cheek around x = 150. The highlight's offset is 23
  // against the eye's 26, so both highlights sit 3 pixels towards the nose.
  for (int s : {-1, 1}) {
    p.Ellipse(150 + s * 26, 150, 10, 14);
    p.Fill(Hex("#2b1d1a"));
    p.Circle(150 + s * 23, 155, 4);
    p.Fill(Hex("#ffffff"));
    p.Ellipse(150 + s * 44, 118, 12, 7);
    p.Fill(Hex("#ff8a8a"), 0.6);
  }
  cairo_new_path(f.cr);
  // With y up, going from -0.3 down to -2.84 passes the lowest point of the circle and gives a
  // smile. cairo_arc would take the other way round, over the top.
  cairo_arc_negative(f.cr, 150, 118, 20, -0.3, -2.84);
  p.Stroke(Hex("#8a3b2a"), 5);
  p.Blob({{80, 170}, {110, 225}, {190, 228}, {225, 170}, {150, 200}});  // fringe
  p.Shade(Hex("#9c5a32"));
  p.Ellipse(150, 232, 100, 22);  // safari hat
  p.Shade(Hex("#e0b56a"));
  p.RoundRect(100, 228, 100, 50, 24);
  p.Shade(Hex("#e8c27a"));
  p.RoundRect(100, 234, 100, 14, 4);
  p.Fill(Hex("#7a5030"));
  return f.canvas.FinishCentred(name);
}

Picture Arrow() {
  Frame f(80, 80);
  // With y up, the third corner at y = 16 is the lowest, so the arrow points down.
  f.p.Polygon({{12, 56}, {68, 56}, {40, 16}});
  f.p.Shade(Hex("#ffd84a"));
  return f.canvas.FinishCentred("STORY_ARROW");
}

Picture Paw() {
  Frame f(120, 120);
  f.p.Ellipse(60, 44, 30, 25);
  f.p.Shade(Hex("#ffffff"), false);
  for (int i = 0; i < 4; ++i) {
    // The toes fan out on a circle of radius 44 around the pad, at 2.3, 1.78, 1.26 and 0.74
    // radians, from left to right and nearly even about the vertical.
    const double a = 2.3 - i * 0.52;
    f.p.Ellipse(60 + 44 * std::cos(a), 44 + 44 * std::sin(a), 12, 15);
    f.p.Shade(Hex("#ffffff"), false);
  }
  return f.canvas.FinishCentred("PAW");
}

// Frame k of the splash: a basket wobbles, opens and a baby rabbit pops out under a star title.
Picture SplashFrame(const BakeContext& ctx, const Picture& rabbit, int k) {
  Frame f(600, 600);
  // t runs from 0 at k = 0 to 1 at k = 11, so the 11 here belongs to the twelve frames the Splash
  // job asks for.
  const double t = k / 11.0;
  f.p.Circle(300, 300, 280);
  f.p.Fill(Hex("#3a2f5e"));
  f.p.Clipped([&] { f.p.Circle(300, 300, 278); }, [&] {
    for (int i = 0; i < 10; ++i) {
      // Ten rays 0.628 apart fill the circle. Over the sequence they turn by 0.6, just under one
      // gap, and grow from 0.12 to 0.22 in opacity.
      const double a = i * 0.628 + t * 0.6;
      f.p.Polygon({{300, 260}, {300 + 300 * std::cos(a), 260 + 300 * std::sin(a)},
                   {300 + 300 * std::cos(a + 0.25), 260 + 300 * std::sin(a + 0.25)}});
      f.p.Fill(Hex("#ffd84a"), 0.12 + 0.1 * t);
    }
  });
  // The rabbit first shows in frame 4 (t = 0.364, pop = 0.027) and is fully out from frame 10. The
  // sine makes it rise fast and settle gently, and the basket drawn afterwards hides its feet
  // while it is low.
  const double pop = std::clamp((t - 0.35) / 0.5, 0.0, 1.0);
  if (pop > 0) Paste(f, rabbit, 300, 150 + 110 * std::sin(pop * 1.57), 190 * (0.6 + 0.4 * pop));
  f.p.Scoped([&] {
    cairo_translate(f.cr, 300, 100);
    // Only frames 0 to 3 wobble, around the middle of the basket's base; from frame 4, when the
    // rabbit appears, the basket stands still.
    cairo_rotate(f.cr, t < 0.35 ? 0.08 * std::sin(k * 2.1) : 0.0);
    Basket(f, 0, 0, 260);
  });
  // The cast rounds down: the first star arrives in frame 2 (1.27) and all seven are there in
  // frame 11.
  const int stars = static_cast<int>(t * 7);
  for (int i = 0; i < stars; ++i) {
    f.p.Star(110 + i * 63, 500 + (i % 2) * 20, 22, 9, 5);
    f.p.Shade(Hex(i % 2 ? "#ff8fb1" : "#ffd84a"));
  }
  (void)ctx;
  return f.canvas.Finish("SPLASH_" + std::to_string(k), 300, 300, 0, true);
}

Picture LoadingPicture(const BakeContext& ctx) {
  Frame f(540, 960);
  WorldTheme t = ThemeOf(0, 1);
  Sky(f, t.skyTop, t.skyBottom, 540, 960);
  DrawCloud(f.p, 130, 820, 140);
  DrawCloud(f.p, 420, 700, 100);
  DrawHills(f.p, 540, 420, 30, t.far, 41, false);
  DrawHills(f.p, 540, 340, 20, t.near, 42, true);
  f.p.RoundRect(-10, -10, 560, 300, 0);
  f.p.Shade(t.ground, false);
  f.p.Scoped([&] {
    // The gate is drawn at x = 480 and shrunk by 0.55, which would put it at 264. The shift of 6
    // brings its middle to 270, half the picture's width.
    cairo_translate(f.cr, 270 - 480 * 0.55, 300);
    cairo_scale(f.cr, 0.55, 0.55);
    Gate(f, 480, 0, true);
  });
  Paste(f, Animal(ctx, "RABBIT", Stage::Adult, 0), 150, 300, 180);
  Paste(f, Animal(ctx, "PENGUIN", Stage::Adult, 2), 400, 300, 170, 1.0, true);
  return f.canvas.Finish("LOADING_PICTURE", 270, 480, 0, true);
}

nlohmann::json ReadPictureList(const std::string& contentDir) {
  const std::string path = contentDir + "/story/pictures.json";
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": missing");
  // With exceptions switched off, malformed JSON comes back as a discarded value. It then gets the
  // same error as a missing or wrongly typed "pictures", with the path in the message.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.contains("pictures") || !j["pictures"].is_array())
    throw std::runtime_error(path + ": \"pictures\" must be an array");
  return j["pictures"];
}

}  // namespace

// The lambdas capture nothing and work on the context they receive when run, so the returned jobs
// do not depend on the argument given here.
std::vector<BakeJob> StoryJobs(const BakeContext&) {
  std::vector<BakeJob> jobs;
  jobs.push_back({"Story", [](const BakeContext& ctx) {
                    AtlasJob atlas{"Story", {}};
                    for (const nlohmann::json& entry : ReadPictureList(ctx.contentDir)) {
                      // value() falls back to its default when the key is absent, but throws when
                      // the entry is not an object.
                      const std::string name = entry.value("name", "");
                      const std::string kind = entry.value("kind", "");
                      if (kind == "scene") atlas.pictures.push_back(Scene(ctx, name));
                      else if (kind == "keeper") atlas.pictures.push_back(Keeper(name));
                      else if (kind == "animal") atlas.pictures.push_back(DrawAvatar(ctx.LookOf(entry.value("species", "")), name));
                      else throw std::runtime_error("story picture \"" + name + "\": unknown kind \"" + kind + "\"");
                      // back() is this entry's picture because each branch above either adds
                      // exactly one or throws.
                      atlas.pictures.back().outline = false;
                    }
                    atlas.pictures.push_back(Arrow());
                    atlas.pictures.back().outline = false;
                    WriteAtlas(atlas, ctx.outDir + "/atlases");
                  }});
  jobs.push_back({"Splash", [](const BakeContext& ctx) {
                    AtlasJob atlas{"Splash", {}};
                    // The rabbit is drawn once and shared by all the frames; SplashFrame only
                    // scales and moves it.
                    const Picture rabbit = DrawAnimal(ctx.LookOf("RABBIT"), ctx.elements, Stage::Baby, -1, "rabbit");
                    for (int k = 0; k < 12; ++k) atlas.pictures.push_back(SplashFrame(ctx, rabbit, k));
                    atlas.pictures.push_back(LoadingPicture(ctx));
                    atlas.pictures.push_back(Paw());
                    for (Picture& p : atlas.pictures) p.outline = false;
                    WriteAtlas(atlas, ctx.outDir + "/atlases");
                  }});
  return jobs;
}

}  // namespace bake
