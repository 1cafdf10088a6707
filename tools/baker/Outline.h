// Outline tracing: turns a picture's alpha mask into a few simplified closed polygons for the
// physics colliders. The boundary between covered and empty pixels is walked cell by cell (a
// marching-squares walk on pixel edges), holes are dropped, specks are ignored, and each loop is
// simplified with Douglas-Peucker until it has at most `maxPoints` points.
#pragma once
#include <cairo.h>

#include <vector>

#include "tools/baker/Draw.h"

namespace bake {

// Loops in pixel coordinates of the image (top-left origin, y down), counter-clockwise on screen.
std::vector<std::vector<Point>> TraceOutline(cairo_surface_t* image, int alphaThreshold = 110, int maxPoints = 24,
                                             double minArea = 60.0);

// Douglas-Peucker simplification of a closed loop.
std::vector<Point> SimplifyLoop(const std::vector<Point>& loop, double tolerance);

}  // namespace bake
