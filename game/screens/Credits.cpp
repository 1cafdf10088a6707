#include "game/screens/Credits.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/localize/Localization.h"
#include "game/screens/InterfaceKit.h"

namespace zoomix {
namespace K = InterfaceKit;

namespace {
// The lines of the credits, one text id each, shown one under the other.
const char* const kLines[] = {"CREDITS_GAME", "CREDITS_TEAM", "CREDITS_ART", "CREDITS_SOUND",
                              "CREDITS_ENGINE", "CREDITS_THANKS"};
constexpr float kLineHeight = 150.0f;
}  // namespace

void Credits::Awake() {
  if (!ClaimInstance()) return;
  MenuPanel::Awake();
}

void Credits::OnDestroy() {
  if (Instance() != this) return;
  MenuPanel::OnDestroy();
  ReleaseInstance();
}

void Credits::Build(RectTransform& content) {
  view_ = K::Fill("View", content.transform());
  view_->gameObject().AddComponent<RectMask2D>();
  const float height = kLineHeight * static_cast<float>(std::size(kLines));
  textTransform = K::Box("Text", view_->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40, height});
  text_ = K::Label(*textTransform, "", 48, TextAnchor::UpperCenter, Color(0.3f, 0.2f, 0.32f), false);
  text_->SetLineSpacing(1.6f);
  OnLanguageChanged();
}

void Credits::OnLanguageChanged() {
  const Localization* texts = Localization::Instance();
  if (!text_ || !texts) return;
  std::string all;
  for (const char* id : kLines) {
    if (!all.empty()) all += "\n\n";
    all += texts->GetText(id);
  }
  text_->SetFont(texts->GetFont(true));
  text_->SetText(all);
}

void Credits::AnimateCredits() {
  if (!textTransform || !view_) return;
  Tweens::Kill(textTransform);
  // From just below the view's bottom edge until the last line has left through its top.
  const float h = textTransform->sizeDelta().y;
  const float viewHeight = view_->rect().height;
  textTransform->SetAnchoredPosition({0, -viewHeight});
  Tweens::AnchorPos(*textTransform, Vector2{0, h}, speed).SetEase(Ease::Linear).OnComplete([this] {
    if (loop) {
      AnimateCredits();
    } else {
      Close();
    }
  });
}

void Credits::DeactivateCredits() {
  // Only the text's own tween: killing every tween would freeze the floor and the main screen.
  if (textTransform) Tweens::Kill(textTransform);
}

}  // namespace zoomix
