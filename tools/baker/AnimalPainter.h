// AnimalPainter: the parts of one animal picture (body plan, head, face, features, dress), shared
// by AnimalBody.cpp, AnimalHead.cpp and AnimalDress.cpp. Model units, y up, ground at y = 0.
#pragma once
#include "tools/baker/AnimalArt.h"
#include "tools/baker/Draw.h"

namespace bake {

struct AnimalGeo {
  double bx = 0, by = 0, brx = 0, bry = 0;  // body ellipse
  double hx = 0, hy = 0, hrx = 0, hry = 0;  // head ellipse (the face area of a merged body)
  double neck = 0, leg = 0, eye = 0;
  bool merged = false;  // head and body are one shape (whales)
  double scale = 1;     // pixels per model unit
};

class AnimalPainter {
 public:
  AnimalPainter(Pen& pen, const Look& look, Stage stage, const ElementColours* dress, int element);
  void DrawWhole();
  void DrawHeadOnly();
  AnimalGeo g;

 private:
  Pen& p;
  const Look& L;
  Stage stage;
  const ElementColours* dress;  // null: no element dress
  int element;
  Rgb fur, belly;
  bool headOnly_ = false;

  bool Baby() const { return stage == Stage::Baby; }
  bool Grown() const { return stage != Stage::Baby && stage != Stage::Teen; }
  double Grow(double baby, double teen, double adult) const;
  // Draws a shape filled with `c` and outlined: `path` builds the path.
  void Part(const std::function<void()>& path, Rgb c, bool outline = true);
  // Union of circles with one outline around them all (wool, manes, clouds).
  void Cloud(const std::vector<Point>& centres, const std::vector<double>& radii, Rgb c);

  // Body (AnimalBody.cpp).
  void BodyPath() const;
  void Tail();
  void BackFeatures();
  void Legs();
  void Body();
  void Feet();
  void Arms();
  void Neck();
  // Head (AnimalHead.cpp).
  void HeadBack();
  void HeadPath() const;
  void Head();
  void Face();
  void Eyes();
  void Snout();
  void HeadTop();
  // Dress (AnimalDress.cpp).
  void CapeBack();
  void SwordBack();
  void DressNeck();
  void DressChest();
  void DressArms();
  void DressHead();
  void HeroMask();
  void GoldenCrown();
  void Sparkles();
};

// Draws the element symbol (flame, bolt, snowflake, crossed blades) centred at (cx, cy).
void DrawElementSymbol(Pen& pen, int element, double cx, double cy, double r, const ElementColours& c);

}  // namespace bake
