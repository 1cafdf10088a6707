// WorldScenery: small scenery pieces shared by backgrounds, grounds and icons (clouds, hills,
// bushes, flowers, acacias, pines, icebergs, stones). Model space, y up.
#pragma once
#include "tools/baker/Draw.h"
#include "tools/baker/WorldTheme.h"

namespace bake {

void DrawCloud(Pen& p, double cx, double cy, double w, double alpha = 0.95);
// A band of rolling hills whose top wanders around `top`, filled down to y = 0.
void DrawHills(Pen& p, double width, double top, double amplitude, Rgb c, std::uint32_t seed, bool outline);
void DrawBush(Pen& p, double cx, double cy, double r, Rgb c);
void DrawFlower(Pen& p, double cx, double cy, double r, Rgb petal);
void DrawAcacia(Pen& p, double cx, double base, double h, Rgb leaves, Rgb trunk);
void DrawPine(Pen& p, double cx, double base, double h, Rgb c, bool snow);
void DrawIceberg(Pen& p, double cx, double base, double w, double h, Rgb c);
void DrawStone(Pen& p, double cx, double cy, double r, Rgb c);
void DrawTuft(Pen& p, double cx, double cy, double h, Rgb c);

}  // namespace bake
