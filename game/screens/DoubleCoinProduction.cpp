/*
 * Runs a timed doubling of coin production, started by a video or by paying diamonds. The player's
 * record keeps only the start time; CalculateTimeLeft derives timeLeft from it, and Update counts
 * that down by frame time until the next recalculation. Starting, regaining focus and opening the
 * videos panel all go through ResumeDoubleCoinProduction, which sets the player's doubling and the
 * widgets to match. RefreshDescription reads timeLeft, so it has to be called after the resume.
 * The focus and panel paths do nothing until WaitForManagers has set ready_.
 */
#include "game/screens/DoubleCoinProduction.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/floor/CoinSpawner.h"
#include "game/localize/Localization.h"
#include "game/record/Player.h"
#include "game/rewards/AdsManager.h"
#include "game/screens/InterfaceKit.h"
#include "game/shops/ShopIcon.h"
#include "game/screens/UIManager.h"
#include "game/state/Helper.h"
#include "game/state/KeeperManager.h"
#include "game/state/PlayerManager.h"
#include "game/state/UtcTime.h"

namespace zoomix {
namespace K = InterfaceKit;

namespace {

// Clock ticks in one second: a difference of 25,000,000 ticks is 2.5 seconds.
constexpr std::int64_t kSecondTicks = 10'000'000;
constexpr float kDefaultDuration = 14400.0f;
const Color kRed(1.0f, 0.3f, 0.3f);

bool AdsReady() {
  AdsManager* ads = AdsManager::Instance();
  return ads && ads->IsAdsReady();
}

void SetShown(GameObject* object, bool on) {
  // Accepts null, because the widgets do not exist until Build has run, and calls SetActive only
  // on a real change.
  if (object && object->activeSelf() != on) object->SetActive(on);
}

std::string Localized(const std::string& id) {
  const Localization* texts = Localization::Instance();
  // Without a Localization the text id itself is shown.
  return texts ? texts->GetText(id) : id;
}

// A picture button with an icon on its left and a label.
Button* OfferButton(RectTransform& parent, const std::string& name, Vector2 at, const char* picture, Color fallback,
                    const char* icon, Color iconColor, Text** label) {
  RectTransform* box = K::Box(name, parent.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {360, 140});
  K::Picture(*box, picture, fallback);
  RectTransform* iconBox = K::Box("Icon", box->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-100, 6},
                                  {96, 96});
  Image* iconImage = K::Picture(*iconBox, icon, iconColor);
  iconImage->SetPreserveAspect(true);
  iconImage->SetRaycastTarget(false);
  RectTransform* area = K::Box("Label", box->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {50, 6}, {-130, -20});
  *label = K::Label(*area, "", 52);
  (*label)->SetBestFit(true, 24, 52);
  return K::MakeButton(*box);
}

}  // namespace

float DoubleCoinProduction::doubleDuration() {
  const KeeperManager* keeper = KeeperManager::Instance();
  // The keeper's value is read on every call, so a changed duration also applies to a run already
  // started. The default of 14400 seconds is 4 hours.
  return keeper ? keeper->doubleDuration : kDefaultDuration;
}

void DoubleCoinProduction::Awake() {
  if (!ClaimInstance()) return;
  if (Localization* texts = Localization::Instance()) {
    languageListener_ = texts->OnLanguageChanged.AddListener([this] { RefreshDescription(); });
  }
}

void DoubleCoinProduction::Start() {
  UIManager* ui = UIManager::Instance();
  if (GameObject* videos = ui ? ui->ShopPanel(ShopIcon::Ads) : nullptr) {
    // Without a "Content" child nothing is built and the widgets stay null; the timing and the
    // player's doubling still work.
    if (Transform* content = videos->transform().Find("Content")) Build(content->gameObject());
    // Each opening of the videos panel resumes from the record (the clock may have moved).
    panelListener_ = ui->OnShopPanelToggled.AddListener([this](std::int32_t slot, bool on) {
      // Other shop panels raise the same event, so the slot is checked; ready_ holds this back
      // until the player's record can be read.
      if (on && slot == static_cast<std::int32_t>(ShopIcon::Ads) && ready_) {
        ResumeDoubleCoinProduction();
        RefreshDescription();
      }
    });
  }
  // Started after Build, so that the first resume finds the widgets it has to show or hide.
  StartCoroutine(WaitForManagers());
}

void DoubleCoinProduction::OnDestroy() {
  if (Instance() != this) return;
  if (UIManager* ui = UIManager::Instance()) ui->OnShopPanelToggled.RemoveListener(panelListener_);
  if (Localization* texts = Localization::Instance()) texts->OnLanguageChanged.RemoveListener(languageListener_);
  ReleaseInstance();
}

Routine DoubleCoinProduction::WaitForManagers() {
  // The start time is read through PlayerManager; resuming before it exists would find no start
  // and count as not running.
  co_await WaitUntil{[] { return PlayerManager::Instance() && CoinSpawner::Instance(); }};
  ready_ = true;
  ResumeDoubleCoinProduction();
  RefreshDescription();
}

void DoubleCoinProduction::OnApplicationFocus(bool focused) {
  // The countdown in Update adds up frame times only, so on return the time spent away is taken
  // from the clock instead.
  if (!focused || !ready_ || !PlayerManager::Instance()) return;
  ResumeDoubleCoinProduction();
  RefreshDescription();
}

std::int64_t DoubleCoinProduction::startDoubleCoinTime() const {
  const PlayerManager* player = PlayerManager::Instance();
  if (!player) return 0;
  const std::int64_t ticks = UtcTime::ParseTicksOr(player->Player().DoubleCoinProductionData.StartDoubleCoinTime, 0);
  // Unreadable, zero and negative values all become 0, which CalculateTimeLeft takes as "never
  // started".
  return ticks > 0 ? ticks : 0;
}

void DoubleCoinProduction::SetStartDoubleCoinTime(std::int64_t ticks) {
  if (PlayerManager* player = PlayerManager::Instance()) {
    player->Player().DoubleCoinProductionData.StartDoubleCoinTime = UtcTime::TicksToText(ticks);
  }
}

void DoubleCoinProduction::AdsButton() {
  // A true result also proves that the AdsManager exists, so the next line can use it without a
  // check.
  if (!AdsReady()) return;
  AdsManager::Instance()->SetHandlersAndShowAds(
      [h = Handle<DoubleCoinProduction>(this)] {
        // The Handle covers this component being destroyed before the video's callback runs.
        if (h) h->StartDoubleCoinProduction();
      },
      {});
}

void DoubleCoinProduction::DiamondButton() {
  PlayerManager* player = PlayerManager::Instance();
  // The balance is checked again here, since the button's state dates from the last redraw. A
  // balance equal to the price is enough.
  if (!player || player->Diamond() < static_cast<float>(diamondPrice)) return;
  player->SetDiamond(player->Diamond() - static_cast<float>(diamondPrice));
  StartDoubleCoinProduction();
}

void DoubleCoinProduction::StartDoubleCoinProduction() {
  // The new stamp replaces the old one, so time does not add up: starting with one hour left of
  // four gives four hours, not five.
  SetStartDoubleCoinTime(Clock::UtcNow());
  ResumeDoubleCoinProduction();
  RefreshDescription();
}

void DoubleCoinProduction::ResumeDoubleCoinProduction() {
  CalculateTimeLeft();
  // Also handles a run that ended while nobody was counting: the negative remainder becomes 0 and
  // the doubling is switched off.
  if (timeLeft <= 0.0f) {
    timeLeft = 0.0f;
    ToggleDoubleCoinProduction(false);
  } else {
    ToggleDoubleCoinProduction(true);
  }
}

void DoubleCoinProduction::CalculateTimeLeft() {
  const std::int64_t start = startDoubleCoinTime();
  if (start == 0) {
    timeLeft = 0.0f;
    return;
  }
  // With a duration of 14400, a start 3600 seconds ago leaves 10800. A start 600 seconds ahead
  // makes elapsed -600 and the remainder 15000, which the cap brings back to 14400. An expired run
  // gives a negative result, which the caller clears.
  const double elapsed = static_cast<double>(Clock::UtcNow() - start) / kSecondTicks;
  // A start stamped in the future (a clock set back) never gives more than one full duration.
  timeLeft = static_cast<float>(std::min<double>(doubleDuration() - elapsed, doubleDuration()));
}

// The badge and timer are shown exactly when the two offer buttons are hidden, so a second run
// cannot be bought from the panel while one is active.
void DoubleCoinProduction::ToggleDoubleCoinProduction(bool isOn) {
  if (PlayerManager* player = PlayerManager::Instance()) player->SetDoubleCoinProduction(isOn);
  SetShown(doubleCoinIcon, isOn);
  SetShown(timerObject, isOn);
  if (adsButton) SetShown(&adsButton->gameObject(), !isOn);
  if (diamondButton) SetShown(&diamondButton->gameObject(), !isOn);
  // Only the switch to on touches the mark; after a run ends, Update raises it again when a video
  // is ready.
  if (isOn) {
    if (UIManager* ui = UIManager::Instance()) ui->ToggleAdsIconNoti(false);
  }
}

void DoubleCoinProduction::RefreshDescription() {
  if (!descriptionText) return;
  const bool on = timeLeft > 0.0f;
  descriptionText->SetFont(K::OrdinaryFont());
  descriptionText->SetText(Localized(on ? doubleActivateId : doubleDescriptionId));
  descriptionText->SetColor(on ? descActivatedColor : descNormalColor);
}

void DoubleCoinProduction::Update() {
  if (!PlayerManager::Instance()) return;
  if (timeLeft > 0.0f) {
    timeLeft -= Time::deltaTime();
    // Runs once at the end of a run: timeLeft is then 0 and the outer test fails on later frames.
    if (timeLeft <= 0.0f) {
      timeLeft = 0.0f;
      ToggleDoubleCoinProduction(false);
      RefreshDescription();
    }
  }
  if (timerObject && timerObject->activeInHierarchy() && timerText) {
    timerText->SetText(timeLeft <= 0.0f ? "ERROR" : Helper::TimeFormat(timeLeft));
  }
  RedrawButtons();
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  // The mark goes off without a video and on when one is ready and at most half a second is left.
  // During a longer run neither branch applies, so it stays off as the toggle left it.
  if (!AdsReady()) {
    ui->ToggleAdsIconNoti(false);
  } else if (timeLeft <= 0.5f) {
    ui->ToggleAdsIconNoti(true);
  }
}

void DoubleCoinProduction::RedrawButtons() {
  // Buttons hidden during a run are skipped, and their state is brought up to date on the first
  // frame they are visible again.
  if (adsButton && adsButton->gameObject().activeInHierarchy()) {
    const bool ready = AdsReady();
    adsButton->SetInteractable(ready);
    if (Image* image = adsButton->gameObject().GetComponent<Image>()) {
      image->SetMaterial(ready ? UiMaterial::Default : UiMaterial::Grey);
    }
  }
  if (diamondButton && diamondButton->gameObject().activeInHierarchy()) {
    const PlayerManager* player = PlayerManager::Instance();
    const bool affordable = player && player->Diamond() >= static_cast<float>(diamondPrice);
    diamondButton->SetInteractable(affordable);
    // The label needs no check of its own, because the OfferButton call that returns diamondButton
    // also fills diamondPriceText.
    diamondPriceText->SetText(std::to_string(diamondPrice));
    diamondPriceText->SetColor(affordable ? Color::white() : kRed);
  }
}

void DoubleCoinProduction::Build(GameObject& content) {
  // A second build would add another block with its own widgets and listeners. The flag is set
  // before the parent check, so content without a RectTransform is not tried again.
  if (built_) return;
  built_ = true;
  RectTransform* parent = content.GetComponent<RectTransform>();
  if (!parent) return;
  RectTransform* block = K::Box("DoubleCoinButton", parent->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 560});
  K::Plain(*block, Color(1.0f, 0.9f, 0.7f, 1.0f), 40);
  DoubleCoinButton = &block->gameObject();
  RectTransform* title = K::Box("Title", block->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {-40, 80});
  Text* titleText = K::Label(*title, Localized("DOUBLE_TITLE"), 56, TextAnchor::MiddleCenter, Color(1.0f, 0.6f, 0.2f));
  titleText->SetBestFit(true, 30, 56);
  RectTransform* icon = K::Box("DoubleIcon", block->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -170},
                               {160, 160});
  Image* iconImage = K::Picture(*icon, "ICON_DOUBLE", Color(1.0f, 0.86f, 0.35f));
  iconImage->SetPreserveAspect(true);
  iconImage->SetRaycastTarget(false);
  RectTransform* desc = K::Box("Description", block->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -260}, {-60, 110});
  descriptionText = K::Label(*desc, "", 42, TextAnchor::MiddleCenter, descNormalColor, false);
  descriptionText->SetBestFit(true, 24, 42);

  Text* adsLabel = nullptr;
  adsButton = OfferButton(*block, "AdsButton", {-200, -190}, "BUTTON_SECONDARY", Color(0.3f, 0.6f, 0.9f), "ICON_ADS",
                          Color(1.0f, 0.62f, 0.26f), &adsLabel);
  adsLabel->SetText("x2");
  adsButton->onClick().AddListener([this] { AdsButton(); });
  diamondButton = OfferButton(*block, "DiamondButton", {200, -190}, "BUTTON_DIAMOND", Color(0.77f, 0.42f, 0.94f),
                              "DIAMOND_ICON", Color(0.6f, 0.4f, 1.0f), &diamondPriceText);
  diamondButton->SetGreyWhenDisabled(false);  // the price turns red instead
  diamondButton->onClick().AddListener([this] { DiamondButton(); });

  // While running: the double-coin badge and the countdown where the buttons were.
  RectTransform* badge = K::Box("Running", block->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-230, -190},
                                {120, 120});
  Image* badgeImage = K::Picture(*badge, "ICON_TIMER", Color(1.0f, 0.86f, 0.35f));
  badgeImage->SetPreserveAspect(true);
  doubleCoinIcon = &badge->gameObject();
  RectTransform* timerBox = K::Box("Timer", block->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {60, -190},
                                   {460, 120});
  timerText = K::Label(*timerBox, "", 72, TextAnchor::MiddleCenter, Color(1.0f, 0.84f, 0.3f));
  timerObject = &timerBox->gameObject();
  // The initial look is "not running": buttons visible, badge and timer hidden, until the first
  // resume decides.
  doubleCoinIcon->SetActive(false);
  timerObject->SetActive(false);
}

}  // namespace zoomix
