// GroundManager: the ground test of the floor and its random ground points. A point is walkable in
// a world when a body of the animal's width standing there lies inside the box of that world's
// ground picture (WorldManager::GetGroundRenderer). Reached through Instance().
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Singleton.h"
#include "engine/render/Bounds.h"

namespace zoomix {

class Collider2D;
class Sprite;

class GroundManager : public Component, public Singleton<GroundManager> {
 public:
  void Awake() override { ClaimInstance(); }
  void OnDestroy() override { ReleaseInstance(); }

  // The ground box of the world; false when the world has no ground.
  static bool GroundBox(std::int32_t worldIndex, Bounds& out);
  bool IsDestinationValid(const Collider2D& coll, Vector3 des, std::int32_t worldIndex) const;
  bool IsDestinationValid(const Sprite& sprite, Vector3 des, std::int32_t worldIndex) const;
  Vector3 GetRandomPosition(const Collider2D& coll, std::int32_t worldIndex) const;
  Vector3 GetRandomPosition(const Sprite& sprite, std::int32_t worldIndex) const;

  // The same tests for a body `halfWidth` wide and a box of `extents`.
  static bool IsInside(const Bounds& ground, Vector3 des, float halfWidth);
  static Vector3 RandomPoint(const Bounds& ground, Vector3 bodyExtents, float halfWidth);
};

}  // namespace zoomix
