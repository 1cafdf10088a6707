/*
 * Assembles UI objects from a few layers: Box creates and places an object, Picture, Plain and
 * MakeButton add a component to an existing box, and Label adds a child box with text. The helpers
 * keep no state of their own, and callers hold the returned pointers only to adjust the parts
 * further.
 */
#include "game/screens/InterfaceKit.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/localize/Localization.h"

namespace zoomix::InterfaceKit {

SpritePtr Sprite(const std::string& name) {
  if (name.empty()) return nullptr;
  if (SpritePtr own = Sprites::Get(kAtlas, name)) return own;
  return Sprites::Get(name);
}

RectTransform* Box(const std::string& name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                   Vector2 position, Vector2 size) {
  RectTransform* box = RectTransform::Create(name, &parent);
  box->SetAnchors(anchorMin, anchorMax);
  box->SetPivot(pivot);
  box->SetSizeDelta(size);
  box->SetAnchoredPosition(position);
  return box;
}

RectTransform* Fill(const std::string& name, Transform& parent, float inset) {
  // The anchors stretch to the parent's corners, so the size delta is relative to the parent: an
  // inset of 24 gives -48 per axis, 24 off each side.
  RectTransform* box = Box(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
  return box;
}

Image* Picture(RectTransform& box, const std::string& pictureName, Color fallback) {
  Image* image = box.gameObject().AddComponent<Image>();
  // The fallback colour is applied only when no sprite is found; a found picture is not tinted
  // with it.
  if (SpritePtr sprite = Sprite(pictureName)) {
    image->SetSprite(std::move(sprite));
  } else {
    image->SetColor(fallback);
    image->SetCornerRadius(24.0f);
  }
  return image;
}

Image* Plain(RectTransform& box, Color color, float cornerRadius) {
  Image* image = box.gameObject().AddComponent<Image>();
  image->SetColor(color);
  image->SetCornerRadius(cornerRadius);
  return image;
}

Text* Label(RectTransform& box, const std::string& text, float size, TextAnchor align, Color color, bool outline) {
  // The text gets its own child object, so the box itself stays free for an image or a button, and
  // taps on the words reach what lies beneath.
  RectTransform* area = Fill("Label", box.transform());
  Text* label = area->gameObject().AddComponent<Text>();
  label->SetFont(OrdinaryFont());
  label->SetText(text);
  label->SetFontSize(size);
  label->SetBold(true);
  label->SetAlignment(align);
  label->SetColor(color);
  label->SetRaycastTarget(false);
  if (outline) label->SetOutline(true, Color(0.18f, 0.12f, 0.2f, 1.0f), 3.0f);
  return label;
}

Button* MakeButton(RectTransform& box) { return box.gameObject().AddComponent<Button>(); }

std::string OrdinaryFont() {
  const Localization* texts = Localization::Instance();
  return texts ? texts->GetFont(false) : std::string();
}

}  // namespace zoomix::InterfaceKit
