// Collider2D and PolygonCollider2D: 2D shapes on an object, in the object's local x, y. A
// polygon collider has one or more closed paths (concave allowed; each path is a solid shape, and
// the collider is their union), set directly or rebuilt from a sprite's outline. The component's
// enabled switch turns it on and off. World paths and bounds are cached on the transform version;
// point and overlap queries first test a circle around the object, so a shape far from the query
// is passed over without bringing its world paths up to date.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"

namespace zoomix {

class Sprite;

class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;

  // World box of the shape (no depth, at the object's z).
  Bounds bounds() const;
  bool OverlapPoint(Vector2 worldPoint) const;
  // The shapes share area (bounds first, then edges and containment).
  bool Overlaps(const Collider2D& other) const;
  // On, and its object active in the hierarchy.
  bool isLive() const { return !IsDestroying() && isActiveAndEnabled(); }

  const std::vector<std::vector<Vector2>>& worldPaths() const;
  std::uint64_t creationSequence() const { return sequence_; }

 protected:
  std::vector<std::vector<Vector2>> paths_;
  Vector2 offset_{};
  void PathsChanged() { ++pathsVersion_; }

 private:
  void Refresh() const;
  // A circle holding every world point of the shapes, worked out from the transform's matrix
  // alone: a query that misses it needs no world paths (an animal that walked would first have to
  // move every point of its outline). Slightly larger than the exact one, so it never rules out a
  // point the shapes hold.
  struct Reach {
    Vector2 centre;
    float radius = 0.0f;
  };
  Reach ReachInWorld() const;

  std::uint64_t sequence_ = 0;
  unsigned pathsVersion_ = 1;
  mutable std::vector<std::vector<Vector2>> world_;
  mutable Bounds bounds_{};
  mutable unsigned cachedTransformVersion_ = 0;
  mutable unsigned cachedPathsVersion_ = 0;
  mutable float localRadius_ = 0.0f;  // of the paths around the object's origin
  mutable unsigned radiusPathsVersion_ = 0;
};

class PolygonCollider2D : public Collider2D {
 public:
  int pathCount() const { return static_cast<int>(paths_.size()); }
  void SetPathCount(int count);
  // The path, or an empty one for an index out of range.
  const std::vector<Vector2>& GetPath(int index) const;
  void SetPath(int index, std::vector<Vector2> points);  // grows the path count when needed
  void SetPaths(std::vector<std::vector<Vector2>> paths);
  // Paths = the sprite's outline; a sprite without one gives its rectangle.
  void CreateFromSprite(const Sprite& sprite);
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 o);
};

}  // namespace zoomix
