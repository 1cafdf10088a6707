// PolygonMath: orientation tests and the even-odd crossing rule.
#include "engine/physics/PolygonMath.h"

#include <algorithm>

namespace zoomix::PolygonMath {

namespace {
// Twice the signed area of triangle o, a, b: positive when b lies to the left of the line from o
// to a, zero when the three are in line. For o (0,0), a (2,0), b (1,1) it is 2 * 1 - 0 * 1 = 2.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
int Sign(float v) { return (v > 0) - (v < 0); }
// Tests only the box around ab, so it answers for the segment itself only once Cross has come out
// zero; callers check that first.
bool OnSegment(Vector2 a, Vector2 b, Vector2 p) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}
}  // namespace

bool SegmentsIntersect(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
  const int d1 = Sign(Cross(c, d, a)), d2 = Sign(Cross(c, d, b));
  const int d3 = Sign(Cross(a, b, c)), d4 = Sign(Cross(a, b, d));
  // A zero sign makes its product zero, so touching and collinear cases fall through to the tests
  // below.
  if (d1 * d2 < 0 && d3 * d4 < 0) return true;
  if (d1 == 0 && OnSegment(c, d, a)) return true;
  if (d2 == 0 && OnSegment(c, d, b)) return true;
  if (d3 == 0 && OnSegment(a, b, c)) return true;
  if (d4 == 0 && OnSegment(a, b, d)) return true;
  return false;
}

bool ContainsPoint(const std::vector<Vector2>& poly, Vector2 p) {
  const std::size_t n = poly.size();
  if (n < 3) return false;
  bool inside = false;
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vector2 a = poly[i], b = poly[j];
    if (Sign(Cross(a, b, p)) == 0 && OnSegment(a, b, p)) return true;  // on the boundary
    // A corner exactly at p.y counts as not above, so a crossing through a shared corner is not
    // counted twice, and level edges never reach the division.
    if ((a.y > p.y) != (b.y > p.y)) {
      const float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (p.x < x) inside = !inside;
    }
  }
  return inside;
}

bool PolygonsOverlap(const std::vector<Vector2>& a, const std::vector<Vector2>& b) {
  if (a.size() < 3 || b.size() < 3) return false;
  for (std::size_t i = 0, pi = a.size() - 1; i < a.size(); pi = i++) {
    for (std::size_t j = 0, pj = b.size() - 1; j < b.size(); pj = j++) {
      if (SegmentsIntersect(a[pi], a[i], b[pj], b[j])) return true;
    }
  }
  // No edges cross: either apart, or one wholly inside the other.
  return ContainsPoint(b, a[0]) || ContainsPoint(a, b[0]);
}

}  // namespace zoomix::PolygonMath
