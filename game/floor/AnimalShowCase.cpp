/*
 * Builds the celebration window once, closed, then fills, opens and closes that same object tree
 * for each showing. A Load call sets the picture and texts, and EnableShowCase then applies the
 * fonts, rewinds the animator and starts the rays' spin and the picture's growth. Closing comes
 * from a tap or from the end of the animator's fade. Both meet in DisableShowCase, which resets
 * what the showing changed and raises OnFinishShowCase. Whether Container is active is the only
 * record of the window being open.
 */
#include "game/floor/AnimalShowCase.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/render/SpriteAtlas.h"
#include "game/localize/Localization.h"
#include "game/audio/AudioManager.h"

namespace zoomix {
namespace {

constexpr float kFadeSeconds = 0.5f;
// Seconds for half a turn of the rays, so a full turn takes 4 s.
constexpr float kSpinSeconds = 2.0f;
// Applied as a scale on top of kPictureSide: the longest side ends at 330 * 1.8 = 594.
constexpr float kPictureGrowth = 1.8f;
constexpr float kPictureGrowSeconds = 1.0f;
constexpr Vector2 kCentre(0.0f, 90.0f);
// The baked pictures are drawn small for the floor: in the window every animal's picture is
// brought to this longest side (keeping its shape) before it grows.
constexpr float kPictureSide = 330.0f;

// "Shown" until "playFade"; the fade takes kFadeSeconds, then "Closed" (the window closes on
// leaving the fade) and back to "Shown" for the next opening.
std::shared_ptr<const AnimatorController> WindowController() {
  // Built on the first call and then shared as const by every window; what differs per window is
  // added to its own Animator in Create.
  static std::shared_ptr<const AnimatorController> shared = [] {
    auto c = std::make_shared<AnimatorController>("ShowCase");
    c->AddTrigger("playFade");
    c->AddState("Shown");
    c->AddState("Fade").length = kFadeSeconds;
    c->AddState("Closed");
    c->AddTransition("Shown", "Fade").When("playFade");
    c->AddTransition("Fade", "Closed").SetExitTime(1.0f);
    c->AddTransition("Closed", "Shown").SetExitTime(1.0f);
    return std::shared_ptr<const AnimatorController>(c);
  }();
  return shared;
}

// Ties the animator's "Fade" state to one window. Alpha follows the state's progress: 0.25 s into
// the 0.5 s fade the normalized time is 0.5 and so is the alpha. The clamp keeps alpha within 0 to
// 1 if the time overshoots. The window is looked up through its handle on each call and skipped
// when that gives null.
class FadeBehaviour : public StateBehaviour {
 public:
  explicit FadeBehaviour(AnimalShowCase* window) : window_(window) {}
  void OnStateUpdate(Animator& animator) override {
    AnimalShowCase* w = window_.Get();
    if (w && w->fadeGroup) w->fadeGroup->SetAlpha(1.0f - std::clamp(animator.normalizedTime(), 0.0f, 1.0f));
  }
  // The fade has ended: the window closes.
  void OnStateExit(Animator&) override {
    if (AnimalShowCase* w = window_.Get()) w->DisableShowCase();
  }

 private:
  Handle<AnimalShowCase> window_;
};

// Both anchors and the pivot sit at the middle, so `at` is the offset of the box's centre from the
// parent's centre.
RectTransform* Box(const std::string& name, Transform* parent, Vector2 at, Vector2 size) {
  RectTransform* r = RectTransform::Create(name, parent);
  r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  r->SetPivot({0.5f, 0.5f});
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(at);
  return r;
}

// Anchors on the parent's corners with zero offsets make the rectangle follow the parent's size.
RectTransform* Stretch(const std::string& name, Transform* parent) {
  RectTransform* r = RectTransform::Create(name, parent);
  r->SetAnchors({0, 0}, {1, 1});
  r->SetOffsetMin({0, 0});
  r->SetOffsetMax({0, 0});
  return r;
}

// The smallest size is half of fontSize, so the name line at 88 may shrink to 44.
Text* Label(const std::string& name, Transform* parent, Vector2 at, Vector2 size, float fontSize, Color colour) {
  RectTransform* r = Box(name, parent, at, size);
  Text* t = r->gameObject().AddComponent<Text>();
  t->SetFontSize(fontSize);
  // Names run longer in some languages ("Золотой Северный олень"): shrink to fit, never spill.
  t->SetBestFit(true, fontSize * 0.5f, fontSize);
  t->SetBold(true);
  t->SetColor(colour);
  t->SetAlignment(TextAnchor::MiddleCenter);
  t->SetOutline(true, Color(0.25f, 0.12f, 0.05f), 3.0f);
  t->SetRaycastTarget(false);
  return t;
}

Image* Picture(const std::string& name, Transform* parent, Vector2 at, Vector2 size, SpritePtr sprite) {
  RectTransform* r = Box(name, parent, at, size);
  Image* i = r->gameObject().AddComponent<Image>();
  i->SetSprite(std::move(sprite));
  i->SetPreserveAspect(true);
  // Only BG takes the pointer; pictures and labels let the tap through to it.
  i->SetRaycastTarget(false);
  return i;
}

std::string Upper(std::string s) {
  // Taking the character as unsigned char matters: std::toupper is undefined for negative values,
  // which bytes of non-ASCII text can be.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

}  // namespace

AnimalShowCase* AnimalShowCase::Create() {
  GameObject* root = GameObject::Create("ShowCase");
  root->AddComponent<Canvas>()->SetSortingOrder(kCanvasOrder);
  AnimalShowCase* w = root->AddComponent<AnimalShowCase>();
  Transform* t = &root->transform();

  RectTransform* container = Stretch("Container", t);
  w->Container = &container->gameObject();
  w->fadeGroup = w->Container->AddComponent<CanvasGroup>();
  Transform* c = &container->transform();

  w->BG = Stretch("BG", c)->gameObject().AddComponent<Image>();
  w->BG->SetColor(Color(0.05f, 0.03f, 0.12f, 0.72f));  // catches the taps that close the window
  w->rotatorImage = Picture("Rays", c, kCentre, {1000, 1000}, Sprites::Get("SHOWCASE_RAYS"));
  w->rotator = &w->rotatorImage->transform();
  w->animalImage = Picture("Animal", c, kCentre, {kPictureSide, kPictureSide}, nullptr);
  w->animalImageTransform = &w->animalImage->transform();

  RectTransform* ribbon = Box("Headline", c, {0, 640}, {760, 150});
  w->headlineRibbon = &ribbon->gameObject();
  Image* ribbonImage = w->headlineRibbon->AddComponent<Image>();
  ribbonImage->SetSprite(Sprites::Get("POPUP_HEADER"));
  ribbonImage->SetRaycastTarget(false);
  // Without the ribbon sprite a plain orange box stands behind the headline.
  if (!ribbonImage->sprite()) ribbonImage->SetColor(Color(1.0f, 0.55f, 0.23f));
  w->headline = Label("Text", &ribbon->transform(), {0, 8}, {720, 120}, 72, Color::white());

  w->animalName = Label("Name", c, {0, -470}, {1040, 130}, 88, Color::white());
  w->animalCoin = Label("Coin", c, {0, -590}, {1040, 100}, 62, Color(1.0f, 0.87f, 0.3f));

  // The animator sits on the root, not on Container, so hiding Container does not deactivate the
  // object that runs it.
  w->showCaseAnimator = root->AddComponent<Animator>(WindowController());
  w->showCaseAnimator->AddBehaviour("Fade", std::make_unique<FadeBehaviour>(w));
  // Hidden directly instead of through DisableShowCase, so no finish event is raised for a window
  // that was never shown.
  w->Container->SetActive(false);
  return w;
}

// Clears the listeners, so anyone who wants the finish event must subscribe after this has run.
void AnimalShowCase::Awake() { OnFinishShowCase.RemoveAllListeners(); }

void AnimalShowCase::OnDestroy() {
  // The spin loops without end and would never finish by itself.
  spin_.Kill();
  OnFinishShowCase.RemoveAllListeners();
}

bool AnimalShowCase::IsOpen() const { return Container && Container->activeSelf(); }

// Without a Localization instance the id itself is returned, so the raw key appears on screen.
std::string AnimalShowCase::FetchLocalize(const std::string& textID) const {
  if (textID.empty()) return textID;
  const Localization* texts = Localization::Instance();
  return texts ? texts->GetText(textID) : textID;
}

void AnimalShowCase::RefreshFonts() {
  const Localization* texts = Localization::Instance();
  if (!texts) return;
  for (Text* t : {headline, animalName, animalCoin}) {
    if (t) t->SetFont(texts->SelectedLangFont());
  }
  if (headline) {
    // An empty translation falls back to the English headline.
    const std::string text = FetchLocalize(headlineTextID);
    headline->SetText(text.empty() ? "New animal!" : text);
  }
}

void AnimalShowCase::SetPicture(SpritePtr sprite) {
  if (!animalImage) return;
  animalImage->SetSprite(std::move(sprite));
  animalImage->SetNativeSize();
  if (RectTransform* r = RectTransform::Of(animalImage->gameObject())) {
    const Vector2 size = r->sizeDelta();
    const float longest = std::max(size.x, size.y);
    // Scales both sides by one factor: a 200 x 100 picture gets 330 / 200 = 1.65 and becomes 330 x
    // 165. A size of zero is left alone, which avoids dividing by zero.
    if (longest > 0.0f) r->SetSizeDelta(size * (kPictureSide / longest));
  }
}

void AnimalShowCase::LoadAnimalSprite(SpritePtr sprite) {
  SetPicture(std::move(sprite));
  if (animalName) animalName->SetText("");
  if (animalCoin) animalCoin->SetText("");
  // The ribbon stays hidden until DisableShowCase turns it back on; LoadAnimalData does not.
  if (headlineRibbon) headlineRibbon->SetActive(false);
}

void AnimalShowCase::LoadAnimalData(SpritePtr sprite, const std::string& name, const std::string& cp, const std::string& type) {
  SetPicture(std::move(sprite));
  // `type` is a complete text id, while `name` is only the tail of one: "lion" is looked up as
  // "TYPEANIMALID_LION".
  if (animalName) animalName->SetText(FetchLocalize(type) + " " + FetchLocalize(animalTypeTextID + Upper(name)));
  const std::string unit = coinPerSecondsTextID.empty() ? "Coin/Second" : FetchLocalize(coinPerSecondsTextID);
  if (animalCoin) animalCoin->SetText(cp + " " + unit);
}

void AnimalShowCase::EnableShowCase() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX("SHOWCASE");
  RefreshFonts();
  if (showCaseAnimator) {
    // A trigger left over from the previous showing would start the fade as soon as the window
    // opens.
    showCaseAnimator->ResetTrigger("playFade");
    showCaseAnimator->Play("Shown");
  }
  // The last fade may have left the group transparent.
  if (fadeGroup) fadeGroup->SetAlpha(1.0f);
  if (Container) Container->SetActive(true);
  spin_.Kill();
  if (rotator) {
    rotator->SetLocalEulerAngles(Vector3(0, 0, 0));
    // Relative and incremental: each loop adds another 180 degrees to where the last one ended, so
    // the rays turn on without jumping back.
    spin_ = Tweens::RotateZ(*rotator, 180.0f, kSpinSeconds).SetRelative().SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
  }
  if (animalImageTransform) {
    // Ends a growth still running, so two tweens never drive the same scale. The new one starts
    // from the current scale, which DisableShowCase has put back to 1.
    Tweens::Kill(animalImageTransform);
    Tweens::Scale(*animalImageTransform, Vector3(kPictureGrowth, kPictureGrowth, 1), kPictureGrowSeconds);
  }
}

void AnimalShowCase::DisableShowCase() {
  // The fade's end and a tap may both close the window: it closes once.
  if (!IsOpen()) return;
  Container->SetActive(false);
  spin_.Kill();
  if (headlineRibbon) headlineRibbon->SetActive(true);
  if (animalImageTransform) {
    Tweens::Kill(animalImageTransform);
    animalImageTransform->SetLocalScale(Vector3(1, 1, 1));
  }
  // Raised last, when the window is already closed and reset, so a listener may load and open the
  // next showing from inside the call.
  OnFinishShowCase.Invoke(true);
}

// A tap closes at once, without playing the fade.
void AnimalShowCase::OnPointerClick(const PointerEventData&) { DisableShowCase(); }

}  // namespace zoomix
