// Physics2D: overlap and ray queries as linear scans of the collider registry, bounds first.
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderRegistry.h"

namespace zoomix {

int Physics2D::OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                               std::span<Collider2D*> results) {
  if (results.empty() || !collider.isLive()) return 0;
  int count = 0;
  for (Collider2D* other : ColliderRegistry::All()) {
    if (other == &collider || !other->isLive()) continue;
    if (!filter.Accepts(other->gameObject().layer(), other->transform().position().z)) continue;
    if (!collider.Overlaps(*other)) continue;
    results[static_cast<std::size_t>(count++)] = other;
    if (static_cast<std::size_t>(count) == results.size()) break;
  }
  return count;
}

std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(const Ray& ray, float distance, int layerMask) {
  std::vector<RaycastHit2D> hits;
  const float dirLength = ray.direction.Magnitude();
  if (dirLength <= 0 || ray.direction.z == 0) return hits;  // a ray along the plane meets no 2D shape
  // A ray straight along z (every orthographic camera's) meets each shape at its own x and y: the
  // cheap outline test goes first, so most colliders are passed over without their depth.
  const bool straight = ray.direction.x == 0 && ray.direction.y == 0;
  for (Collider2D* c : ColliderRegistry::All()) {
    if (!c->isLive()) continue;
    if (!((static_cast<unsigned>(layerMask) >> (c->gameObject().layer() & 31)) & 1u)) continue;
    if (straight && !c->OverlapPoint(Vector2(ray.origin.x, ray.origin.y))) continue;
    const float z = c->transform().position().z;
    const float t = (z - ray.origin.z) / ray.direction.z;
    if (t < 0) continue;
    const float along = t * dirLength;
    if (along > distance) continue;
    const Vector3 p = ray.origin + ray.direction * t;
    if (!straight && !c->OverlapPoint(Vector2(p.x, p.y))) continue;
    hits.push_back(RaycastHit2D{c, &c->gameObject(), Vector3(p.x, p.y, z), along});
  }
  // Creation order is already the scan order; a stable sort keeps it among equal distances.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
  return hits;
}

std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(const Camera& camera, Vector2 screenPoint) {
  return GetRayIntersectionAll(camera.ScreenPointToRay(screenPoint), std::numeric_limits<float>::infinity(),
                               camera.cullingMask());
}

Collider2D* Physics2D::OverlapPoint(Vector2 worldPoint, int layerMask) {
  for (Collider2D* c : ColliderRegistry::All()) {
    if (!c->isLive()) continue;
    if (!((static_cast<unsigned>(layerMask) >> (c->gameObject().layer() & 31)) & 1u)) continue;
    if (c->OverlapPoint(worldPoint)) return c;
  }
  return nullptr;
}

}  // namespace zoomix
