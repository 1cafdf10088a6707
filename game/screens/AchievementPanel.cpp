/*
 * Builds the achievements window, opens it from two buttons, and keeps its list and notification
 * dots in step with the manager. Awake builds the window hidden. Start hooks the buttons before it
 * listens to the manager, so the dots exist when the first mark report arrives. Open refills the
 * list from scratch, while a change of records redraws it only when it is on show. OnDestroy
 * removes both listeners with the tokens Start stored.
 */
#include "game/screens/AchievementPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/localize/Localization.h"
#include "game/progress/AchievementManager.h"
#include "game/screens/AchievementCell.h"
#include "game/screens/InterfaceKit.h"
#include "game/screens/UIManager.h"

namespace zoomix {

namespace K = InterfaceKit;

namespace {

constexpr std::size_t kMenuAchievementsEntry = 1;  // SETTINGS, ACHIEVEMENTS, GALLERY

void SetShown(Image* image, bool shown) {
  // A dot that was never made is skipped, and the active state is touched only when it differs, so
  // repeated reports change nothing.
  if (image && image->gameObject().activeSelf() != shown) image->gameObject().SetActive(shown);
}

}  // namespace

// Passes on codes alone, in the order LoadData gives them; each row looks its record up itself.
// Without a manager the list becomes empty. Open asks for a reset, while a change under an open
// list swaps the data in place.
void AchievementScroller::Refill(bool reset) {
  std::vector<std::string> codes;
  if (const AchievementManager* manager = AchievementManager::Instance()) {
    for (const Achievement* a : manager->LoadData()) codes.push_back(a->ShortCode);
  }
  if (reset) {
    SetCellData(std::move(codes));
  } else {
    MutableCellData() = std::move(codes);
    ReloadData(false);
  }
}

void AchievementPanel::Awake() {
  if (!ClaimInstance()) return;
  Build();
}

void AchievementPanel::Start() {
  Hook();
  if (AchievementManager* manager = AchievementManager::Instance()) {
    marksListener_ = manager->OnMarksChanged.AddListener([this](bool any) { ShowMarks(any); });
    recordsListener_ = manager->OnRecordsChanged.AddListener([this] {
      // Only a shown list is redrawn at once; a hidden one is refilled when it opens.
      if (isOpen()) {
        scroller->Refill(false);
      } else {
        dirty_ = true;
      }
    });
    // Asked for once now, because marks that changed before the listener was added were not heard
    // here.
    manager->ToggleMarks();
  }
}

void AchievementPanel::OnDestroy() {
  if (Instance() != this) return;
  if (AchievementManager* manager = AchievementManager::Instance()) {
    manager->OnMarksChanged.RemoveListener(marksListener_);
    manager->OnRecordsChanged.RemoveListener(recordsListener_);
  }
  ReleaseInstance();
}

void AchievementPanel::Build() {
  UIManager* ui = UIManager::Instance();
  // Leaving here keeps panel null, which isOpen, Open and Close all test for.
  if (!ui || !ui->rectTransform) return;
  RectTransform* root = K::Fill("AchievementPanel", ui->rectTransform->transform());
  K::Plain(*root, Color(0, 0, 0, 0.55f));
  // The dimmed floor covers the whole screen and is itself a button, so a tap outside the frame
  // closes the window.
  K::MakeButton(*root)->onClick().AddListener([this] { Close(); });
  panel = &root->gameObject();

  RectTransform* frame = K::Box("Frame", root->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // The frame stretches with the screen, so these offsets are margins: 36 at the sides, 240 at the
  // bottom and 250 at the top.
  frame->SetOffsetMin({36, 240});
  frame->SetOffsetMax({-36, -250});
  K::Picture(*frame, "POPUP", Color(1.0f, 0.96f, 0.88f));
  K::MakeButton(*frame);  // a tap inside the frame does not reach the dimmed floor
  RectTransform* header = K::Box("Header", frame->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -10}, {700, 140});
  K::Picture(*header, "POPUP_HEADER", Color(1.0f, 0.54f, 0.23f));
  RectTransform* title = K::Box("Title", header->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 6}, {-60, -30});
  const Localization* texts = Localization::Instance();
  Text* titleLabel = K::Label(*title, texts ? texts->GetText("ACHIEVEMENTS") : "ACHIEVEMENTS", 56);
  titleLabel->SetBestFit(true, 30, 56);
  RectTransform* close = K::Box("Close", frame->transform(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {120, 120});
  K::Picture(*close, "BUTTON_CLOSE", Color(1, 0.35f, 0.35f));
  K::MakeButton(*close)->onClick().AddListener([this] { Close(); });

  RectTransform* view = K::Fill("Scroll View", frame->transform());
  view->SetOffsetMin({30, 30});
  view->SetOffsetMax({-30, -110});
  // Clips the rows to the view; without it, scrolled rows would draw over the header and outside
  // the frame.
  view->gameObject().AddComponent<RectMask2D>();
  auto* scroll = view->gameObject().AddComponent<ScrollRect>();
  scroll->SetContent(RectTransform::Create("Content", &view->transform()));
  scroller = view->gameObject().AddComponent<AchievementScroller>();
  scroller->SetCellObject(AchievementCell::Build);
  // Has to match the row height set in AchievementCell::Build. With the spacing of 20, rows start
  // 300 apart.
  scroller->SetDefaultCellSize(280);
  scroller->SetSpacing(20);
  scroller->SetContentPadding({10, 10, 20, 20});
  scroller->SetActivePadding(280);
  // Switched off last, once every part is in place, so the window starts closed.
  panel->SetActive(false);
}

// The main screen's achievements button and the menu's entry open the panel; each gets its dot.
void AchievementPanel::Hook() {
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  if (ui->AchivementButton) {
    ui->AchivementButton->onClick().AddListener([this] { Open(); });
    RectTransform* box = K::Box("Noti", ui->AchivementButton->gameObject().transform(), {1, 1}, {1, 1},
                                {0.5f, 0.5f}, {-16, -16}, {60, 60});
    mark = K::Picture(*box, "NOTIFY_DOT", Color(1, 0.23f, 0.23f));
    // The dot lies over the button's corner and must not take the taps meant for the button.
    mark->SetRaycastTarget(false);
    box->gameObject().SetActive(false);
  }
  if (GameObject* menu = ui->menuPanel()) {
    // The entry is found by its object name, so renaming it in the menu would cut this way of
    // opening the panel; the main button would still work.
    if (Transform* entry = menu->transform().Find("ACHIEVEMENTS")) {
      if (Button* button = entry->gameObject().GetComponent<Button>()) button->onClick().AddListener([this] { Open(); });
    }
  }
  // The size is tested before indexing. A menu with too few dots leaves menuMark as it was, and
  // SetShown accepts a null one.
  if (ui->menuChildrenNoti.size() > kMenuAchievementsEntry) menuMark = ui->menuChildrenNoti[kMenuAchievementsEntry];
}

void AchievementPanel::ShowMarks(bool any) {
  SetShown(mark, any);
  SetShown(menuMark, any);
  // Called last, when the entry's own dot already has its new state.
  if (UIManager* ui = UIManager::Instance()) ui->ToggleMenuIconNoti();
}

bool AchievementPanel::isOpen() const { return panel && panel->activeSelf(); }

void AchievementPanel::Open() {
  if (!panel) return;
  if (UIManager* ui = UIManager::Instance()) ui->CloseShops();
  panel->SetActive(true);
  // The last sibling draws on top, so the window covers whatever else shares its parent.
  panel->transform().SetAsLastSibling();
  // Build sets scroller whenever it sets panel, so the null test above covers both.
  scroller->Refill(true);
  dirty_ = false;
}

void AchievementPanel::Close() {
  if (panel) panel->SetActive(false);
}

}  // namespace zoomix
