/*
 * Builds the pieces of the online dialogs, from canvas and popup down to labels, buttons and text
 * fields. Box places nearly everything by its offset from the parent's centre, and Picture adds
 * the art or a plain colour. The callers get raw pointers to components owned by their objects, so
 * callbacks that may run later should hold a Handle instead.
 */
#include "game/online/OnlineUi.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/localize/Localization.h"

namespace zoomix::online_ui {
namespace {

// Anchors and pivot all sit at the middle, so `at` is the offset between the two centres and
// `size` is the full size, whatever the parent measures.
RectTransform* Box(const std::string& name, Transform* parent, Vector2 at, Vector2 size) {
  RectTransform* r = RectTransform::Create(name, parent);
  r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  r->SetPivot({0.5f, 0.5f});
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(at);
  return r;
}

// The colour is set only when no sprite was found, so existing art is not tinted by the fallback.
Image* Picture(RectTransform* r, const char* sprite, Color fallback) {
  Image* image = r->gameObject().AddComponent<Image>();
  if (sprite) image->SetSprite(Sprites::Get(sprite));
  if (!image->sprite()) image->SetColor(fallback);
  return image;
}

}  // namespace

Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
  GameObject* root = GameObject::Create(name);
  Canvas* canvas = root->AddComponent<Canvas>();
  canvas->SetSortingOrder(sortingOrder);
  return canvas;
}

Transform* MakePopup(Transform* canvas, Vector2 size) {
  RectTransform* back = RectTransform::Create("Backdrop", canvas);
  // Anchors at opposite corners with zero offsets stretch the backdrop over the whole canvas.
  back->SetAnchors({0, 0}, {1, 1});
  back->SetOffsetMin({0, 0});
  back->SetOffsetMax({0, 0});
  back->gameObject().AddComponent<Image>()->SetColor(Color(0.05f, 0.03f, 0.12f, 0.7f));  // takes stray taps
  RectTransform* panel = Box("Panel", &back->transform(), {0, 0}, size);
  Picture(panel, "POPUP", Color(1.0f, 0.95f, 0.85f));
  return &panel->transform();
}

Text* MakeLabel(const std::string& name, Transform* parent, Vector2 at, Vector2 size, float fontSize) {
  RectTransform* r = Box(name, parent, at, size);
  Text* t = r->gameObject().AddComponent<Text>();
  if (const Localization* texts = Localization::Instance()) t->SetFont(texts->SelectedLangFont());
  t->SetFontSize(fontSize);
  t->SetBold(true);
  t->SetColor(Color(0.35f, 0.2f, 0.1f));
  t->SetAlignment(TextAnchor::MiddleCenter);
  // Labels lie on top of buttons and fields; as raycast targets they would take the taps meant for
  // those.
  t->SetRaycastTarget(false);
  return t;
}

Button* MakeButton(const std::string& name, Transform* parent, Vector2 at, Vector2 size, const std::string& label,
                   const char* sprite, std::function<void()> onClick) {
  RectTransform* r = Box(name, parent, at, size);
  Picture(r, sprite, Color(0.3f, 0.7f, 0.35f));
  Button* button = r->gameObject().AddComponent<Button>();
  // An empty label adds no text object, which leaves room for a caller's own labels, as on the two
  // sides of ProfileSelector.
  if (!label.empty()) {
    // The text scales with the button: a height of 150 gives a font size of 57.
    Text* t = MakeLabel("Label", &r->transform(), {0, 4}, size * 0.9f, size.y * 0.38f);
    t->SetColor(Color::white());
    t->SetText(label);
  }
  button->onClick().AddListener(std::move(onClick));
  return button;
}

InputField* MakeField(const std::string& name, Transform* parent, Vector2 at, const std::string& placeholder,
                      bool masked) {
  const Vector2 size(720, 110);
  RectTransform* r = Box(name, parent, at, size);
  r->gameObject().AddComponent<Image>()->SetColor(Color::white());
  InputField* field = r->gameObject().AddComponent<InputField>();
  field->SetCharacterLimit(masked ? 256 : 32);
  Text* hint = MakeLabel("Placeholder", &r->transform(), {0, 0}, size * 0.92f, 48);
  hint->SetColor(Color(0.6f, 0.55f, 0.5f));
  hint->SetText(placeholder);
  field->SetPlaceholder(hint);
  Text* text = MakeLabel("Text", &r->transform(), {0, 0}, size * 0.92f, 48);
  field->SetTextComponent(text);
  if (masked) {
    // The field writes its text into a hidden label; the player sees one dot per character.
    text->gameObject().SetActive(false);
    Text* dots = MakeLabel("Dots", &r->transform(), {0, 0}, size * 0.92f, 48);
    field->onValueChanged().AddListener([h = Handle<Text>(dots)](std::string value) {
      std::size_t count = 0;
      // UTF-8 continuation bytes have the top bits 10 and are not counted, so a two-byte letter
      // such as é (C3 A9) adds one mark, not two.
      for (unsigned char c : value) count += (c & 0xC0) != 0x80;
      if (Text* d = h.Get()) d->SetText(std::string(count, '*'));
    });
  }
  return field;
}

}  // namespace zoomix::online_ui
