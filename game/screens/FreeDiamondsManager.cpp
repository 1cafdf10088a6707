/*
 * Runs the free-diamonds offer in the videos panel, where a rewarded video earns a claim and the
 * claim pays the diamonds. AdsButton starts a video, GiveFreeDiamonds counts it and raises
 * isClaimable, and OnClickClaimReward pays and lowers it. Counts, section start and claim live in
 * the player's record, reached through Data(), while showAds is kept in this object and turned on
 * by WaitToDisplayNextAds. Videos are limited per day and per section, a span of sectionDuration
 * seconds that begins with its first video. StartUp clears old counts before it starts the timer,
 * because the timer reads them.
 */
#include "game/screens/FreeDiamondsManager.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/localize/Localization.h"
#include "game/record/Player.h"
#include "game/rewards/AdsManager.h"
#include "game/screens/InterfaceKit.h"
#include "game/shops/ShopIcon.h"
#include "game/screens/UIManager.h"
#include "game/state/CheckDateManager.h"
#include "game/state/PlayerManager.h"
#include "game/state/UtcTime.h"

namespace zoomix {
namespace K = InterfaceKit;

namespace {

constexpr std::int64_t kSecondTicks = 10'000'000;
constexpr float kClaimEffectSeconds = 0.9f;

bool VideoReady() {
  AdsManager* ads = AdsManager::Instance();
  return ads && ads->IsAdsReady();
}

void SetShown(GameObject* object, bool on) {
  if (object && object->activeSelf() != on) object->SetActive(on);
}

std::string FillX(std::string text, const std::string& value) {
  for (std::size_t at = text.find('X'); at != std::string::npos; at = text.find('X', at + value.size())) {
    text.replace(at, 1, value);
  }
  return text;
}

}  // namespace

void FreeDiamondsManager::Awake() {
  if (!ClaimInstance()) return;
  newDayListener_ = CheckDateManager::OnNewDay().AddListener([this] { ResetData(); });
  if (Localization* texts = Localization::Instance()) {
    languageListener_ = texts->OnLanguageChanged.AddListener([this] { RenderDescriptionText(); });
  }
}

void FreeDiamondsManager::Start() {
  showAds = false;
  UIManager* ui = UIManager::Instance();
  if (GameObject* videos = ui ? ui->ShopPanel(ShopIcon::Ads) : nullptr) {
    if (Transform* content = videos->transform().Find("Content")) Build(content->gameObject());
    panelListener_ = ui->OnShopPanelToggled.AddListener([this](std::int32_t slot, bool on) {
      if (!on || slot != static_cast<std::int32_t>(ShopIcon::Ads) || !PlayerManager::Instance()) return;
      RenderDescriptionText();
      SwitchButtons();
    });
  }
  StartCoroutine(StartUp());
}

// A midnight passed while the app was in the background clears the counts as midnight does.
void FreeDiamondsManager::OnApplicationPause(bool paused) {
  if (!paused) CheckDate();
}

void FreeDiamondsManager::OnDestroy() {
  if (Instance() != this) return;
  CheckDateManager::OnNewDay().RemoveListener(newDayListener_);
  if (UIManager* ui = UIManager::Instance()) ui->OnShopPanelToggled.RemoveListener(panelListener_);
  if (Localization* texts = Localization::Instance()) texts->OnLanguageChanged.RemoveListener(languageListener_);
  ReleaseInstance();
}

Routine FreeDiamondsManager::StartUp() {
  // The record is reached through PlayerManager, which may come up later than this component;
  // until then the counts would read as zeros.
  co_await WaitUntil{[] { return PlayerManager::Instance() != nullptr; }};
  // Goes before StartAdsTimer: a section filled on an earlier day is cleared first, so the wait
  // becomes 0 instead of the rest of that section.
  CheckDate();
  RenderDescriptionText();
  SwitchButtons();
  StartAdsTimer();
}

// Points into the live record, so a write through it changes the record itself. Null as long as
// there is no PlayerManager.
FreeDiamondAdsData* FreeDiamondsManager::Data() const {
  PlayerManager* player = PlayerManager::Instance();
  return player ? &player->Player().FreeDiamondAdsData : nullptr;
}

std::int32_t FreeDiamondsManager::NumShowedAds() const { return Data() ? Data()->NumShowedAds : 0; }
void FreeDiamondsManager::SetNumShowedAds(std::int32_t value) {
  if (FreeDiamondAdsData* d = Data()) d->NumShowedAds = value;
}
std::int32_t FreeDiamondsManager::NumShowedAdsInSection() const { return Data() ? Data()->NumShowedAdsInSection : 0; }
void FreeDiamondsManager::SetNumShowedAdsInSection(std::int32_t value) {
  if (FreeDiamondAdsData* d = Data()) d->NumShowedAdsInSection = value;
}
// The section's start in UTC ticks, or 0 for none. A missing record, unreadable text and a
// negative number all read as 0, so callers have one case to test.
std::int64_t FreeDiamondsManager::SectionTimer() const {
  const FreeDiamondAdsData* d = Data();
  const std::int64_t ticks = d ? UtcTime::ParseTicksOr(d->SectionTimer, 0) : 0;
  return ticks > 0 ? ticks : 0;
}
void FreeDiamondsManager::SetSectionTimer(std::int64_t ticks) {
  if (FreeDiamondAdsData* d = Data()) d->SectionTimer = UtcTime::TicksToText(ticks);
}
bool FreeDiamondsManager::isClaimable() const { return Data() && Data()->isClaimable; }

// ---------------------------------------------------------------- days and sections

void FreeDiamondsManager::CheckDate() {
  const PlayerManager* player = PlayerManager::Instance();
  if (player && CheckDateManager::IsNewDay(player->Player().lastLogin.ticks)) ResetData();
}

// The counts only: an offer stopped at the day's number comes back at the next start.
void FreeDiamondsManager::ResetData() {
  // isClaimable is not touched, so diamonds earned before midnight can still be claimed after it.
  SetNumShowedAds(0);
  SetNumShowedAdsInSection(0);
  SetSectionTimer(0);
}

// Seconds until the next video may be offered. With a sectionDuration of 3600 and a section begun
// 600 seconds ago, a full section gives 3000 and one with room left gives 0.
double FreeDiamondsManager::CalculateTimeToNextAds() const {
  double left = sectionDuration;
  if (const std::int64_t start = SectionTimer(); start != 0) {
    left -= static_cast<double>(Clock::UtcNow() - start) / kSecondTicks;
  }
  // The result turns negative once a full section has run out; WaitToDisplayNextAds raises that to
  // 0.
  return NumShowedAdsInSection() == numAdsPerSection ? left : 0.0;
}

void FreeDiamondsManager::StartAdsTimer() {
  // Ends an earlier wait first, which could otherwise turn showAds on before the new wait is over.
  StopCoroutine(waitRoutine_);
  waitRoutine_ = StartCoroutine(WaitToDisplayNextAds());
}

// Waits on the wall clock: the section is wall-clock time, and it runs on while the app is away.
Routine FreeDiamondsManager::WaitToDisplayNextAds() {
  waiting_ = true;
  const double seconds = std::max(0.0, CalculateTimeToNextAds());
  // A fixed moment rather than a countdown. A wait of 3000 seconds is 30,000,000,000 ticks, too
  // many for 32 bits.
  const std::int64_t at = Clock::UtcNow() + static_cast<std::int64_t>(seconds * kSecondTicks);
  co_await WaitUntil{[at] { return Clock::UtcNow() >= at; }};
  waiting_ = false;
  showAds = true;
}

// Counts one rewarded video. Inside a running section it adds one; with no section, or after its
// end, it begins a new one at 1. With a sectionDuration of 3600, videos at 0, 600 and 4000 seconds
// give section counts of 1, 2 and 1, and day counts of 1, 2 and 3.
void FreeDiamondsManager::UpdateShowedAdsInfo() {
  const std::int64_t start = SectionTimer();
  double left = sectionDuration;
  if (start != 0) left -= static_cast<double>(Clock::UtcNow() - start) / kSecondTicks;
  // start is tested as well, because without a section left still holds the full sectionDuration
  // and would pass for a running one.
  if (left > 0.0 && start != 0) {
    SetNumShowedAds(NumShowedAds() + 1);
    SetNumShowedAdsInSection(NumShowedAdsInSection() + 1);
  } else {
    SetSectionTimer(Clock::UtcNow());
    SetNumShowedAdsInSection(1);
    SetNumShowedAds(NumShowedAds() + 1);
  }
}

// ---------------------------------------------------------------- videos and claims

bool FreeDiamondsManager::IsAdsReady() const { return VideoReady() && showAds && !isClaimable(); }

void FreeDiamondsManager::AdsButton(bool /*fromWatchAdsPopup*/) {
  // Readiness may have changed since Update last set the button. The test also makes sure that
  // AdsManager exists for the call below.
  if (!IsAdsReady()) return;
  // The second handler is empty, so a video that ends without a reward changes no count and leaves
  // showAds on, and the offer stands. The handle covers this object being destroyed before the
  // video ends.
  AdsManager::Instance()->SetHandlersAndShowAds(
      [h = Handle<FreeDiamondsManager>(this)] {
        if (h) h->GiveFreeDiamonds();
      },
      {});
}

// Adds no diamonds itself: it records the video and opens the claim. The counts go first, since
// StartAdsTimer works out its wait from them.
void FreeDiamondsManager::GiveFreeDiamonds() {
  UpdateShowedAdsInfo();
  ToggleIsClaimable(true);
  // Stays off until a new wait ends. With a numAdsPerDay of 10, the tenth reward starts no wait,
  // so no further video is offered.
  showAds = false;
  // The day's number is tested here only, after a reward.
  if (NumShowedAds() < numAdsPerDay) StartAdsTimer();
  if (OnRewardDiamond) {
    // Moved out and cleared before the call, so it runs for one reward, and it may set a new
    // OnRewardDiamond without that being wiped afterwards.
    std::function<void()> extra = std::move(OnRewardDiamond);
    OnRewardDiamond = nullptr;
    extra();
  }
}

void FreeDiamondsManager::OnClickClaimReward() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX("DIAMONDPOP");
  // The press makes its sound even when it is refused here, during the effect time or with nothing
  // to claim.
  if (claimEffectLeft_ > 0.0f || !isClaimable()) return;
  RewardDiamond(-1);
  ToggleIsClaimable(false);
  claimEffectLeft_ = kClaimEffectSeconds;
}

void FreeDiamondsManager::RewardDiamond(std::int32_t amount) {
  PlayerManager* player = PlayerManager::Instance();
  if (!player) return;
  // -1 stands for the usual amountOfDiamondsGiven; another value is paid as given, so 20 adds 20.
  const std::int32_t diamonds = amount == -1 ? amountOfDiamondsGiven : amount;
  player->SetDiamond(player->Diamond() + static_cast<float>(diamonds));
}

void FreeDiamondsManager::ToggleIsClaimable(bool isOn) {
  if (FreeDiamondAdsData* d = Data()) d->isClaimable = isOn;
  if (!isOn) {
    // RenderNotiIcon leaves the icon alone when a video is ready but neither offered nor
    // claimable, so without this it could stay lit after a claim.
    if (UIManager* ui = UIManager::Instance()) ui->ToggleAdsIconNoti(false);
  }
  RenderDescriptionText();
  SwitchButtons();
}

void FreeDiamondsManager::RenderDescriptionText() {
  if (!descriptionText) return;
  const Localization* texts = Localization::Instance();
  const bool claimable = isClaimable();
  const std::string& id = claimable ? claimDescriptionId : freeDescriptionId;
  descriptionText->SetFont(K::OrdinaryFont());
  descriptionText->SetText(FillX(texts ? texts->GetText(id) : id, std::to_string(amountOfDiamondsGiven)));
  descriptionText->SetColor(claimable ? descActivatedColor : descNormalColor);
}

// The two buttons are built in the same place, so one must be hidden when the other shows.
void FreeDiamondsManager::SwitchButtons() {
  const bool claimable = isClaimable();
  if (adsButton) SetShown(&adsButton->gameObject(), !claimable);
  if (claimButton) SetShown(&claimButton->gameObject(), claimable);
}

void FreeDiamondsManager::ToggleAdsButton(bool isOn) {
  // A hidden button is left as it is; Update asks again each frame and sets its look once it is
  // back on screen.
  if (!adsButton || !adsButton->gameObject().activeInHierarchy()) return;
  for (Image* image : adsButton->gameObject().GetComponentsInChildren<Image>()) {
    image->SetMaterial(isOn ? UiMaterial::Default : UiMaterial::Grey);
  }
  adsButton->SetInteractable(isOn);
}

void FreeDiamondsManager::RenderNotiIcon(bool videoReady, bool claimable) {
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  if (!videoReady) {
    ui->ToggleAdsIconNoti(false);
  } else if (showAds || claimable) {  // a video to offer, or diamonds to claim
    ui->ToggleAdsIconNoti(true);
  }
}

void FreeDiamondsManager::Update() {
  if (claimEffectLeft_ > 0.0f) claimEffectLeft_ -= Time::deltaTime();
  if (!PlayerManager::Instance()) return;
  // Asked once a frame: turning the button over changes neither the video's readiness nor the claim.
  const bool videoReady = VideoReady();
  const bool claimable = isClaimable();
  ToggleAdsButton(videoReady && showAds && !claimable);
  RenderNotiIcon(videoReady, claimable);
}

// ---------------------------------------------------------------- layout

void FreeDiamondsManager::Build(GameObject& content) {
  RectTransform* parent = content.GetComponent<RectTransform>();
  if (!parent || FreeDiamondButton) return;
  RectTransform* block = K::Box("FreeDiamondButton", parent->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -600},
                                {0, 560});
  K::Plain(*block, Color(0.92f, 0.88f, 1.0f, 1.0f), 40);
  FreeDiamondButton = &block->gameObject();
  const Localization* texts = Localization::Instance();
  RectTransform* title = K::Box("Title", block->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {-40, 80});
  K::Label(*title, texts ? texts->GetText("FREE_DIAMONDS_TITLE") : "FREE_DIAMONDS_TITLE", 56, TextAnchor::MiddleCenter,
           Color(0.6f, 0.4f, 1.0f))
      ->SetBestFit(true, 30, 56);
  RectTransform* icon = K::Box("DiamondIcon", block->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -170},
                               {160, 160});
  Image* iconImage = K::Picture(*icon, "DIAMOND_ICON", Color(0.6f, 0.4f, 1.0f));
  iconImage->SetPreserveAspect(true);
  iconImage->SetRaycastTarget(false);
  RectTransform* desc = K::Box("Description", block->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -260}, {-60, 110});
  descriptionText = K::Label(*desc, "", 42, TextAnchor::MiddleCenter, descNormalColor, false);
  descriptionText->SetBestFit(true, 24, 42);

  auto button = [&](const char* name, const char* picture, Color fallback, const char* textId) {
    RectTransform* box = K::Box(name, block->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -190},
                                {460, 140});
    K::Picture(*box, picture, fallback);
    RectTransform* area = K::Box("Label", box->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 6}, {-30, -20});
    K::Label(*area, texts ? texts->GetText(textId) : textId, 52)->SetBestFit(true, 24, 52);
    return K::MakeButton(*box);
  };
  adsButton = button("WatchButton", "BUTTON_SECONDARY", Color(0.3f, 0.6f, 0.9f), "WATCH_VIDEO");
  adsButton->SetGreyWhenDisabled(false);  // greyed through its pictures' material
  adsButton->onClick().AddListener([this] { AdsButton(true); });
  claimButton = button("ClaimButton", "BUTTON_PRIMARY", Color(0.36f, 0.77f, 0.35f), "CLAIM");
  claimButton->onClick().AddListener([this] { OnClickClaimReward(); });
  // Hidden until SwitchButtons has read the claim from the record, or both buttons would overlap
  // while StartUp waits.
  claimButton->gameObject().SetActive(false);
}

}  // namespace zoomix
