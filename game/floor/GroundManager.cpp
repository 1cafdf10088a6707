/*
 * Tests destinations against the ground picture of a world and draws random points on it. Both
 * kinds of body, collider and sprite, are reduced to their extents, so the overloads share
 * IsInside and RandomPoint. GroundBox looks the box up again on each call through the ZoneManager
 * and that world's manager, and fails if either of them or the ground renderer is absent.
 */
#include "game/floor/GroundManager.h"

#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/catalog/ZoneManager.h"
#include "game/floor/WorldManager.h"

namespace zoomix {

bool GroundManager::GroundBox(std::int32_t worldIndex, Bounds& out) {
  const ZoneManager* zones = ZoneManager::Instance();
  const WorldManager* zone = zones ? zones->GetWorldManager(worldIndex) : nullptr;
  const SpriteRenderer* ground = zone ? zone->GetGroundRenderer(worldIndex) : nullptr;
  if (!ground) return false;
  out = ground->bounds();
  return true;
}

// Only the width of the body counts; its height is ignored. On a ground from x = -5 to 5, a body
// of half width 1 at x = 4.5 is refused because its right end reaches 5.5. Points exactly on the
// edge pass.
bool GroundManager::IsInside(const Bounds& ground, Vector3 des, float halfWidth) {
  // The box is flat at the ground's z; the body's two ends are tested on the floor plane.
  const Vector3 lo = ground.min(), hi = ground.max();
  auto inside = [&](float x) { return x >= lo.x && x <= hi.x && des.y >= lo.y && des.y <= hi.y; };
  return inside(des.x - halfWidth) && inside(des.x + halfWidth);
}

bool GroundManager::IsDestinationValid(const Collider2D& coll, Vector3 des, std::int32_t worldIndex) const {
  Bounds ground;
  if (!GroundBox(worldIndex, ground)) return false;
  return IsInside(ground, des, coll.bounds().extents.x);
}

bool GroundManager::IsDestinationValid(const Sprite& sprite, Vector3 des, std::int32_t worldIndex) const {
  Bounds ground;
  if (!GroundBox(worldIndex, ground)) return false;
  return IsInside(ground, des, sprite.bounds().extents.x);
}

// Draws within the box shrunk by the body's extents: half width 5 and a body extent of 1 give x
// within 4 of the centre. After ten refused draws it returns the centre untested, so the loop
// always ends, even for a body wider than the ground.
Vector3 GroundManager::RandomPoint(const Bounds& ground, Vector3 bodyExtents, float halfWidth) {
  const float rx = ground.extents.x - bodyExtents.x;
  const float ry = ground.extents.y - bodyExtents.y;
  for (int attempt = 0; attempt < 10; ++attempt) {
    const Vector3 p(Random::Range(ground.center.x - rx, ground.center.x + rx),
                    Random::Range(ground.center.y - ry, ground.center.y + ry), 0);
    if (IsInside(ground, p, halfWidth)) return p;
  }
  return Vector3(ground.center.x, ground.center.y, 0);
}

Vector3 GroundManager::GetRandomPosition(const Collider2D& coll, std::int32_t worldIndex) const {
  Bounds ground;
  if (!GroundBox(worldIndex, ground)) return Vector3(0, 0, 0);
  const Bounds body = coll.bounds();
  return RandomPoint(ground, body.extents, body.extents.x);
}

Vector3 GroundManager::GetRandomPosition(const Sprite& sprite, std::int32_t worldIndex) const {
  Bounds ground;
  if (!GroundBox(worldIndex, ground)) return Vector3(0, 0, 0);
  const Bounds body = sprite.bounds();
  return RandomPoint(ground, body.extents, body.extents.x);
}

}  // namespace zoomix
