// The item atlas ("Items"): the shop pictures named by ItemsData. Animal items use the animal
// pictures (Baby, and Teen and Adult in their default dress), dress items DRESS_<TAG> show the
// element's scarf and badge, power-ups POWERUP_* their own icons, and tree items the trees.
#include <cmath>
#include <stdexcept>

#include "tools/baker/AnimalArt.h"
#include "tools/baker/AnimalPainter.h"
#include "tools/baker/BakeContext.h"
#include "tools/baker/WorldArt.h"

namespace bake {

// Must stay outside the unnamed namespace below; declared in there, it would name a separate
// function local to this file, with no definition.
Stage StageOfLevel(int level);

namespace {

Picture Dress(const ElementColours& e, int element, const std::string& name) {
  Canvas c(240, 240);
  c.SetModel(120, 120, 1.0);
  Pen& p = c.pen();
  p.lineWidth = 4;
  // A scarf tied in a ring with the element badge on it.
  cairo_new_path(c.cr());
  cairo_arc(c.cr(), 0, 10, 62, 0, 2 * M_PI);
  // The wider stroke in the outline colour shows as a border of 4 units on both sides of the scarf
  // ring.
  p.Stroke(p.OutlineOf(e.main), 34);
  cairo_new_path(c.cr());
  cairo_arc(c.cr(), 0, 10, 62, 0, 2 * M_PI);
  p.Stroke(e.main, 26);
  p.Blob({{-20, -50}, {-50, -100}, {-25, -105}, {0, -55}});
  p.Shade(e.dark);
  // The badge sits on the lowest part of the ring and is painted last, hiding where the scarf's
  // tail joins. Its inner disc leaves a pale rim of 7 units.
  p.Circle(0, -48, 34);
  p.Shade(Hex("#ffe08a"));
  p.Circle(0, -48, 27);
  p.Shade(e.dark, false);
  DrawElementSymbol(p, element, 0, -48, 20, e);
  return c.FinishCentred(name);
}

// The name picks the artwork on a common disc. An unknown name falls through to the last branch,
// so a new power-up without its own case gets the bars and raises no error.
Picture PowerUp(const std::string& name) {
  Canvas c(240, 240);
  c.SetModel(120, 120, 1.0);
  Pen& p = c.pen();
  p.lineWidth = 4;
  cairo_t* cr = c.cr();
  p.Circle(0, 0, 100);
  p.Shade(Hex("#fff0c8"));
  if (name == "POWERUP_KEEPER") {
    p.Ellipse(0, -10, 80, 18);
    p.Shade(Hex("#e0c27a"));
    p.Ellipse(0, 10, 48, 38);
    p.Shade(Hex("#e9cf8a"));
    p.RoundRect(-48, -6, 96, 12, 6);
    p.Fill(Hex("#8a5a36"));
  } else if (name == "POWERUP_SPAWNTIME") {
    p.Circle(0, 0, 62);
    p.Shade(Hex("#ffffff"));
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, 42);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 30, -10);
    p.Stroke(Hex("#3d3d4d"), 8);
    p.Polygon({{40, 40}, {80, 40}, {60, 75}});
    p.Shade(Hex("#5cc45a"));
  } else if (name == "POWERUP_SPAWNQUALITY") {
    p.Blob({{-60, 20}, {60, 20}, {50, -50}, {-50, -50}});
    p.Shade(Hex("#d9a05a"));
    p.Star(0, 40, 42, 18, 5);
    p.Shade(Hex("#ffd23f"));
  } else {  // POWERUP_JAIL and any other power-up
    for (int i = 0; i < 4; ++i) {
      // Bars stand at x = -48, -20, 8 and 36, symmetric about the centre. The two beams are drawn
      // afterwards and cover their ends.
      p.RoundRect(-48 + i * 28, -55, 12, 100, 6);
      p.Shade(Hex("#8d96a3"));
    }
    p.RoundRect(-62, -66, 124, 20, 8);
    p.Shade(Hex("#9a6a42"));
    p.RoundRect(-62, 40, 124, 20, 8);
    p.Shade(Hex("#9a6a42"));
    p.Polygon({{40, 30}, {85, 30}, {62, 80}});
    p.Shade(Hex("#5cc45a"));
  }
  return c.FinishCentred(name);
}

}  // namespace

std::vector<BakeJob> ItemJobs(const BakeContext&) {
  return {{"Items", [](const BakeContext& ctx) {
             AtlasJob a{"Items", {}};
             // Each name is tried as an animal, then a dress, then a tree, then a power-up. The
             // picture is stored under that same name, in the order of itemSprites.
             for (const std::string& name : ctx.content.itemSprites) {
               const AnimalEntry* animal = nullptr;
               // The loop does not stop at a match, so if several animals share a sprite name the
               // last one is used.
               for (const AnimalEntry& e : ctx.content.animals)
                 if (e.spriteName == name) animal = &e;
               if (animal) {
                 a.pictures.push_back(DrawAnimal(ctx.LookOf(animal->species), ctx.elements, StageOfLevel(animal->level),
                                                 animal->decorType, name));
                 continue;
               }
               bool done = false;
               for (int k = 0; k < 4 && !done; ++k) {
                 if (name == std::string("DRESS_") + kElementTags[k]) {
                   a.pictures.push_back(Dress(ctx.elements.at(kElementTags[k]), k, name));
                   done = true;
                 }
               }
               for (const WorldEntry& w : ctx.content.worlds) {
                 // Checking done here stops further matches, so a tree name shared by several
                 // worlds gives one picture, in the theme of the first. The index counts from 0
                 // and the tree level from 1.
                 for (std::size_t l = 0; l < w.trees.size() && !done; ++l) {
                   if (w.trees[l] == name) {
                     a.pictures.push_back(DrawTree(ThemeOf(w.zone, 0), static_cast<int>(l) + 1, name));
                     done = true;
                   }
                 }
               }
               // rfind with position 0 can match only at the start of the name, which makes it a
               // prefix test.
               if (!done && name.rfind("POWERUP_", 0) == 0) {
                 a.pictures.push_back(PowerUp(name));
                 done = true;
               }
               // Throwing here leaves the job before WriteAtlas, so one unknown name means that no
               // item atlas is written in this run.
               if (!done)
                 throw std::runtime_error("ItemsData names picture \"" + name +
                                          "\", which is no animal, dress (DRESS_<TAG>), tree or power-up (POWERUP_*)");
             }
             WriteAtlas(a, ctx.outDir + "/atlases");
           }}};
}

}  // namespace bake
