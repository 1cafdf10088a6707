// SpriteRenderer: draws a Sprite at its object's transform, tinted by a colour (alpha fades it),
// sorted by sortingOrder (see Renderer). flipX mirrors the picture about its pivot. World corners
// and bounds are cached on the transform's version.
#pragma once
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace zoomix {

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(SpritePtr sprite) : sprite_(std::move(sprite)) {}

  const SpritePtr& sprite() const { return sprite_; }
  void SetSprite(SpritePtr sprite);
  Color color() const { return color_; }
  void SetColor(Color c);
  bool flipX() const { return flipX_; }
  void SetFlipX(bool on);
  bool flipY() const { return flipY_; }
  void SetFlipY(bool on);

  // World box of the picture (flat: extents.z is 0, centre z at the object's z). With no sprite, a
  // zero-sized box at the object's position.
  Bounds bounds() const override;
  void DrawWorld(const WorldDrawContext& context) override;
  bool HasContent() const override { return sprite_ != nullptr; }

  // The picture's corners in the world: bottom-left, bottom-right, top-right, top-left.
  const Vector3* worldCorners() const;

 private:
  void Refresh() const;

  SpritePtr sprite_;
  Color color_ = Color::white();
  bool flipX_ = false;
  bool flipY_ = false;
  mutable Vector3 corners_[4]{};
  mutable Bounds bounds_{};
  mutable unsigned cachedTransformVersion_ = 0;
  mutable unsigned cachedRenderVersion_ = 0;
};

}  // namespace zoomix
