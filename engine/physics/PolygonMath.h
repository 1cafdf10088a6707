// PolygonMath: the 2D geometry behind colliders: point in polygon (even-odd, so concave outlines
// work), segment intersection, and overlap of two closed polygons (an edge crossing or one lying
// inside the other).
#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace zoomix::PolygonMath {

// Inside or on the boundary of the closed path.
bool ContainsPoint(const std::vector<Vector2>& polygon, Vector2 p);
// Closed segments ab and cd share a point (touching counts).
bool SegmentsIntersect(Vector2 a, Vector2 b, Vector2 c, Vector2 d);
// Two closed paths share any area or boundary point.
bool PolygonsOverlap(const std::vector<Vector2>& a, const std::vector<Vector2>& b);

}  // namespace zoomix::PolygonMath
