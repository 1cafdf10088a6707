// The redeem window of RedeemManager: built in code (input field, OK, social and close buttons,
// the error popup) and the floating gold and diamond displays.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PopupEffect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "game/audio/AudioManager.h"
#include "game/online/RedeemManager.h"
#include "game/state/Helper.h"

namespace zoomix {

using namespace UiBuild;

namespace {

constexpr Vector2 kEffectStart{0, 520};  // just above the window, so the code stays readable
constexpr float kEffectRise = 420.0f;  // how far the display floats up, canvas units

// The listener keeps a handle instead of the manager's pointer and resolves it at click time, so a
// click that comes when the manager is gone does nothing.
template <class F>
void OnClick(Button* button, Handle<RedeemManager> self, F action) {
  button->onClick().AddListener([self, action] {
    if (RedeemManager* r = self.Get()) action(*r);
  });
}

}  // namespace

// Builds the whole tree and leaves the window, the error popup and both displays inactive; Open,
// ResetEffect and the error path turn them on. It is meant to run once, since a second run would
// add another window and point the handles at it. It must run before Open, which does nothing
// while there is no window.
void RedeemManager::Build() {
  gameObject().AddComponent<Canvas>()->SetSortingOrder(kSortingOrder);
  // Open and Close fetch this component from the same object and use it without a null check, so
  // it has to stay here.
  gameObject().AddComponent<PopupEffect>();
  const Handle<RedeemManager> self(this);

  RectTransform* window = Box("RedeemWindow", transform(), {0, 0}, {960, 900});
  window_ = &window->gameObject();
  Transform& w = window->transform();
  Backdrop(w, 0.55f);
  Paint(Box("Sheet", w, {0, 0}, {960, 900}), Color(0.17f, 0.24f, 0.33f), 56, true);
  Label(Box("Title", w, {0, 340}, {860, 100}), "Redeem a code", 72, Color(1.0f, 0.9f, 0.45f), true);

  RectTransform* field = Box("RedeemInput", w, {0, 150}, {780, 140});
  Paint(field, Color(0.96f, 0.96f, 0.98f), 30, true);
  InputField* input = field->gameObject().AddComponent<InputField>();
  RectTransform* typed = RectTransform::Create("Text", &field->transform());
  // Anchors from 0 to 1 stretch the text over the field and the size delta of -40 narrows it,
  // which leaves 740 of the field's 780 units for the typed code. The placeholder uses the same
  // numbers so that both texts line up.
  typed->SetAnchors({0, 0}, {1, 1});
  typed->SetSizeDelta({-40, 0});
  Text* typedText = Label(typed, "", 60, Color(0.1f, 0.1f, 0.15f), true);
  input->SetTextComponent(typedText);
  RectTransform* hint = RectTransform::Create("Placeholder", &field->transform());
  hint->SetAnchors({0, 0}, {1, 1});
  hint->SetSizeDelta({-40, 0});
  input->SetPlaceholder(Label(hint, "Type your code", 54, Color(0.55f, 0.55f, 0.6f), false));
  input->SetCharacterLimit(32);
  // Submitting from the keyboard takes the same path as the OK button. The submitted text is
  // ignored here because OnClickOK takes no argument.
  input->onSubmit().AddListener([self](std::string) {
    if (RedeemManager* r = self.Get()) r->OnClickOK();
  });
  input_ = input;

  OnClick(TextButton("RedeemOkButton", w, {0, -30}, {420, 140}, "OK", Color(0.2f, 0.6f, 0.3f)), self,
          [](RedeemManager& r) { r.OnClickOK(); });
  OnClick(TextButton("RedeemSocialButton", w, {0, -200}, {620, 120}, "Find codes on our page", Color(0.3f, 0.45f, 0.85f)),
          self, [](RedeemManager& r) { r.OnClickSocial(); });
  OnClick(TextButton("CloseRedeemButton", w, {0, -350}, {360, 110}, "Close", Color(0.55f, 0.3f, 0.35f)), self,
          [](RedeemManager& r) { r.Close(); });

  RectTransform* popup = Box("RedeemErrorPopup", w, {0, 0}, {860, 520});
  Paint(popup, Color(0.98f, 0.95f, 0.9f), 44, true);
  errorText_ = Label(Box("RedeemErrorText", popup->transform(), {0, 70}, {780, 240}), "", 52, Color(0.5f, 0.15f, 0.1f), true);
  Button* ok = TextButton("RedeemErrorOk", popup->transform(), {0, -160}, {300, 120}, "OK", Color(0.6f, 0.35f, 0.3f));
  // This button only hides the popup, so the window stays open behind it for another try. It holds
  // the popup's own handle because it needs nothing from the manager.
  ok->onClick().AddListener([p = Handle<GameObject>(&popup->gameObject())] {
    if (GameObject* g = p.Get()) g->SetActive(false);
  });
  errorPopup_ = &popup->gameObject();
  popup->gameObject().SetActive(false);

  // The floating reward displays live outside the window: they rise after it closes too.
  auto display = [this](const std::string& name, Color color, FloatingBlock& block, Handle<Text>& text) {
    RectTransform* big = Box(name, transform(), kEffectStart, {520, 140});
    block.block = big;
    block.image = Paint(Box("Image", big->transform(), {-170, 0}, {110, 110}), color, 55, false);
    block.text = Label(Box("Amount", big->transform(), {70, 0}, {360, 130}), "", 80, Color::white(), true);
    block.text->SetOutline(true, Color(0, 0, 0, 0.6f), 3);
    // The label is now held twice, in the block for the animation and in the handle behind
    // goldText() or diamondText(). Both must name the same label.
    text = block.text;
    big->gameObject().SetActive(false);
  };
  display("BigGold", Color(1.0f, 0.8f, 0.2f), gold_, goldText_);
  display("BigDiamond", Color(0.45f, 0.85f, 1.0f), diamond_, diamondText_);
  window->gameObject().SetActive(false);
}

GameObject* RedeemManager::errorPopup() const { return errorPopup_.Get(); }
Text* RedeemManager::errorText() const { return errorText_.Get(); }
Text* RedeemManager::goldText() const { return goldText_.Get(); }
Text* RedeemManager::diamondText() const { return diamondText_.Get(); }
GameObject* RedeemManager::window() const { return window_.Get(); }

// Close switches the window off only in the effect's callback, so this still answers true while
// the closing effect plays.
bool RedeemManager::isOpen() const {
  const GameObject* w = window_.Get();
  return w && w->activeSelf();
}

void RedeemManager::Open() {
  GameObject* w = window_.Get();
  // A window that is already active is left alone, so a repeated Open does not restart the effect.
  if (!w || w->activeSelf()) return;
  w->SetActive(true);
  gameObject().GetComponent<PopupEffect>()->EnablePopupEffect(w);
}

void RedeemManager::Close() {
  GameObject* w = window_.Get();
  if (!w || !w->activeSelf()) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(MYSFX::BUTTON);
  // The window has to stay active until the effect reports its end, or the closing animation would
  // not be seen. The callback holds a handle because the window may be gone by then.
  gameObject().GetComponent<PopupEffect>()->DisablePopupEffect(w, [h = Handle<GameObject>(w)] {
    if (GameObject* g = h.Get()) g->SetActive(false);
  });
}

// Shows `amount` on the gold display. Gold and diamond each have their own block and routine, so
// one can run without stopping the other.
void RedeemManager::GoldEffect(float amount) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(MYSFX::IDLECOIN);
  // The earlier run must stop first: two routines on one block would both set its position and
  // alpha in each frame, and the older one would hide it too early.
  StopCoroutine(gold_.routine);
  gold_.routine = StartCoroutine(FloatingEffect(&gold_, amount));
}

void RedeemManager::DiamondEffect(float amount) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(MYSFX::DIAMONDPOP);
  StopCoroutine(diamond_.routine);
  diamond_.routine = StartCoroutine(FloatingEffect(&diamond_, amount));
}

// Puts a display back to its starting state. A run that was stopped midway leaves its block raised
// and perhaps half faded, so position and alpha are both restored, not just the active flag.
void RedeemManager::ResetEffect(FloatingBlock& display) {
  if (RectTransform* block = display.block.Get()) {
    block->gameObject().SetActive(true);
    block->SetAnchoredPosition(kEffectStart);
  }
  if (Image* image = display.image.Get()) image->SetAlpha(1.0f);
  if (Text* text = display.text.Get()) text->SetAlpha(1.0f);
}

// Rises over floatDuration; after standDuration it fades for the rest of that time, then hides.
Routine RedeemManager::FloatingEffect(FloatingBlock* display, float amount) {
  ResetEffect(*display);
  if (Text* text = display->text.Get()) text->SetText(Helper::CurrencyFormat(amount, 2));
  // The lower bound keeps t / total from dividing by zero and makes the loop run at least once,
  // even with a floatDuration of 0.
  const float total = std::max(floatDuration, 0.01f);
  // When standDuration is as long as total or longer, this bound avoids a zero or negative
  // divisor; the alpha then stays 1 until the block is hidden.
  const float fade = std::max(total - standDuration, 0.01f);
  for (float t = 0.0f; t < total;) {
    co_await NextFrame{};
    // The clamp makes the last step land exactly on total, so the rise ends at y = 520 + 420 = 940
    // whatever the frame rate.
    t = std::min(t + Time::deltaTime(), total);
    // The handles are resolved again after each wait, since the objects may have been destroyed
    // between two frames.
    if (RectTransform* block = display->block.Get()) {
      block->SetAnchoredPosition({kEffectStart.x, kEffectStart.y + kEffectRise * (t / total)});
    }
    // With a floatDuration of 2 and a standDuration of 1.5, fade is 0.5; at t = 1.75 the alpha is
    // 1 - 0.25 / 0.5 = 0.5 and the block stands at y = 520 + 420 x 0.875 = 887.5.
    const float alpha = t <= standDuration ? 1.0f : std::max(0.0f, 1.0f - (t - standDuration) / fade);
    if (Image* image = display->image.Get()) image->SetAlpha(alpha);
    if (Text* text = display->text.Get()) text->SetAlpha(alpha);
  }
  if (RectTransform* block = display->block.Get()) block->gameObject().SetActive(false);
}

}  // namespace zoomix
