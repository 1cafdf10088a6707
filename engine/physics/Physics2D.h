// Physics2D: queries over every live 2D collider, reported in a stable order (creation order of
// the colliders; ray hits by distance, then creation order).
//
//   ContactFilter2D f; f.SetLayerMask(1 << layer); f.SetDepth(-2, 2);
//   std::array<Collider2D*, 16> results{};
//   int n = Physics2D::OverlapCollider(*coll, f, results);   // the caller skips its own object
#pragma once
#include <limits>
#include <span>
#include <vector>

#include "engine/physics/ContactFilter2D.h"
#include "engine/render/Camera.h"

namespace zoomix {

class Collider2D;
class GameObject;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  GameObject* gameObject = nullptr;
  Vector3 point{};        // where the ray crosses the collider's plane
  float distance = 0.0f;  // along the ray, in world units
};

class Physics2D {
 public:
  // Live colliders that overlap `collider` and pass the filter, at most results.size() of them,
  // in creation order. The querying collider itself is never reported; other colliders of its
  // object are. A switched-off querying collider finds nothing. Returns the count written.
  static int OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                             std::span<Collider2D*> results);
  // Every live collider on a layer of `layerMask` whose shape the ray crosses at the collider's
  // z plane, nearest first.
  static std::vector<RaycastHit2D> GetRayIntersectionAll(const Ray& ray,
                                                         float distance = std::numeric_limits<float>::infinity(),
                                                         int layerMask = -1);
  // The same for the ray of a camera through a screen point, on the layers the camera shows.
  static std::vector<RaycastHit2D> GetRayIntersectionAll(const Camera& camera, Vector2 screenPoint);
  // The first live collider (creation order) containing the point, or nullptr.
  static Collider2D* OverlapPoint(Vector2 worldPoint, int layerMask = -1);
};

}  // namespace zoomix
