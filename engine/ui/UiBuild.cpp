/*
 * Builds small panels by stacking components on new child objects. Box makes the RectTransform,
 * Paint and Label each add one graphic to it, and TextButton and Backdrop combine these steps.
 * Each helper returns the component it made, so the caller can go on adjusting it.
 */
#include "engine/ui/UiBuild.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace zoomix::UiBuild {

RectTransform* Box(const std::string& name, Transform& parent, Vector2 at, Vector2 size) {
  return Box(name, parent, {0.5f, 0.5f}, at, size);
}

RectTransform* Box(const std::string& name, Transform& parent, Vector2 anchor, Vector2 at, Vector2 size) {
  RectTransform* r = RectTransform::Create(name, &parent);
  r->SetAnchors(anchor, anchor);
  r->SetPivot({0.5f, 0.5f});
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(at);
  return r;
}

Image* Paint(RectTransform* box, Color color, float cornerRadius, bool takesPointers) {
  Image* image = box->gameObject().AddComponent<Image>();
  image->SetColor(color);
  image->SetCornerRadius(cornerRadius);
  image->SetRaycastTarget(takesPointers);
  return image;
}

Text* Label(RectTransform* box, const std::string& text, float size, Color color, bool bold) {
  Text* t = box->gameObject().AddComponent<Text>();
  t->SetFont(FontLibrary::kDefaultFamily);
  t->SetText(text);
  t->SetFontSize(size);
  t->SetColor(color);
  t->SetBold(bold);
  t->SetAlignment(TextAnchor::MiddleCenter);
  // The text is no hit target, so a press on a caption lands on the painted face behind it.
  t->SetRaycastTarget(false);
  return t;
}

Button* TextButton(const std::string& name, Transform& parent, Vector2 at, Vector2 size, const std::string& caption,
                   Color color) {
  RectTransform* r = Box(name, parent, at, size);
  // Half the height as radius gives fully round ends: a height of 100 makes radius 50 and, below,
  // a caption of size 42.
  Image* face = Paint(r, color, size.y / 2, true);
  RectTransform* text = RectTransform::Create("Label", &r->transform());
  text->SetAnchors({0, 0}, {1, 1});
  text->SetSizeDelta({0, 0});
  Label(text, caption, size.y * 0.42f, Color::white(), true);
  Button* button = r->gameObject().AddComponent<Button>();
  button->SetTargetGraphic(face);
  return button;
}

Image* Backdrop(Transform& parent, float alpha) {
  RectTransform* backdrop = RectTransform::Create("Backdrop", &parent);
  backdrop->SetAnchors({0, 0}, {1, 1});
  // Reaches 4000 units past each edge of the parent, so the window is covered even where the
  // parent is a smaller, letterboxed canvas.
  backdrop->SetOffsetMin({-4000, -4000});
  backdrop->SetOffsetMax({4000, 4000});
  return Paint(backdrop, Color(0, 0, 0, alpha), 0, true);
}

}  // namespace zoomix::UiBuild
