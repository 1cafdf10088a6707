// SpriteRenderer: cached world corners and the quad it draws.
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace zoomix {

// Compares pointers, not contents: another Sprite object with equal data still counts as a change.
void SpriteRenderer::SetSprite(SpritePtr sprite) {
  if (sprite == sprite_) return;
  sprite_ = std::move(sprite);
  MarkChanged();
}

void SpriteRenderer::SetColor(Color c) {
  if (c == color_) return;
  color_ = c;
  MarkChanged();
}

void SpriteRenderer::SetFlipX(bool on) {
  if (on == flipX_) return;
  flipX_ = on;
  MarkChanged();
}

void SpriteRenderer::SetFlipY(bool on) {
  if (on == flipY_) return;
  flipY_ = on;
  MarkChanged();
}

// Recomputes corners and box only when the transform's version or the render version differs from
// the cached one, so repeated calls within a frame cost two comparisons.
void SpriteRenderer::Refresh() const {
  const unsigned tv = transform().version();
  if (tv == cachedTransformVersion_ && renderVersion() == cachedRenderVersion_) return;
  cachedTransformVersion_ = tv;
  cachedRenderVersion_ = renderVersion();
  const Matrix4& m = transform().localToWorldMatrix();
  if (!sprite_) {
    const Vector3 p = m.MultiplyPoint(Vector3());
    for (auto& c : corners_) c = p;
    bounds_ = Bounds{p, Vector3()};
    return;
  }
  Rect r = sprite_->localRect();
  // Mirrors about the pivot: x from -0.2 to 0.8 becomes -0.8 to 0.2. The width stays positive, so
  // the corner order is unchanged.
  if (flipX_) r.x = -r.xMax();
  if (flipY_) r.y = -r.yMax();
  corners_[0] = m.MultiplyPoint(Vector3(r.x, r.y, 0));
  corners_[1] = m.MultiplyPoint(Vector3(r.xMax(), r.y, 0));
  corners_[2] = m.MultiplyPoint(Vector3(r.xMax(), r.yMax(), 0));
  corners_[3] = m.MultiplyPoint(Vector3(r.x, r.yMax(), 0));
  Vector3 lo = corners_[0], hi = corners_[0];
  // Every corner is tested, because a rotation or negative scale can make any of them the lowest
  // or highest.
  for (const Vector3& c : corners_) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
  }
  bounds_ = Bounds::FromMinMax(lo, hi);
}

Bounds SpriteRenderer::bounds() const {
  Refresh();
  return bounds_;
}

// Points into this renderer's cache, so the values change at the next refresh and the pointer must
// not outlive the renderer.
const Vector3* SpriteRenderer::worldCorners() const {
  Refresh();
  return corners_;
}

void SpriteRenderer::DrawWorld(const WorldDrawContext& context) {
  if (!sprite_) return;
  Refresh();
  // A mirrored transform (y rotation 180) already swaps the corners; flipX swaps the picture.
  context.DrawSprite(*sprite_, corners_, color_, flipX_, flipY_);
}

}  // namespace zoomix
