/*
 * Plays a short "coin earned" effect from one reusable object made of an icon and a text under a
 * common rect. Create leaves the object inactive; Show wakes it, clears what the last run left
 * behind, converts the world point to canvas units and starts one move and two fades. The text's
 * fade ends the run: its completion resets the label and switches it off, ready for the next Show.
 */
#include "game/floor/CoinText.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/localize/Localization.h"
#include "game/floor/FloorArt.h"
#include "game/state/Helper.h"

namespace zoomix {
namespace {

constexpr float kWidth = 260.0f;
constexpr float kHeight = 64.0f;

// The canvas point (reference units from its bottom-left) over a world point.
Vector2 CanvasPointOf(const Transform& label, Vector2 world) {
  const Camera* cam = Camera::main();
  Canvas* canvas = label.gameObject().GetComponentInParent<Canvas>();
  // Without a camera or a canvas the world point comes back unconverted.
  if (!cam || !canvas) return world;
  const Vector3 screen = cam->WorldToScreenPoint(Vector3(world.x, world.y, 0));
  const Rect box = canvas->pixelRect();
  // Screen pixels become canvas units: with scale factor 1.5, a point 540 pixels right of the
  // box's edge lands at 360. A factor of zero counts as 1, so the division stays defined.
  const float k = canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
  return Vector2((screen.x - box.x) / k, (screen.y - box.y) / k);
}

}  // namespace

CoinText* CoinText::Create(Transform* parent) {
  RectTransform* r = RectTransform::Create("CoinText", parent);
  r->SetAnchors({0, 0}, {0, 0});
  r->SetPivot({0.5f, 0.5f});
  r->SetSizeDelta({kWidth, kHeight});
  CoinText* label = r->gameObject().AddComponent<CoinText>();
  label->rectTransform = r;

  RectTransform* icon = RectTransform::Create("Coin", &r->transform());
  icon->SetAnchors({0, 0.5f}, {0, 0.5f});
  icon->SetPivot({0, 0.5f});
  icon->SetSizeDelta({kHeight, kHeight});
  icon->SetAnchoredPosition({30.0f, 0});
  label->coin = icon->gameObject().AddComponent<Image>();
  label->coin->SetSprite(FloorArt::Get("COIN", 0.6f, 0.6f, Color(1.0f, 0.8f, 0.2f)));
  label->coin->SetPreserveAspect(true);
  label->coin->SetRaycastTarget(false);

  RectTransform* amount = RectTransform::Create("Amount", &r->transform());
  amount->SetAnchors({0, 0}, {1, 1});
  // The text starts at 30 + 64 + 6 = 100 units, just right of the icon, which leaves it 160 of the
  // 260.
  amount->SetOffsetMin({30.0f + kHeight + 6.0f, 0});
  amount->SetOffsetMax({0, 0});
  label->text = amount->gameObject().AddComponent<Text>();
  if (const Localization* loc = Localization::Instance()) label->text->SetFont(loc->SelectedLangFont());
  label->text->SetFontSize(46);
  label->text->SetBold(true);
  label->text->SetColor(Color(1.0f, 0.93f, 0.45f));
  label->text->SetAlignment(TextAnchor::MiddleLeft);
  label->text->SetRaycastTarget(false);
  r->gameObject().SetActive(false);
  return label;
}

void CoinText::Show(Vector2 worldPos, float amount, float rise, float fadeDelay, float fade) {
  gameObject().SetActive(true);
  Reset();
  gameObject().SetActive(true);
  const Vector2 at = CanvasPointOf(transform(), worldPos);
  // The rise is converted as a second world point, so its length on the canvas follows the
  // camera's zoom.
  const Vector2 top = CanvasPointOf(transform(), Vector2(worldPos.x, worldPos.y + 0.3f));
  rectTransform->SetAnchoredPosition(at);
  text->SetText(Helper::CurrencyFormat(amount, 0));
  Tweens::AnchorPos(*rectTransform, top, rise);
  Tweens::Fade(*coin, 0.0f, fade).SetDelay(fadeDelay);
  // The fade may outlive the label, so the callback holds a handle and does nothing when the label
  // is gone.
  Handle<CoinText> self(this);
  Tweens::Fade(*text, 0.0f, fade).SetDelay(fadeDelay).OnComplete([self] {
    if (CoinText* label = self.Get()) {
      label->Reset();
      label->gameObject().SetActive(false);
    }
  });
}

// Tweens are killed before alpha is restored, since a running fade would overwrite it again.
// Colour and position are left alone.
void CoinText::Reset() {
  Tweens::Kill(rectTransform);
  Tweens::Kill(coin);
  Tweens::Kill(text);
  Color c = coin->color();
  c.a = 1.0f;
  coin->SetColor(c);
  Color t = text->color();
  t.a = 1.0f;
  text->SetColor(t);
}

}  // namespace zoomix
