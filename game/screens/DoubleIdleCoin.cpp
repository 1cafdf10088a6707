/*
 * Builds the offline-earnings popup, shows the coins KeeperManager offers and carries the player's
 * answer back to the keeper and the player's gold. An offer enters through DisplayMainPopup, by
 * event or from Start, and is answered by CollectCoins, WatchVideo or PayDiamonds. The two
 * doubling answers move the coins from keeperMoney to collectedGold; Doubling doubles them there
 * and CloseSuccessPopup pays them. Burst sets timers that Update runs down, and the answers are
 * refused while burstLeft_ is above zero. Update pauses itself when idle, so code that sets a
 * timer or opens the main popup must call ResumeUpdate.
 */
#include "game/screens/DoubleIdleCoin.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PopupEffect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/localize/Localization.h"
#include "game/audio/AudioManager.h"
#include "game/rewards/AdsManager.h"
#include "game/screens/InterfaceKit.h"
#include "game/state/Helper.h"
#include "game/state/KeeperManager.h"
#include "game/state/PlayerManager.h"

namespace zoomix {
namespace K = InterfaceKit;

namespace {

constexpr int kCanvasOrder = 20;  // above the main screen and its panels
constexpr int kBurstCoins = 14;
constexpr float kCountUpDelay = 0.33f;

std::string Localized(const std::string& id) {
  const Localization* texts = Localization::Instance();
  return texts ? texts->GetText(id) : id;
}

// Puts the value in place of each capital X, so "X coins" with "300" gives "300 coins". A text
// passed here must hold no capital X that is meant to stay.
std::string Fill(std::string text, const std::string& value) {
  // The search goes on behind the inserted value, so an X inside the value is not replaced again
  // and the loop comes to an end.
  for (std::size_t at = text.find('X'); at != std::string::npos; at = text.find('X', at + value.size())) {
    text.replace(at, 1, value);
  }
  return text;
}

void PlaySound(const char* name) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(name);
}

// A picture button with a label; the label's text is set by the caller.
Button* PopupButton(RectTransform& parent, const std::string& name, Vector2 at, Vector2 size, const char* picture,
                    Color fallback, Text** label, float labelSize) {
  RectTransform* box = K::Box(name, parent.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
  K::Picture(*box, picture, fallback);
  // The label gets its own area inside the button and goes back through the out pointer, which is
  // written without a null test.
  RectTransform* area = K::Box("Area", box->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 6}, {-30, -20});
  *label = K::Label(*area, "", labelSize);
  (*label)->SetBestFit(true, 22, labelSize);
  return K::MakeButton(*box);
}

// A small picture that takes no pointers.
void Icon(RectTransform& parent, const char* picture, Vector2 at, float size, Color fallback) {
  RectTransform* box = K::Box(picture, parent.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {size, size});
  Image* image = K::Picture(*box, picture, fallback);
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(false);
}

}  // namespace

void DoubleIdleCoin::Awake() {
  if (!ClaimInstance()) return;
  // Comes before the listeners are added, because DisplayMainPopup and HideNow use the objects
  // made here without null tests.
  Build();
  if (Localization* texts = Localization::Instance()) {
    languageListener_ = texts->OnLanguageChanged.AddListener([this] { RefreshLabels(); });
  }
  if (KeeperManager* keeper = KeeperManager::Instance()) {
    // The ids are kept for OnDestroy: the lambdas hold this, so they must be removed before the
    // object goes.
    keeperShown_ = keeper->OnOfferShown.AddListener([this](float gold, float time) { DisplayMainPopup(gold, time); });
    keeperClosed_ = keeper->OnOfferClosed.AddListener([this] { HideNow(); });
  }
}

void DoubleIdleCoin::Start() {
  // An offer made before this popup listened is shown now.
  const KeeperManager* keeper = KeeperManager::Instance();
  // mainShown() keeps an offer that already came in through the event from being opened a second
  // time.
  if (keeper && keeper->offerShown() && !mainShown()) DisplayMainPopup(keeper->keeperMoney, keeper->rewardTime);
}

void DoubleIdleCoin::OnDestroy() {
  // An instance that lost the claim in Awake added no listeners, and it must not release the
  // registered one.
  if (Instance() != this) return;
  if (KeeperManager* keeper = KeeperManager::Instance()) {
    keeper->OnOfferShown.RemoveListener(keeperShown_);
    keeper->OnOfferClosed.RemoveListener(keeperClosed_);
  }
  if (Localization* texts = Localization::Instance()) texts->OnLanguageChanged.RemoveListener(languageListener_);
  ReleaseInstance();
}

void DoubleIdleCoin::Build() {
  GameObject& self = gameObject();
  Canvas* canvas = self.AddComponent<Canvas>();
  canvas->SetSortingOrder(kCanvasOrder);
  RectTransform& root = *canvas->rectTransform();
  popup_ = self.AddComponent<PopupEffect>();
  RectTransform* dim = K::Fill("Dim", root.transform());
  K::Plain(*dim, Color(0.05f, 0.03f, 0.08f, 0.6f));
  dim_ = &dim->gameObject();

  RectTransform* main = K::Box("MainPopup", root.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40},
                               {960, 1180});
  mainPopup = &main->gameObject();
  K::Picture(*main, "POPUP", Color(1.0f, 0.96f, 0.88f));
  RectTransform* header = K::Box("Header", main->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -10}, {720, 150});
  K::Picture(*header, "POPUP_HEADER", Color(1.0f, 0.54f, 0.23f));
  RectTransform* title = K::Box("Title", header->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 6}, {-70, -36});
  Text* titleText = Localize(K::Label(*title, "", 60), "IDLE_TITLE");
  titleText->SetBestFit(true, 30, 60);
  RectTransform* desc = K::Box("MainText", main->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -130}, {820, 190});
  // Left out of Localize because the text carries the offer's time; DisplayMainPopup and
  // RefreshLabels fill it in themselves.
  mainText = K::Label(*desc, "", 48, TextAnchor::MiddleCenter, Color(0.33f, 0.22f, 0.16f), false);
  mainText->SetBestFit(true, 28, 48);
  Icon(*main, "COIN", {0, 150}, 230, Color(1.0f, 0.86f, 0.35f));
  RectTransform* amount = K::Box("GoldText", main->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20},
                                 {820, 110});
  goldText = K::Label(*amount, "", 84, TextAnchor::MiddleCenter, Color(1.0f, 0.84f, 0.3f));
  goldText->SetBestFit(true, 40, 84);

  RectTransform* doubleBox = K::Box("DoubleText", main->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                    {0, -125}, {820, 70});
  Text* doubleText = Localize(
      K::Label(*doubleBox, "", 42, TextAnchor::MiddleCenter, Color(0.33f, 0.22f, 0.16f), false), "DOUBLE_IDLE");
  doubleText->SetBestFit(true, 24, 42);
  adsButton = PopupButton(*main, "AdsButton", {-200, -240}, {340, 130}, "BUTTON_SECONDARY", Color(0.3f, 0.6f, 0.9f),
                          &adsLabel, 54);
  adsLabel->SetText("x2");
  adsLabel->rectTransform()->SetOffsetMin({90, 0});
  Icon(*adsButton->gameObject().GetComponent<RectTransform>(), "ICON_ADS", {-95, 6}, 100, Color(1.0f, 0.62f, 0.26f));
  RectTransform* loading = K::Box("Loading", adsButton->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {40, 6}, {-80, -20});
  loadingLabel = K::Label(*loading, ".", 60);
  diamondButton = PopupButton(*main, "DiamondButton", {200, -240}, {340, 130}, "BUTTON_DIAMOND",
                              Color(0.77f, 0.42f, 0.94f), &diamondPriceLabel, 54);
  diamondPriceLabel->rectTransform()->SetOffsetMin({90, 0});
  Icon(*diamondButton->gameObject().GetComponent<RectTransform>(), "DIAMOND_ICON", {-95, 6}, 90,
       Color(0.6f, 0.4f, 1.0f));
  Text* collectLabel = nullptr;
  collectButton = PopupButton(*main, "CollectButton", {0, -430}, {520, 140}, "BUTTON_PRIMARY",
                              Color(0.36f, 0.77f, 0.35f), &collectLabel, 56);
  Localize(collectLabel, "COLLECT");
  collectButton->onClick().AddListener([this] { CollectCoins(); });
  adsButton->onClick().AddListener([this] { WatchVideo(); });
  diamondButton->onClick().AddListener([this] { PayDiamonds(); });

  RectTransform* success = K::Box("SuccessPopup", root.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40},
                                  {900, 820});
  successPopup = &success->gameObject();
  K::Picture(*success, "POPUP", Color(1.0f, 0.96f, 0.88f));
  RectTransform* successHeader = K::Box("Header", success->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -10},
                                        {700, 150});
  K::Picture(*successHeader, "POPUP_HEADER", Color(1.0f, 0.54f, 0.23f));
  RectTransform* successTitle = K::Box("Title", successHeader->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 6},
                                       {-70, -36});
  Localize(K::Label(*successTitle, "", 58), "IDLE_DOUBLED")->SetBestFit(true, 30, 58);
  Icon(*success, "COIN", {0, 110}, 220, Color(1.0f, 0.86f, 0.35f));
  RectTransform* successAmount = K::Box("GoldText", success->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                        {0, -60}, {800, 110});
  successGoldText = K::Label(*successAmount, "", 84, TextAnchor::MiddleCenter, Color(1.0f, 0.84f, 0.3f));
  successGoldText->SetBestFit(true, 40, 84);
  Text* okLabel = nullptr;
  successButton = PopupButton(*success, "CollectButton", {0, -250}, {520, 140}, "BUTTON_PRIMARY",
                              Color(0.36f, 0.77f, 0.35f), &okLabel, 56);
  Localize(okLabel, "COLLECT");
  successButton->onClick().AddListener([this] { CloseSuccessPopup(); });

  // The coins fly on a layer of their own, so switching a popup off at the end of its burst does
  // not cut off coins still in the air.
  burstLayer_ = K::Fill("Burst", root.transform());
  mainPopup->SetActive(false);
  successPopup->SetActive(false);
  dim_->SetActive(false);
  RefreshLabels();
}

// Files the label under its text id for RefreshLabels and hands it back, so that calls can be
// chained on it.
Text* DoubleIdleCoin::Localize(Text* label, const char* textId) {
  localized_.emplace_back(label, textId);
  return label;
}

// Rewrites the fixed labels in the current language, then the two lines of an open offer from
// shownGold_ and shownTime_. A closed offer is skipped, since DisplayMainPopup writes both lines
// anew.
void DoubleIdleCoin::RefreshLabels() {
  const std::string font = K::OrdinaryFont();
  for (auto& [label, id] : localized_) {
    label->SetFont(font);
    label->SetText(Localized(id));
  }
  if (!mainShown()) return;
  mainText->SetFont(font);
  goldText->SetFont(font);
  mainText->SetText(Fill(Localized(idleDescId), Helper::TimeFormat(shownTime_)));
  goldText->SetText(Fill(Localized(xcoinsId), Helper::CurrencyFormat(shownGold_, 2)));
}

bool DoubleIdleCoin::mainShown() const { return mainPopup && mainPopup->activeSelf(); }

bool DoubleIdleCoin::successShown() const { return successPopup && successPopup->activeSelf(); }

// Fills and opens the main popup. The two values are kept for showing again after a change of
// language; the doubling answers take their coins from the keeper's keeperMoney, not from
// shownGold_.
void DoubleIdleCoin::DisplayMainPopup(float gold, float rewardTime) {
  shownGold_ = gold;
  shownTime_ = rewardTime;
  const std::string font = K::OrdinaryFont();
  mainText->SetFont(font);
  goldText->SetFont(font);
  mainText->SetText(Fill(Localized(idleDescId), Helper::TimeFormat(rewardTime)));
  goldText->SetText(Fill(Localized(xcoinsId), Helper::CurrencyFormat(gold, 2)));
  mainPopup->transform().SetLocalScale(Vector3(1, 1, 1));
  dim_->SetActive(true);
  mainPopup->SetActive(true);
  // Update may have paused itself while the popup was away, and the loading dots and button states
  // would then stand still.
  ResumeUpdate();
  if (popup_) popup_->EnablePopupEffect(mainPopup);
  RedrawButtons();
}

void DoubleIdleCoin::Update() {
  if (burstLeft_ > 0.0f) {
    burstLeft_ -= Time::deltaTime();
    if (burstLeft_ <= 0.0f && hideAfterBurst_) {
      hideAfterBurst_->SetActive(false);
      hideAfterBurst_ = nullptr;
      // The dim stays if another popup is open by now, such as a new offer that came in during the
      // success popup's burst.
      if (!mainShown() && !successShown()) dim_->SetActive(false);
    }
  }
  // A negative value means that no sound is waiting. Burst sets 0.33, the frames count it down,
  // and the first value below zero plays the sound and also ends the countdown, so it sounds once.
  if (countUpIn_ >= 0.0f) {
    countUpIn_ -= Time::deltaTime();
    if (countUpIn_ < 0.0f) PlaySound("IDLECOINCOUNTUP");
  }
  RedrawButtons();
  // Nothing counts down and the popup is away: no frame hook until it shows or bursts again.
  if (burstLeft_ <= 0.0f && countUpIn_ < 0.0f && !mainShown()) PauseUpdate();
}

// Videos come from the rewarded-video service (AdsManager); until this popup is linked to it no
// video is ever ready, so the video button stays greyed with its loading dots.
bool DoubleIdleCoin::AdsReady() const {
  // No AdsManager counts as not ready, which is why WatchVideo can use the instance after this
  // test without a null check of its own.
  AdsManager* ads = AdsManager::Instance();
  return ads && ads->IsAdsReady();
}

// Update calls this each frame it runs, because video readiness, the diamond balance and the end
// of a burst are polled here rather than announced by an event.
void DoubleIdleCoin::RedrawButtons() {
  if (!mainShown()) return;
  const bool idle = !bursting();
  const bool adsUsable = AdsReady() && idle;
  adsButton->SetInteractable(adsUsable);
  adsLabel->gameObject().SetActive(adsUsable);
  loadingLabel->gameObject().SetActive(!adsUsable);
  if (!adsUsable) {
    // One to three dots, changing each second: at 7.4 seconds, 7 % 3 + 1 gives two dots.
    const int dots = static_cast<int>(std::floor(Time::timeSinceLevelLoad())) % 3 + 1;
    loadingLabel->SetFont(K::OrdinaryFont());
    loadingLabel->SetText(std::string(static_cast<std::size_t>(dots), '.'));
  }
  const PlayerManager* player = PlayerManager::Instance();
  // The price itself is enough: at a price of 5, a balance of 4 greys the button and 5 enables it.
  // PayDiamonds tests again, since the balance can change after this frame.
  diamondButton->SetInteractable(player && player->Diamond() >= static_cast<float>(diamondPrice) && idle);
  diamondPriceLabel->SetText(std::to_string(diamondPrice));
}

void DoubleIdleCoin::CollectCoins() {
  // The popup can still be on screen during its burst, and without the first test a second tap
  // would collect again.
  if (bursting() || !mainShown()) return;
  if (KeeperManager* keeper = KeeperManager::Instance()) {
    keeper->CollectMoney();
    // The offer is closed before Burst starts. HideNow listens for a closed offer and clears the
    // burst fields, so in the other order it could cancel the burst.
    keeper->CloseOffer();
  }
  Burst(mainPopup);
}

void DoubleIdleCoin::WatchVideo() {
  if (bursting() || !mainShown() || !AdsReady()) return;
  KeeperManager* keeper = KeeperManager::Instance();
  if (!keeper) return;
  mainPopup->SetActive(false);
  // Added rather than assigned, so coins already waiting are not overwritten: 50 waiting and 300
  // offered make 350. keeperMoney is then emptied so that the 300 do not exist twice.
  keeper->collectedGold += keeper->keeperMoney;
  keeper->keeperMoney = 0.0f;
  keeper->CloseOffer();
  // The coins wait in collectedGold: doubled when the video pays, paid once when it does not.
  AdsManager::Instance()->SetHandlersAndShowAds(
      [h = Handle<DoubleIdleCoin>(this)] {
        // The popup may be destroyed while the video plays; the handle then tests false and the
        // result is dropped.
        if (h) h->OnVideoRewarded();
      },
      [h = Handle<DoubleIdleCoin>(this)] {
        if (h) h->OnVideoIncomplete();
      });
}

void DoubleIdleCoin::OnVideoRewarded() { Doubling(); }

void DoubleIdleCoin::OnVideoIncomplete() {
  KeeperManager* keeper = KeeperManager::Instance();
  PlayerManager* player = PlayerManager::Instance();
  if (keeper && player) player->SetGold(player->Gold() + keeper->collectedGold);
  // Emptied after paying, or the next doubling would add its coins to ones already paid.
  if (keeper) keeper->collectedGold = 0.0f;
  // WatchVideo hides the main popup but not the dim, and this ending opens no success popup to
  // close it.
  dim_->SetActive(false);
}

void DoubleIdleCoin::PayDiamonds() {
  if (bursting() || !mainShown()) return;
  KeeperManager* keeper = KeeperManager::Instance();
  PlayerManager* player = PlayerManager::Instance();
  // Each condition is tested before the first change, so a refused payment leaves diamonds, coins
  // and popup as they were.
  if (!keeper || !player || player->Diamond() < static_cast<float>(diamondPrice)) return;
  mainPopup->SetActive(false);
  player->SetDiamond(player->Diamond() - static_cast<float>(diamondPrice));
  keeper->collectedGold += keeper->keeperMoney;
  keeper->keeperMoney = 0.0f;
  // Closed before Doubling, because HideNow, run by a closed offer, would take the success popup
  // away again.
  keeper->CloseOffer();
  Doubling();
}

// Doubles the waiting coins in place and shows the sum, without paying it yet. 300 become 600, and
// a second call for the same offer would make 1200, so each answer must lead here once.
void DoubleIdleCoin::Doubling() {
  KeeperManager* keeper = KeeperManager::Instance();
  if (!keeper) return;
  keeper->collectedGold *= 2.0f;
  successGoldText->SetFont(K::OrdinaryFont());
  successGoldText->SetText(Fill(Localized(xcoinsId), Helper::CurrencyFormat(keeper->collectedGold, 2)));
  successPopup->transform().SetLocalScale(Vector3(1, 1, 1));
  // HideNow may have switched the dim off when the offer closed, so it is switched on again here.
  dim_->SetActive(true);
  successPopup->SetActive(true);
  if (popup_) popup_->EnablePopupEffect(successPopup);
}

void DoubleIdleCoin::CloseSuccessPopup() {
  // The popup stays visible until its burst ends, so bursting() is what stops a second tap in that
  // time.
  if (bursting() || !successShown()) return;
  KeeperManager* keeper = KeeperManager::Instance();
  PlayerManager* player = PlayerManager::Instance();
  if (keeper && player) player->SetGold(player->Gold() + keeper->collectedGold);
  if (keeper) keeper->collectedGold = 0.0f;
  Burst(successPopup);
}

void DoubleIdleCoin::Burst(GameObject* popupObject) {
  burstLeft_ = burstSeconds;
  hideAfterBurst_ = popupObject;
  PlaySound("IDLECOIN");
  countUpIn_ = kCountUpDelay;
  // Update may be paused, as when the success popup waits alone, and the timers set above would
  // not run.
  ResumeUpdate();
  // Coins fly out of the popup's middle towards the gold counter at the top left.
  for (int i = 0; i < kBurstCoins; ++i) {
    RectTransform* coin = K::Box("Coin", burstLayer_->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {Random::Range(-160.0f, 160.0f), Random::Range(40.0f, 260.0f)}, {90, 90});
    Image* image = K::Picture(*coin, "COIN", Color(1.0f, 0.86f, 0.35f));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    Handle<GameObject> object(&coin->gameObject());
    // A flight lasts 60 to 100 percent of burstSeconds, 0.54 to 0.9 seconds at the default of 0.9.
    // Coin i starts 0.03 * i seconds late, so the last of the 14 waits 0.39 seconds.
    Tweens::AnchorPos(*coin, Vector2(-330.0f, 900.0f), burstSeconds * Random::Range(0.6f, 1.0f))
        .SetDelay(0.03f * static_cast<float>(i))
        .OnComplete([object] {
          if (GameObject* o = object.Get()) Destroy(o);
        });
  }
}

void DoubleIdleCoin::HideNow() {
  mainPopup->SetActive(false);
  successPopup->SetActive(false);
  dim_->SetActive(false);
  hideAfterBurst_ = nullptr;
  // Gives up a burst in progress; a value left above zero would make a new offer refuse its
  // answers until it ran down.
  burstLeft_ = 0.0f;
}

}  // namespace zoomix
