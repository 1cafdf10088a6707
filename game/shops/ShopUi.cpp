/*
 * Small builders that the shop screens combine: Box and Fill place a rectangle, and the others add
 * an image, a text or a whole button to it. Pictures and labels ignore taps, and KitButton turns
 * them on again for its face alone. Objects are attached to the parent given, and the returned
 * pointers are for further styling.
 */
#include "game/shops/ShopUi.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace zoomix::shopui {

Color PanelColor() { return Color(0.99f, 0.95f, 0.86f); }
Color InkColor() { return Color(0.27f, 0.2f, 0.16f); }
Color CellColor() { return Color(1.0f, 0.99f, 0.95f); }
Color PriceRed() { return Color(0.93f, 0.22f, 0.2f); }

// Both anchors are the same point, so `size` is the real size and `at` the offset of the centre
// from that point, with y upwards.
RectTransform* Box(const std::string& name, Transform& parent, Vector2 anchor, Vector2 at, Vector2 size) {
  RectTransform* r = RectTransform::Create(name, &parent);
  r->SetAnchors(anchor, anchor);
  r->SetPivot({0.5f, 0.5f});
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(at);
  return r;
}

// Stretches with the parent; the four values are insets, so right and top are negated to move
// inwards.
RectTransform* Fill(const std::string& name, Transform& parent, float left, float bottom, float right, float top) {
  RectTransform* r = RectTransform::Create(name, &parent);
  r->SetAnchors({0, 0}, {1, 1});
  r->SetOffsetMin({left, bottom});
  r->SetOffsetMax({-right, -top});
  return r;
}

// Fallback colour and radius apply only without a sprite, leaving real art untinted and uncut.
Image* KitImage(RectTransform* box, const char* spriteName, Color fallback, float radius) {
  Image* image = box->gameObject().AddComponent<Image>();
  if (SpritePtr sprite = Sprites::Get("Interface", spriteName)) {
    image->SetSprite(sprite);
  } else {
    image->SetColor(fallback);
    image->SetCornerRadius(radius);
  }
  image->SetRaycastTarget(false);
  return image;
}

Image* PlainImage(RectTransform* box, Color color, float radius) {
  Image* image = box->gameObject().AddComponent<Image>();
  image->SetColor(color);
  image->SetCornerRadius(radius);
  image->SetRaycastTarget(false);
  return image;
}

Text* Label(RectTransform* box, float size, Color color, bool bold, TextAnchor alignment) {
  Text* t = box->gameObject().AddComponent<Text>();
  t->SetFont(FontLibrary::kDefaultFamily);
  t->SetFontSize(size);
  t->SetColor(color);
  t->SetBold(bold);
  t->SetAlignment(alignment);
  t->SetRaycastTarget(false);
  return t;
}

// The rounding is half of sizeDelta's height, so 104 gives radius 52 and fully round ends. The box
// needs its fixed size before this call.
Button* KitButton(RectTransform* box, const char* spriteName, Color fallback, const std::string& text, float textSize,
                  Text** caption) {
  Image* face = KitImage(box, spriteName, fallback, box->sizeDelta().y * 0.5f);
  // The face must catch the taps, since KitImage switched that off and the label lets them
  // through.
  face->SetRaycastTarget(true);
  Button* button = box->gameObject().AddComponent<Button>();
  button->SetTargetGraphic(face);
  Text* label = Label(Fill("Label", box->transform(), 8, 4, 8, 4), textSize, Color::white(), true,
                      TextAnchor::MiddleCenter);
  label->SetText(text);
  label->SetOutline(true, Color(0, 0, 0, 0.35f), 2);
  label->SetBestFit(true, 18, textSize);
  if (caption) *caption = label;
  return button;
}

}  // namespace zoomix::shopui
