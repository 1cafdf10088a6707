// Image: a picture in a UI box. With a sprite it draws the sprite stretched to the box (or fitted,
// keeping the sprite's aspect), optionally only partly: a fill amount with horizontal, vertical or
// radial fill (progress bars, timers). Without a sprite it is a plain coloured box, optionally with
// rounded corners (panels before baked art exists). The grey material draws it in greyscale.
// SetNativeSize sizes the box to the sprite's pixels (at 100 pixels per unit).
#pragma once
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace zoomix {

enum class UiMaterial { Default, Grey };

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Where filling starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  // Radial: 0 bottom, 1 right, 2 top, 3 left.
  using FillOrigin = int;

  const SpritePtr& sprite() const { return sprite_; }
  void SetSprite(SpritePtr sprite);
  Type type() const { return type_; }
  void SetType(Type t);
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m);
  FillOrigin fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin o);
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool on);
  // 0..1; values outside are clamped.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on);
  UiMaterial material() const { return material_; }
  void SetMaterial(UiMaterial m);
  // Rounded corners of an image without a sprite, in UI units.
  float cornerRadius() const { return cornerRadius_; }
  void SetCornerRadius(float r);

  // The box takes the sprite's size in pixels (nothing without a sprite).
  void SetNativeSize();

  void Draw(UiDrawContext& context) override;

  // The part of `box` the picture covers once the aspect is kept (pure, tested).
  static Rect FitAspect(const Rect& box, float aspect, Vector2 pivot);

 private:
  void DrawSprite(UiDrawContext& context, const Rect& box, Color color);
  void DrawRadial(UiDrawContext& context, const Texture* texture, const PixelRect& source, const Rect& box,
                  Color color);
  void DrawRounded(UiDrawContext& context, const Rect& box, Color color);

  SpritePtr sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  FillOrigin fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1.0f;
  bool preserveAspect_ = false;
  UiMaterial material_ = UiMaterial::Default;
  float cornerRadius_ = 0.0f;
};

}  // namespace zoomix
