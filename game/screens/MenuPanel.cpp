/*
 * Builds a popup frame once in Awake and afterwards only shows and hides it. Awake fills the frame
 * through the derived class's Build and ends with the root inactive; Open and Close then switch
 * open_, run the pop effect and call the OnOpened and OnClosed hooks. Labels registered through
 * Localize sit in one list that is rewritten at the end of Awake, on each opening and on each
 * language change.
 */
#include "game/screens/MenuPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PopupEffect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/localize/Localization.h"
#include "game/screens/InterfaceKit.h"
#include "game/screens/UIManager.h"

namespace zoomix {
namespace K = InterfaceKit;

namespace {
const Color kDim(0.05f, 0.03f, 0.08f, 0.55f);
// The panels leave the counters at the top and the bottom bar visible, as the shops do.
constexpr float kTopMargin = 230.0f;
constexpr float kBottomMargin = 240.0f;
}  // namespace

// If the main screen or its canvas is not there yet, nothing is built and root_ stays null, which
// turns Open and Close into no-ops.
void MenuPanel::Awake() {
  UIManager* ui = UIManager::Instance();
  if (!ui || !ui->rectTransform) return;
  RectTransform* canvas = ui->rectTransform;
  RectTransform* holder = K::Fill(PanelName(), canvas->transform());
  root_ = &holder->gameObject();
  popup_ = root_->AddComponent<PopupEffect>();
  RectTransform* dim = K::Fill("Dim", holder->transform());
  K::Plain(*dim, kDim);
  K::MakeButton(*dim)->onClick().AddListener([this] { Close(); });

  RectTransform* panel = K::Fill("Frame", holder->transform());
  panel->SetOffsetMin({36, kBottomMargin});
  panel->SetOffsetMax({-36, -kTopMargin});
  K::Picture(*panel, "POPUP", Color(1.0f, 0.96f, 0.88f));
  frame_ = &panel->gameObject();
  RectTransform* header = K::Box("Header", panel->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -10}, {700, 140});
  K::Picture(*header, "POPUP_HEADER", Color(1.0f, 0.54f, 0.23f));
  RectTransform* title = K::Box("Title", header->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 6}, {-60, -30});
  Text* titleLabel = K::Label(*title, "", 56);
  titleLabel->SetBestFit(true, 30, 56);
  titleLabel->SetWrap(false);
  Localize(titleLabel, TitleId());
  RectTransform* close = K::Box("Close", panel->transform(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {120, 120});
  K::Picture(*close, "BUTTON_CLOSE", Color(1, 0.35f, 0.35f));
  K::MakeButton(*close)->onClick().AddListener([this] { Close(); });
  content_ = K::Fill("Content", panel->transform());
  content_->SetOffsetMin({40, 40});
  // The header is 140 high and centred 10 below the frame's top edge, so it hangs down 80; the 100
  // taken off here keeps the content clear of it.
  content_->SetOffsetMax({-40, -100});
  Build(*content_);

  if (Localization* texts = Localization::Instance()) {
    languageListener_ = texts->OnLanguageChanged.AddListener([this] {
      RefreshTexts();
      OnLanguageChanged();
    });
  }
  RefreshTexts();
  root_->SetActive(false);
}

void MenuPanel::OnDestroy() {
  // The listener captures this, so it has to leave the event before the panel is gone; 0 means
  // none was added.
  if (languageListener_ != 0) {
    if (Localization* texts = Singleton<Localization>::Instance()) texts->OnLanguageChanged.RemoveListener(languageListener_);
    languageListener_ = 0;
  }
}

void MenuPanel::Open() {
  if (!root_) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX("BUTTON");
  // The menu (or a shop) gives way to this panel.
  if (UIManager* ui = UIManager::Instance()) {
    ui->CloseShops();
    // Sizes are read while opening (the encyclopedia's pages): the canvas is placed on the screen
    // first, as the UI does before drawing.
    if (Canvas* canvas = ui->gameObject().GetComponent<Canvas>()) canvas->Refresh();
  }
  open_ = true;
  root_->SetActive(true);
  RefreshTexts();
  if (popup_) popup_->EnablePopupEffect(frame_);
  OnOpened();
}

void MenuPanel::Close() {
  // A second tap while the close effect still plays finds open_ already false and ends here, so
  // OnClosed does not run twice.
  if (!root_ || !open_) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX("BUTTON");
  open_ = false;
  OnClosed();
  // The effect ends later, and the root may have been destroyed by then, so the callback reaches
  // it through a handle.
  Handle<GameObject> closing(root_);
  if (popup_) {
    popup_->DisablePopupEffect(frame_, [closing] {
      if (GameObject* r = closing.Get()) r->SetActive(false);
    });
  } else {
    root_->SetActive(false);
  }
}

Text* MenuPanel::LocalizedLabel(RectTransform& box, const std::string& textId, float size, bool description) {
  Text* label = K::Label(box, "", size);
  Localize(label, textId, description);
  return label;
}

void MenuPanel::Localize(Text* label, const std::string& textId, bool description) {
  // Entries are never removed and hold a plain pointer, so a label has to live as long as the
  // panel's list is in use.
  localized_.push_back({label, textId, description});
  if (const Localization* texts = Singleton<Localization>::Instance()) {
    label->SetText(texts->GetText(textId));
    label->SetFont(texts->GetFont(description));
  }
}

void MenuPanel::RefreshTexts() {
  const Localization* texts = Singleton<Localization>::Instance();
  if (!texts) return;
  for (const Localized& entry : localized_) {
    if (!entry.label) continue;
    entry.label->SetText(texts->GetText(entry.textId));
    const std::string& font = texts->GetFont(entry.description);
    // An empty font name leaves the label with the font it already has.
    if (!font.empty()) entry.label->SetFont(font);
  }
}

}  // namespace zoomix
