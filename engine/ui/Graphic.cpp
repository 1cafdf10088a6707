/*
 * Keeps a graphic's own colour and its state tint apart and multiplies them only at draw time, so
 * tinting never overwrites the colour that was set.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace zoomix {

RectTransform* Graphic::rectTransform() {
  if (!rect_) rect_ = RectTransform::Ensure(gameObject());
  return rect_;
}

void Graphic::SetColor(Color c) {
  if (c == color_) return;
  const Color previous = color_;
  color_ = c;
  MarkAppearanceChanged();
  // Runs after color_ is updated, so an override can compare color() with the previous value to
  // tell an RGB change from a fade.
  OnColorChanged(previous);
}

void Graphic::SetAlpha(float a) {
  Color c = color_;
  c.a = a;
  SetColor(c);
}

void Graphic::SetStateTint(Color c) {
  if (c == stateTint_) return;
  stateTint_ = c;
  MarkAppearanceChanged();
}

bool Graphic::HitTest(Vector2 localPoint) { return rectTransform()->rect().Contains(localPoint); }

Color Graphic::DrawColor(const UiDrawContext& context) const {
  return {color_.r * stateTint_.r, color_.g * stateTint_.g, color_.b * stateTint_.b,
          color_.a * stateTint_.a * context.alpha};
}

}  // namespace zoomix
