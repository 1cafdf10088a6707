// Collider2D: registration in creation order and the cached world shape.
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/ColliderRegistry.h"
#include "engine/physics/PolygonMath.h"
#include "engine/render/Sprite.h"

namespace zoomix {

// Keeps the list of existing colliders and answers point and overlap queries on their polygons.
// Constructors append and destructors remove, so the list stays in creation order. Paths are
// stored in local coordinates; a query rejects by circle first, then by box, then tests the
// polygons, and only the last two steps need the world points that Refresh rebuilds. Both caches
// depend on pathsVersion_, so whatever changes paths_ or offset_ has to call PathsChanged
// afterwards.
std::vector<Collider2D*>& ColliderRegistry::All() {
  static std::vector<Collider2D*> all;
  return all;
}

namespace {
// Numbers start at 1 and are not handed out again after a collider is destroyed.
std::uint64_t NextSequence() {
  static std::uint64_t next = 0;
  return ++next;
}
const std::vector<Vector2> kEmptyPath;
}  // namespace

Collider2D::Collider2D() : sequence_(NextSequence()) { ColliderRegistry::All().push_back(this); }

Collider2D::~Collider2D() {
  auto& all = ColliderRegistry::All();
  auto it = std::find(all.begin(), all.end(), this);
  if (it != all.end()) all.erase(it);
}

void Collider2D::Refresh() const {
  const unsigned tv = transform().version();
  // pathsVersion_ starts at 1 and its cached copy at 0, so the first call rebuilds whatever the
  // transform's version is.
  if (tv == cachedTransformVersion_ && pathsVersion_ == cachedPathsVersion_) return;
  cachedTransformVersion_ = tv;
  cachedPathsVersion_ = pathsVersion_;
  const Matrix4& m = transform().localToWorldMatrix();
  world_.resize(paths_.size());
  // With no points at all, the box collapses to the object's origin.
  const Vector3 origin = m.MultiplyPoint(Vector3());
  Vector3 lo = origin, hi = origin;
  bool any = false;
  for (std::size_t p = 0; p < paths_.size(); ++p) {
    world_[p].resize(paths_[p].size());
    for (std::size_t i = 0; i < paths_[p].size(); ++i) {
      const Vector3 w = m.MultiplyPoint(Vector3(paths_[p][i].x + offset_.x, paths_[p][i].y + offset_.y, 0));
      world_[p][i] = Vector2(w.x, w.y);
      // The first point replaces the origin, which need not lie in the shape: points with x from 5
      // to 7 on an object at 0 give a box from 5 to 7, not 0 to 7.
      if (!any) {
        lo = hi = Vector3(w.x, w.y, origin.z);
        any = true;
      }
      lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), origin.z};
      hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), origin.z};
    }
  }
  bounds_ = Bounds::FromMinMax(lo, hi);
}

Bounds Collider2D::bounds() const {
  Refresh();
  return bounds_;
}

const std::vector<std::vector<Vector2>>& Collider2D::worldPaths() const {
  Refresh();
  return world_;
}

Collider2D::Reach Collider2D::ReachInWorld() const {
  // The local radius depends on paths and offset alone, so moving the object does not recompute
  // it; the matrix is read on each call.
  if (radiusPathsVersion_ != pathsVersion_) {
    radiusPathsVersion_ = pathsVersion_;
    float r2 = 0.0f;
    for (const auto& path : paths_) {
      for (const Vector2& v : path) {
        const float x = v.x + offset_.x, y = v.y + offset_.y;
        r2 = std::max(r2, x * x + y * y);
      }
    }
    localRadius_ = std::sqrt(r2);
  }
  // A world point is the 2x2 part of the matrix times the local one, plus the translation; the 2x2
  // part stretches no vector by more than its Frobenius norm. The margin covers float rounding.
  const Matrix4& m = transform().localToWorldMatrix();
  // A uniform scale of 2 gives the square root of 8, about 2.83, not 2. The circle may be too
  // large but not too small, which costs only an extra exact test.
  const float stretch = std::sqrt(m.m[0] * m.m[0] + m.m[1] * m.m[1] + m.m[4] * m.m[4] + m.m[5] * m.m[5]);
  const Vector2 centre(m.m[12], m.m[13]);
  const float margin = 1e-3f + 1e-5f * (std::fabs(centre.x) + std::fabs(centre.y));
  return Reach{centre, localRadius_ * stretch * 1.0001f + margin};
}

bool Collider2D::OverlapPoint(Vector2 p) const {
  const Reach reach = ReachInWorld();
  const float dx = p.x - reach.centre.x, dy = p.y - reach.centre.y;
  if (dx * dx + dy * dy > reach.radius * reach.radius) return false;  // NaN compares false: the exact test decides
  Refresh();
  const Vector3 lo = bounds_.min(), hi = bounds_.max();
  if (p.x < lo.x || p.x > hi.x || p.y < lo.y || p.y > hi.y) return false;
  // One containing path is enough, so overlapping paths do not cut holes in each other.
  for (const auto& path : world_) {
    if (PolygonMath::ContainsPoint(path, p)) return true;
  }
  return false;
}

bool Collider2D::Overlaps(const Collider2D& other) const {
  const Reach ra = ReachInWorld(), rb = other.ReachInWorld();
  const float dx = ra.centre.x - rb.centre.x, dy = ra.centre.y - rb.centre.y, reach = ra.radius + rb.radius;
  // Squares are compared to avoid a root: radii 3 and 4 with centres 8 apart give 64 > 49, so the
  // shapes cannot touch.
  if (dx * dx + dy * dy > reach * reach) return false;
  // bounds() also refreshes both colliders, which is what lets the loops below read world_
  // directly.
  const Bounds a = bounds(), b = other.bounds();
  const Vector3 a0 = a.min(), a1 = a.max(), b0 = b.min(), b1 = b.max();
  if (a1.x < b0.x || b1.x < a0.x || a1.y < b0.y || b1.y < a0.y) return false;
  for (const auto& pa : world_) {
    for (const auto& pb : other.world_) {
      if (PolygonMath::PolygonsOverlap(pa, pb)) return true;
    }
  }
  return false;
}

void PolygonCollider2D::SetPathCount(int count) {
  paths_.resize(static_cast<std::size_t>(std::max(0, count)));
  PathsChanged();
}

const std::vector<Vector2>& PolygonCollider2D::GetPath(int index) const {
  if (index < 0 || index >= pathCount()) return kEmptyPath;
  return paths_[static_cast<std::size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
  if (index < 0) return;
  // Paths skipped over stay empty: index 3 on a collider with one path leaves 1 and 2 without
  // points.
  if (index >= pathCount()) paths_.resize(static_cast<std::size_t>(index) + 1);
  paths_[static_cast<std::size_t>(index)] = std::move(points);
  PathsChanged();
}

void PolygonCollider2D::SetPaths(std::vector<std::vector<Vector2>> paths) {
  paths_ = std::move(paths);
  PathsChanged();
}

void PolygonCollider2D::CreateFromSprite(const Sprite& sprite) {
  if (!sprite.outline.empty()) {
    paths_ = sprite.outline;
  } else {
    const Rect r = sprite.localRect();
    paths_ = {{{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}}};
  }
  PathsChanged();
}

void PolygonCollider2D::SetOffset(Vector2 o) {
  offset_ = o;
  // The offset is part of the world points and of the local radius, so without this both caches
  // would keep the old one.
  PathsChanged();
}

}  // namespace zoomix
