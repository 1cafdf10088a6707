// Backgrounds and grounds of the worlds, and the bake jobs of all world pictures.
#include "tools/baker/WorldArt.h"

#include <cmath>

#include "tools/baker/AnimalArt.h"
#include "tools/baker/BakeContext.h"
#include "tools/baker/PictureNames.h"
#include "tools/baker/WorldScenery.h"

namespace bake {

// Paints the backgrounds and floors of the worlds and lists the jobs that bake all world pictures
// into atlases. WorldJobs returns jobs that later walk the content's worlds; PlaceInZone turns a
// world into its variation within the zone, ThemeOf turns zone and variation into colours and
// features, and the draw functions paint from that theme. DrawBackground works from the sky
// forward to the lower corners, each layer covering the feet of the one behind. Scattered pieces
// come from dice seeded with the world's id, so worlds of one theme still differ.
Picture DrawBackground(const WorldTheme& t, int worldIndex, const std::string& name, double scale) {
  const int W = kBackgroundWidth, H = kBackgroundHeight;
  Canvas canvas(static_cast<int>(W * scale + 0.5), static_cast<int>(H * scale + 0.5));
  // The origin becomes the bottom-left corner and the scale is applied here, so all coordinates
  // below are in full-size units, whatever the output size.
  canvas.SetModel(0, H * scale, scale);
  Pen& p = canvas.pen();
  p.lineWidth = 4;
  cairo_t* cr = canvas.cr();
  // The scatter below takes its numbers from this one sequence. Adding, removing or moving a Range
  // call changes the place and size of what is drawn after it.
  Dice d(static_cast<std::uint32_t>(worldIndex * 977 + 13));
  // Height above the bottom edge. Hills, water, ground and props are all placed relative to it, so
  // changing it moves the landscape as a whole.
  const double horizon = 1380;
  // Sky.
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, H, 0, horizon - 200);
  cairo_pattern_add_color_stop_rgb(sky, 0, t.skyTop.r, t.skyTop.g, t.skyTop.b);
  cairo_pattern_add_color_stop_rgb(sky, 1, t.skyBottom.r, t.skyBottom.g, t.skyBottom.b);
  cairo_rectangle(cr, 0, 0, W, H);
  cairo_set_source(cr, sky);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);
  if (t.night) {
    for (int i = 0; i < 70; ++i) {
      p.Circle(d.Range(0, W), d.Range(horizon, H), d.Range(1.2, 3.2));
      p.Fill(Rgb{1, 1, 0.9}, d.Range(0.4, 0.95));
    }
  }
  if (t.aurora) {
    // Three wavy ribbons at heights 1650, 1580 and 1510, with widths 60, 48 and 36. The band
    // number shifts the sine so they do not run parallel, and the lines begin and end outside the
    // picture to hide their ends.
    for (int band = 0; band < 3; ++band) {
      cairo_new_path(cr);
      const double y0 = 1650 - band * 70;
      cairo_move_to(cr, -50, y0);
      for (int x = 0; x <= W + 100; x += 60) cairo_line_to(cr, x, y0 + std::sin(x * 0.006 + band) * 70);
      const Rgb c = band == 1 ? Hex("#9b7bff") : Hex("#6bffc8");
      cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.35);
      cairo_set_line_width(cr, 60 - band * 12);
      cairo_stroke(cr);
    }
  }
  if (t.sun) {
    // The variation moves the sun sideways by 170 and lowers it by 60 when odd: variation 3 puts
    // it at x = 670, y = 1640.
    const double sx = 160 + t.variation * 170, sy = 1700 - (t.variation % 2) * 60;
    const Rgb sun = t.theme == Theme::Savanna ? Hex("#fff0a0") : Hex("#fff7c9");
    cairo_pattern_t* glow = cairo_pattern_create_radial(sx, sy, 40, sx, sy, 230);
    cairo_pattern_add_color_stop_rgba(glow, 0, sun.r, sun.g, sun.b, 0.7);
    // The glow reaches zero opacity at radius 230, the radius of the arc filled below, so no rim
    // shows.
    cairo_pattern_add_color_stop_rgba(glow, 1, sun.r, sun.g, sun.b, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, sx, sy, 230, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    p.Circle(sx, sy, 80);
    p.Fill(sun);
  } else {
    p.Circle(860, 1760, 60);
    p.Fill(Hex("#f4f1da"));
    // A second disc in the sky's top colour, shifted right and up, covers most of the moon and
    // leaves a crescent. This branch depends on t.sun alone, not on t.night.
    p.Circle(885, 1775, 52);
    p.Fill(t.skyTop);
  }
  for (int i = 0; i < 4; ++i) DrawCloud(p, d.Range(60, W - 60), d.Range(horizon + 120, H - 80), d.Range(170, 280), t.night ? 0.25 : 0.9);
  // Far and near hills, by theme.
  p.lineWidth = 0;
  // The far layer is icebergs for Frozen, flat-topped mountains for Savanna variation 2 and hills
  // otherwise. The icebergs and mountains stand at horizon - 40, where the nearer layers cover
  // their feet.
  if (t.theme == Theme::Frozen) {
    for (int i = 0; i < 4; ++i) DrawIceberg(p, 140 + i * 270 + d.Range(-40, 40), horizon - 40, d.Range(200, 300), d.Range(150, 260), t.far);
  } else if (t.theme == Theme::Savanna && t.variation == 2) {
    for (int i = 0; i < 3; ++i) {
      const double x = 100 + i * 400 + d.Range(-50, 50), w = d.Range(220, 320), h = d.Range(140, 220);
      // The top is 70 percent as wide as the base: a width of 300 gives a plateau of 210.
      p.Polygon({{x - w / 2, horizon - 40}, {x - w * 0.35, horizon + h}, {x + w * 0.35, horizon + h}, {x + w / 2, horizon - 40}});
      p.Fill(t.far);
    }
  } else {
    DrawHills(p, W, horizon + 60, 50, t.far, worldIndex * 31 + 1, false);
  }
  p.lineWidth = 4;
  if (t.waterBand) {
    // RoundRect only sets the path here; the gradient fills it below. The band runs from 1230 to
    // 1420 and hides the base of the far layer at 1340.
    p.RoundRect(-20, horizon - 150, W + 40, 190, 0);
    cairo_pattern_t* w = cairo_pattern_create_linear(0, horizon + 40, 0, horizon - 150);
    cairo_pattern_add_color_stop_rgb(w, 0, Lighten(t.water, 0.3).r, Lighten(t.water, 0.3).g, Lighten(t.water, 0.3).b);
    cairo_pattern_add_color_stop_rgb(w, 1, t.water.r, t.water.g, t.water.b);
    cairo_set_source(cr, w);
    cairo_fill(cr);
    cairo_pattern_destroy(w);
    for (int i = 0; i < 14; ++i) {
      const double x = d.Range(20, W - 20), y = d.Range(horizon - 140, horizon + 20);
      p.RoundRect(x, y, d.Range(30, 70), 5, 2.5);
      p.Fill(Rgb{1, 1, 1}, 0.5);
    }
  }
  // With water the near hills drop from 1340 to 1220, which leaves most of the band in view and
  // hides its lower edge. groundTop below moves down in the same way, from 1260 to 1150.
  DrawHills(p, W, horizon - 40 - (t.waterBand ? 120 : 0), 35, t.near, worldIndex * 17 + 5, false);
  // The ground of the world fills the lower screen.
  const double groundTop = horizon - 120 - (t.waterBand ? 110 : 0);
  cairo_pattern_t* gr = cairo_pattern_create_linear(0, groundTop, 0, 0);
  cairo_pattern_add_color_stop_rgb(gr, 0, Darken(t.ground, 0.08).r, Darken(t.ground, 0.08).g, Darken(t.ground, 0.08).b);
  cairo_pattern_add_color_stop_rgb(gr, 1, Lighten(t.ground, 0.05).r, Lighten(t.ground, 0.05).g, Lighten(t.ground, 0.05).b);
  // The hills give the ground a wavy upper edge in a flat colour. The gradient rectangle starts 20
  // lower so that it does not cut that edge off straight.
  DrawHills(p, W, groundTop, 18, t.ground, worldIndex * 7 + 3, false);
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, W, groundTop - 20);
  cairo_set_source(cr, gr);
  cairo_fill(cr);
  cairo_pattern_destroy(gr);
  // Props along the horizon and at the edges of the ground.
  p.lineWidth = 3.5;
  for (int i = 0; i < 6; ++i) {
    // Places are 190 apart and shift by at most 40 either way, so neighbours stay at least 110
    // apart. The feet lie 10 to 60 below groundTop, on the ground.
    const double x = 60 + i * 190 + d.Range(-40, 40), y = groundTop - d.Range(10, 60);
    switch (t.theme) {
      case Theme::Meadow:
        if (t.variation == 2) DrawPine(p, x, y, d.Range(160, 230), Hex("#3f8a4a"), false);
        else DrawBush(p, x, y + 20, d.Range(40, 60), Darken(t.near, 0.1));
        break;
      case Theme::Savanna:
        if (i % 2 == 0) DrawAcacia(p, x, y, d.Range(150, 220), Darken(t.accent, t.variation == 1 ? 0.35 : 0.1), Hex("#7a4a2a"));
        else DrawBush(p, x, y + 15, d.Range(25, 40), Darken(t.accent, 0.15));
        break;
      case Theme::Frozen:
        if (t.variation == 2) DrawPine(p, x, y, d.Range(150, 220), Hex("#3d7a6a"), true);
        else {
          // Snow drifts along the shore.
          p.Ellipse(x, y + 6, d.Range(50, 80), d.Range(14, 20));
          p.Shade(Lighten(t.ground, 0.35));
        }
        break;
    }
  }
  // Ground details.
  for (int i = 0; i < 90; ++i) {
    // Details stay at least 60 below groundTop, at or below the feet of the props.
    const double x = d.Range(10, W - 10), y = d.Range(20, groundTop - 60);
    switch (t.theme) {
      case Theme::Meadow:
        // Every third piece is a flower, and i % 2 alternates the colour among those: 0 is white,
        // 3 has the accent colour, 6 is white again.
        if (i % 3 == 0) DrawFlower(p, x, y, d.Range(7, 11), i % 2 ? t.accent : Hex("#ffffff"));
        else DrawTuft(p, x, y, d.Range(14, 22), Darken(t.ground, 0.2));
        break;
      case Theme::Savanna:
        if (i % 4 == 0) DrawStone(p, x, y, d.Range(6, 12), Darken(t.ground, 0.2));
        else DrawTuft(p, x, y, d.Range(14, 26), Darken(t.ground, 0.28));
        break;
      case Theme::Frozen:
        p.Ellipse(x, y, d.Range(12, 30), d.Range(4, 8));
        p.Fill(Lighten(t.groundEdge, 0.45), 0.6);
        break;
    }
  }
  // Foreground pieces in the lower corners frame the floor.
  p.lineWidth = 5;
  // The two sides mirror each other, with offsets pointing inwards. These pieces come last because
  // they stand in front of everything else.
  for (int side = 0; side < 2; ++side) {
    const double x = side == 0 ? 30 : W - 30;
    switch (t.theme) {
      case Theme::Meadow:
        DrawBush(p, x, 70, 120, Darken(t.ground, 0.18));
        DrawFlower(p, x + (side == 0 ? 60 : -60), 150, 16, t.accent);
        break;
      case Theme::Savanna:
        DrawStone(p, x, 40, 110, Darken(t.ground, 0.3));
        // On the left the tufts stand at x = 120, 150, 180 and 210; on the right at the same
        // distances from the other edge.
        for (int k = 0; k < 4; ++k) DrawTuft(p, x + (side == 0 ? 1 : -1) * (90 + k * 30), 60 + (k % 2) * 20, 60, Darken(t.ground, 0.35));
        break;
      case Theme::Frozen:
        p.Ellipse(x, 20, 170, 90);
        p.Shade(Lighten(t.ground, 0.3));
        DrawIceberg(p, x + (side == 0 ? 40 : -40), 60, 120, 150, Hex("#d6efff"));
        break;
    }
  }
  return canvas.Finish(name, W * scale / 2, H * scale / 2, 0, true);
}

Picture DrawGround(const WorldTheme& t, int worldIndex, const std::string& name, double scale) {
  const int W = 1000, H = 1120;
  Canvas canvas(static_cast<int>(W * scale + 0.5), static_cast<int>(H * scale + 0.5));
  // Here x = 0 is the middle of the picture and y = 0 its bottom edge, so the floor can be
  // described symmetrically.
  canvas.SetModel(W * scale / 2, H * scale, scale);
  Pen& p = canvas.pen();
  p.lineWidth = 6;
  cairo_t* cr = canvas.cr();
  Dice d(static_cast<std::uint32_t>(worldIndex * 131 + 7));
  std::vector<Point> rim;
  const int n = 18;
  for (int i = 0; i < n; ++i) {
    const double a = i * 2 * M_PI / n;
    const double wob = 1.0 + d.Range(-0.035, 0.035);
    // The 18 points lie 20 degrees apart on an ellipse, each moved in or out by up to 3.5 percent.
    // At most they reach x = 470 * 1.035 = 486 of the 500 available. The lowest is 570 - 538 = 32,
    // or 10 after the edge's drop of 22, so larger radii need a larger canvas.
    rim.push_back({std::cos(a) * 470 * wob, 570 + std::sin(a) * 520 * wob});
  }
  // The edge: a thicker band below the floor, like the side of a raised lawn.
  std::vector<Point> edge = rim;
  // The same outline moved down by 22 is painted first, so only a strip along the lower rim stays
  // visible under the floor.
  for (auto& q : edge) q.y -= 22;
  p.Blob(edge);
  p.Shade(t.groundEdge);
  p.Blob(rim);
  // The outline is kept because it is needed twice more, as the clip for the pattern and for the
  // final stroke. The copy belongs to this function and is released after the stroke.
  cairo_path_t* floor = cairo_copy_path(cr);
  p.Shade(t.groundLight);
  cairo_save(cr);
  cairo_append_path(cr, floor);
  cairo_clip(cr);
  switch (t.theme) {
    case Theme::Meadow:
      // Slanted stripes 80 wide with gaps of 80, each leaning 200 to the right over the full
      // height. They run beyond the floor, and the clip trims them.
      for (int i = -6; i <= 6; i += 2) {
        p.Polygon({{i * 80.0 - 40, 0}, {i * 80.0 + 40, 0}, {i * 80.0 + 240, H}, {i * 80.0 + 160, H}});
        p.Fill(Darken(t.groundLight, 0.05), 0.7);
      }
      break;
    case Theme::Savanna:
      for (int i = 0; i < 9; ++i) {
        cairo_new_path(cr);
        const double y = 120 + i * 115;
        cairo_move_to(cr, -500, y);
        // Adding i shifts the wave from line to line, so the nine ripples do not look like copies
        // of one another.
        for (int x = -500; x <= 500; x += 50) cairo_line_to(cr, x, y + std::sin(x * 0.02 + i) * 10);
        p.Stroke(Darken(t.groundLight, 0.08), 6);
      }
      break;
    case Theme::Frozen:
      for (int i = 0; i < 7; ++i) {
        p.Ellipse(d.Range(-360, 360), d.Range(150, 1000), d.Range(60, 130), d.Range(25, 45));
        p.Fill(Hex("#d8ecfa"), 0.8);
      }
      break;
  }
  // The clip has to be lifted before the rim is stroked, or the outer half of the line would be
  // cut away.
  cairo_restore(cr);
  cairo_append_path(cr, floor);
  p.Stroke(p.OutlineOf(t.groundLight), 6);
  cairo_path_destroy(floor);
  return canvas.FinishCentred(name, 0);
}

namespace {

// Each scale is used both for drawing and for the atlas's pixels per unit. The two uses must
// agree, since together they keep a picture's size in units the same when its resolution changes.
constexpr double kBackgroundScale = 2.0 / 3.0, kGroundScale = 0.5;

// Counts the worlds of the same zone that come earlier in the list: with zones 0, 0, 1 the places
// are 0, 1, 0. The result depends on list order, so reordering worlds changes their look. An id
// that is not found gives 0.
int PlaceInZone(const ContentNames& c, const WorldEntry& w) {
  int k = 0;
  for (const WorldEntry& o : c.worlds) {
    if (o.id == w.id) return k;
    if (o.zone == w.zone) ++k;
  }
  return 0;
}

}  // namespace

std::vector<BakeJob> WorldJobs(const BakeContext&) {
  std::vector<BakeJob> jobs;
  // Backgrounds at 2/3 of the screen size (66.67 pixels per unit keeps them 10.8 x 19.2 units),
  // each on a page of its own in backgrounds/, named after the picture: the game loads a world's
  // background when the world is first shown and lets go of it when its zone closes.
  // Grounds are flat shapes and keep half size.
  jobs.push_back({"Worlds", [](const BakeContext& ctx) {
                    std::set<std::string> done;
                    for (const WorldEntry& w : ctx.content.worlds) {
                      // Worlds may share a background. The first one in the list draws it, so that
                      // world's theme and id decide how it looks.
                      if (!done.insert(w.background).second) continue;
                      AtlasJob atlas{w.background, {}, kPixelsPerUnit * kBackgroundScale, true};
                      atlas.pictures.push_back(DrawBackground(ThemeOf(w.zone, PlaceInZone(ctx.content, w)), w.id, w.background, kBackgroundScale));
                      WriteAtlas(atlas, ctx.outDir + "/backgrounds");
                    }
                  }});
  jobs.push_back({"Grounds", [](const BakeContext& ctx) {
                    AtlasJob atlas{"Grounds", {}, kPixelsPerUnit * kGroundScale};
                    for (const WorldEntry& w : ctx.content.worlds)
                      atlas.pictures.push_back(DrawGround(ThemeOf(w.zone, PlaceInZone(ctx.content, w)), w.id, w.ground, kGroundScale));
                    WriteAtlas(atlas, ctx.outDir + "/atlases");
                  }});
  jobs.push_back({"Props", [](const BakeContext& ctx) {
                    AtlasJob atlas{"Props", {}};
                    std::set<std::string> done;
                    for (const WorldEntry& w : ctx.content.worlds) {
                      // A tree name is drawn once across all worlds. Its position in the list
                      // where it first appears, counted from 1, goes to DrawTree, and the zone's
                      // first theme gives the colours.
                      for (std::size_t l = 0; l < w.trees.size(); ++l) {
                        if (!done.insert(w.trees[l]).second) continue;
                        atlas.pictures.push_back(DrawTree(ThemeOf(w.zone, 0), static_cast<int>(l) + 1, w.trees[l]));
                      }
                    }
                    atlas.pictures.push_back(DrawHouse(names::kHouse));
                    WriteAtlas(atlas, ctx.outDir + "/atlases");
                  }});
  jobs.push_back({"Jails", [](const BakeContext& ctx) {
                    AtlasJob atlas{"Jails", {}};
                    std::set<std::string> done;
                    for (const WorldEntry& w : ctx.content.worlds)
                      if (done.insert(w.jail).second) atlas.pictures.push_back(DrawJail(ThemeOf(w.zone, 0), w.jail));
                    // The avatars come from the content's species list and carry the species' own
                    // name as picture name, next to the jails in the same atlas.
                    for (const std::string& s : ctx.content.species) atlas.pictures.push_back(DrawAvatar(ctx.LookOf(s), s));
                    atlas.pictures.push_back(DrawQuestionAvatar(names::kQuestion));
                    atlas.pictures.push_back(DrawDiamondAvatar(names::kDiamond));
                    WriteAtlas(atlas, ctx.outDir + "/atlases");
                  }});
  jobs.push_back({"WorldIcons", [](const BakeContext& ctx) {
                    AtlasJob atlas{"WorldIcons", {}};
                    for (const WorldEntry& w : ctx.content.worlds) {
                      // The place in the zone is needed twice: it selects the theme and is also
                      // handed to the icon drawing.
                      const int k = PlaceInZone(ctx.content, w);
                      atlas.pictures.push_back(DrawWorldIcon(ThemeOf(w.zone, k), k, w.icon));
                    }
                    WriteAtlas(atlas, ctx.outDir + "/atlases");
                  }});
  jobs.push_back({"ZoneIcons", [](const BakeContext& ctx) {
                    AtlasJob atlas{"ZoneIcons", {}};
                    // The position in zoneIcons serves as the zone number, so the list must stay
                    // in zone order.
                    for (std::size_t z = 0; z < ctx.content.zoneIcons.size(); ++z)
                      atlas.pictures.push_back(DrawZoneIcon(ThemeOf(static_cast<int>(z), 0), ctx.content.zoneIcons[z]));
                    WriteAtlas(atlas, ctx.outDir + "/atlases");
                  }});
  return jobs;
}

}  // namespace bake
