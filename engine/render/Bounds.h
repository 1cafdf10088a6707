// Bounds: an axis-aligned box in world space (centre and half-sizes), as renderers and colliders
// report their extent. A flat picture's box has no depth (extents.z is 0).
#pragma once
#include <algorithm>

#include "engine/core/Math.h"

namespace zoomix {

struct Bounds {
  Vector3 center{};
  Vector3 extents{};  // half the size on each axis

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  // Inclusive on every face (a point on a flat box's plane is inside).
  constexpr bool Contains(Vector3 p) const {
    const Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  constexpr bool Intersects(const Bounds& o) const {
    const Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y && a0.z <= b1.z && b0.z <= a1.z;
  }
  static constexpr Bounds FromMinMax(Vector3 lo, Vector3 hi) {
    return Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
  }
  void Encapsulate(Vector3 p) {
    Vector3 lo = min(), hi = max();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    *this = FromMinMax(lo, hi);
  }
};

}  // namespace zoomix
