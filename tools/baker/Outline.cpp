// Outline tracing: pixel-edge boundary walk and Douglas-Peucker simplification.
#include "tools/baker/Outline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace bake {
namespace {

// Traces the covered area of an image into polygons and thins their points. TraceOutline calls
// TraceAt up to three times with looser limits until a loop is found. TraceAt marks the pixel
// edges between covered and empty cells, chains them into loops, sorts these by SignedArea and
// shortens each through SimplifyLoop. SignedArea is the shoelace sum: with the edge directions
// used here, outer borders come out positive and holes negative, and the area filter relies on
// that sign.
double SignedArea(const std::vector<Point>& p) {
  double a = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Point& q = p[i];
    const Point& r = p[(i + 1) % p.size()];
    a += q.x * r.y - r.x * q.y;
  }
  return a / 2;
}

double DistanceToSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  // Position of the nearest point along a-b, 0 at a and 1 at b. A segment of zero length uses a
  // itself, which avoids dividing by zero.
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
  return std::sqrt(ex * ex + ey * ey);
}

void Simplify(const std::vector<Point>& p, std::size_t first, std::size_t last, double tol, std::vector<char>& keep) {
  if (last <= first + 1) return;
  double best = -1;
  std::size_t index = first;
  for (std::size_t i = first + 1; i < last; ++i) {
    const double d = DistanceToSegment(p[i], p[first], p[last]);
    if (d > best) best = d, index = i;
  }
  // Strictly inside the range, the farthest point decides. If it is within tol, the whole stretch
  // collapses to its two ends, which the caller has already marked.
  if (best > tol) {
    keep[index] = 1;
    Simplify(p, first, index, tol, keep);
    Simplify(p, index, last, tol, keep);
  }
}

}  // namespace

std::vector<Point> SimplifyLoop(const std::vector<Point>& loop, double tolerance) {
  if (loop.size() <= 4) return loop;
  // Split the closed loop at its first point and the point farthest from it.
  std::size_t far = 0;
  double best = -1;
  for (std::size_t i = 1; i < loop.size(); ++i) {
    const double d = std::hypot(loop[i].x - loop[0].x, loop[i].y - loop[0].y);
    if (d > best) best = d, far = i;
  }
  // Repeating the first point at the end lets the second half run from far back to the start as an
  // ordinary open line. The copy is skipped on output.
  std::vector<Point> ring(loop);
  ring.push_back(loop[0]);
  std::vector<char> keep(ring.size(), 0);
  keep[0] = keep[far] = keep[ring.size() - 1] = 1;
  Simplify(ring, 0, far, tolerance, keep);
  Simplify(ring, far, ring.size() - 1, tolerance, keep);
  std::vector<Point> out;
  for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
    if (keep[i]) out.push_back(ring[i]);
  }
  return out;
}

namespace {
std::vector<std::vector<Point>> TraceAt(cairo_surface_t* image, int alphaThreshold, int maxPoints, double minArea);
}

std::vector<std::vector<Point>> TraceOutline(cairo_surface_t* image, int alphaThreshold, int maxPoints, double minArea) {
  // Faint pictures (shadows, glows) are traced at a lower coverage so they still get a shape.
  auto loops = TraceAt(image, alphaThreshold, maxPoints, minArea);
  if (loops.empty()) loops = TraceAt(image, 16, maxPoints, minArea);
  if (loops.empty()) loops = TraceAt(image, 16, maxPoints, 4.0);
  return loops;
}

namespace {
std::vector<std::vector<Point>> TraceAt(cairo_surface_t* image, int alphaThreshold, int maxPoints, double minArea) {
  cairo_surface_flush(image);
  const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  // Pixels outside the image count as empty, so shapes touching the border still get closed edges.
  // Alpha is the top byte of each 32-bit pixel.
  auto filled = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) return false;
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    return static_cast<int>(row[x] >> 24) >= alphaThreshold;
  };
  // Directed boundary edges leave grid vertices; bit d of out[v] is an edge in direction d
  // (0 = +x, 1 = +y (down), 2 = -x, 3 = -y). Each filled pixel's edges run clockwise on screen.
  const int vw = w + 1;
  std::vector<std::uint8_t> out(static_cast<std::size_t>(vw) * (h + 1), 0);
  auto vid = [&](int x, int y) { return static_cast<std::size_t>(y) * vw + x; };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!filled(x, y)) continue;
      if (!filled(x, y - 1)) out[vid(x, y)] |= 1;          // top: left to right
      if (!filled(x + 1, y)) out[vid(x + 1, y)] |= 2;      // right: downwards
      if (!filled(x, y + 1)) out[vid(x + 1, y + 1)] |= 4;  // bottom: right to left
      if (!filled(x - 1, y)) out[vid(x, y + 1)] |= 8;      // left: upwards
    }
  }
  const int dx[4] = {1, 0, -1, 0}, dy[4] = {0, 1, 0, -1};
  std::vector<std::vector<Point>> loops;
  for (int sy = 0; sy <= h; ++sy) {
    for (int sx = 0; sx <= w; ++sx) {
      if (!out[vid(sx, sy)]) continue;
      std::vector<Point> loop;
      int x = sx, y = sy, dir = -1;
      while (true) {
        std::uint8_t& bits = out[vid(x, y)];
        if (!bits) break;
        int next = -1;
        if (dir < 0) {
          for (int d = 0; d < 4 && next < 0; ++d)
            if (bits & (1 << d)) next = d;
        } else {
          // Tries right, straight on, then left. Where two pixels touch only at a corner, turning
          // right first stays on the same pixel, so they become separate loops.
          for (int turn : {1, 0, 3}) {
            const int d = (dir + turn) % 4;
            if (bits & (1 << d)) {
              next = d;
              break;
            }
          }
          if (next < 0) break;
        }
        // Using up each edge as it is walked ends the loop back at its start and keeps a later
        // scan position from tracing it again.
        bits = static_cast<std::uint8_t>(bits & ~(1 << next));
        if (next != dir) loop.push_back(Point{double(x), double(y)});  // corners only
        dir = next;
        x += dx[dir];
        y += dy[dir];
      }
      // A positive minArea removes specks and also holes, whose area is negative.
      if (loop.size() >= 3 && SignedArea(loop) >= minArea) loops.push_back(std::move(loop));
    }
  }
  std::sort(loops.begin(), loops.end(),
            [](const auto& a, const auto& b) { return SignedArea(a) > SignedArea(b); });
  if (loops.size() > 6) loops.resize(6);
  std::vector<std::vector<Point>> result;
  for (const auto& loop : loops) {
    double tol = 1.0;
    std::vector<Point> s = SimplifyLoop(loop, tol);
    // Tolerance grows 1, 1.35, 1.82 and so on. maxPoints must be at least 4, because SimplifyLoop
    // returns loops of four points or fewer unchanged.
    while (static_cast<int>(s.size()) > maxPoints) {
      tol *= 1.35;
      s = SimplifyLoop(loop, tol);
    }
    // A high tolerance can leave just the two split points, which form no polygon.
    if (s.size() >= 3) result.push_back(std::move(s));
  }
  return result;
}
}  // namespace

}  // namespace bake
