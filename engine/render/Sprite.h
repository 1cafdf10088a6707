// Sprite: a picture cut from a texture (an atlas page), with its pivot, its size in world units
// (pixels per unit) and the physics outline paths a PolygonCollider2D is rebuilt from.
// Sprites are immutable once made and shared: SpritePtr.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/RenderDevice.h"

namespace zoomix {

class Sprite {
 public:
  std::string name;
  std::shared_ptr<Texture> texture;
  PixelRect rect{};                     // in the texture, pixels, top-left origin
  Vector2 pivot{0.5f, 0.5f};            // fraction of the rect from its bottom-left corner
  float pixelsPerUnit = 100.0f;
  // Closed paths in world units relative to the pivot, y up (one or more).
  std::vector<std::vector<Vector2>> outline;

  // World units at scale 1.
  Vector2 size() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
  // The rectangle the picture covers, relative to the pivot, in world units.
  Rect localRect() const {
    const Vector2 s = size();
    return Rect{-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
  }
  // Local bounds around the pivot (no depth).
  Bounds bounds() const {
    const Rect r = localRect();
    return Bounds{Vector3(r.center().x, r.center().y, 0), Vector3(r.width / 2, r.height / 2, 0)};
  }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace zoomix
