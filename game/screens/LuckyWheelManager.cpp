/*
 * Runs the lucky wheel's panel: opening and closing, the three ways to spin, the prizes and the
 * daily reset. A spin button passes its checks and calls the wheel's Spin(), which calls back
 * GetPrice to pay at once; the cost is taken after that. At rest the wheel calls OnWheelStopped,
 * which shows the prize block, and its button starts a countdown that Update runs down until
 * HandleContinueButton brings the spin buttons back. The spinning flag locks the buttons and
 * closing in between. The counters live in the player's record and are reached through Data().
 */
#include "game/screens/LuckyWheelManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PopupEffect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/catalog/AnimalData.h"
#include "game/catalog/AnimalManager.h"
#include "game/floor/SpawnManager.h"
#include "game/localize/Localization.h"
#include "game/record/Player.h"
#include "game/rewards/AdsManager.h"
#include "game/rewards/LuckyWheelRules.h"
#include "game/rewards/RewardHandler.h"
#include "game/screens/InterfaceKit.h"
#include "game/screens/LuckySpin.h"
#include "game/screens/UIManager.h"
#include "game/state/CheckDateManager.h"
#include "game/state/Helper.h"
#include "game/state/PlayerManager.h"

namespace zoomix {
namespace K = InterfaceKit;
namespace R = LuckyWheelRules;

namespace {

constexpr const char* kDefaultTimerLabel = "FREE SPIN BACK IN: ";
const Color kRed(1.0f, 0.3f, 0.3f);
const Color kFaded(1.0f, 1.0f, 1.0f, 160.0f / 255.0f);

void PlaySound(const char* name) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(name);
}

std::string Localized(const std::string& id) {
  const Localization* texts = Localization::Instance();
  return texts ? texts->GetText(id) : id;
}

// Does nothing for a null object or one already in the wanted state, so callers can use it every
// frame without switching objects on again.
void SetShown(GameObject* object, bool on) {
  if (object && object->activeSelf() != on) object->SetActive(on);
}

}  // namespace

void LuckyWheelManager::Awake() {
  // A second manager stops here with no panel and no listeners, which is why OnDestroy also leaves
  // early for it.
  if (!ClaimInstance()) return;
  Build();
  newDayListener_ = CheckDateManager::OnNewDay().AddListener([this] { ResetData(); });
  if (Localization* texts = Localization::Instance()) {
    languageListener_ = texts->OnLanguageChanged.AddListener([this] { RefreshLabels(); });
  }
}

void LuckyWheelManager::Start() {
  if (DEBUGGING) ResetData();
  // Covers a day that changed since the last login; a midnight passed during play comes through
  // the OnNewDay listener.
  if (const PlayerManager* player = PlayerManager::Instance()) CheckDate(player->Player().lastLogin.ticks);
  // The main screen's wheel button opens the panel; its mark shows a free spin waiting.
  if (UIManager* ui = UIManager::Instance()) {
    notiMark = ui->spinNotiMark;
    if (Transform* wheelButton = ui->transform().Find("LuckySpinButton")) {
      if (Button* button = wheelButton->gameObject().GetComponent<Button>()) {
        // The main screen's button is not part of this object, so its listener holds a handle and
        // checks that the wheel still exists.
        button->onClick().AddListener([h = Handle<LuckyWheelManager>(this)] {
          if (h) h->Open();
        });
      }
    }
  }
}

// A midnight passed while the app was in the background is a new day too.
void LuckyWheelManager::OnApplicationPause(bool paused) {
  const PlayerManager* player = PlayerManager::Instance();
  if (!paused && player) CheckDate(player->Player().lastLogin.ticks);
}

void LuckyWheelManager::OnDestroy() {
  if (Instance() != this) return;
  CheckDateManager::OnNewDay().RemoveListener(newDayListener_);
  if (Localization* texts = Localization::Instance()) texts->OnLanguageChanged.RemoveListener(languageListener_);
  ReleaseInstance();
}

// Points straight into the player's record, so writing through it changes the saved counters. Null
// without a player; callers test for that.
LuckySpinSaveData* LuckyWheelManager::Data() const {
  PlayerManager* player = PlayerManager::Instance();
  return player ? &player->LuckySpinSaveData() : nullptr;
}

// The local video service stands in for the network as well: with no video, no spin.
bool LuckyWheelManager::AdsReady() const {
  AdsManager* ads = AdsManager::Instance();
  return ads && ads->IsAdsReady();
}

bool LuckyWheelManager::panelShown() const { return panel && panel->activeSelf(); }

// ---------------------------------------------------------------- opening and closing

void LuckyWheelManager::Open() {
  if (panelShown()) return;
  closing_ = false;
  PlayButtonAudio();
  // Sets full scale again before showing, whatever scale an earlier popup effect left behind.
  panel->transform().SetLocalScale(Vector3(1, 1, 1));
  dim_->SetActive(true);
  panel->SetActive(true);  // the wheel panel's activation refreshes everything (FetchData)
  if (popup_) popup_->EnablePopupEffect(panel);
}

void LuckyWheelManager::Close() {
  // Closing is refused during a turn, and closing_ ignores further presses until the closing
  // effect has hidden the panel.
  if (spinning || !panelShown() || closing_) return;
  closing_ = true;
  PlayButtonAudio();
  // The hiding may run later, at the end of the popup effect, so it holds handles and checks each
  // object before touching it. Without a popup effect it runs at once.
  Handle<GameObject> p(panel);
  Handle<GameObject> d(dim_);
  Handle<LuckyWheelManager> self(this);
  auto hide = [p, d, self] {
    if (GameObject* o = p.Get()) o->SetActive(false);
    if (GameObject* o = d.Get()) o->SetActive(false);
    if (LuckyWheelManager* wheel = self.Get()) wheel->closing_ = false;
  };
  if (popup_) {
    popup_->DisablePopupEffect(panel, hide);
  } else {
    hide();
  }
}

// Brings the whole panel up to date on opening. It clears spinning, so it must not run after a
// turn has begun.
void LuckyWheelManager::FetchData() {
  spinning = false;
  CheckButtonStatus();
  FetchAnimalToSpawn();
  UpdateSpinWheelUI();
  if (DiamondButtonText) DiamondButtonText->SetText(std::to_string(diamondPerSpin));
}

// ---------------------------------------------------------------- every frame

void LuckyWheelManager::Update() {
  // Counts down the effect begun by the continue button and closes the prize block when it runs
  // out. It goes on even if the panel is closed meanwhile.
  if (effectLeft_ > 0.0f) {
    effectLeft_ -= Time::deltaTime();
    if (effectLeft_ <= 0.0f) {
      effectLeft_ = 0.0f;
      HandleContinueButton();
    }
  }
  // The ad button is on the panel: it is brought up to date when the panel opens (FetchData).
  if (panelShown()) CheckAdButtonStatus();
  UpdateTimerAndMarker();
}

// Sets every button from the spinning flag and the player's means. It is called when a turn
// begins, when the panel opens and when the prize block goes away.
void LuckyWheelManager::CheckButtonStatus() {
  const PlayerManager* player = PlayerManager::Instance();
  if (FreeSpinNoRecordButton) {
    FreeSpinNoRecordButton->SetInteractable(!spinning);
    FreeSpinButtonText->SetColor(spinning ? kRed : Color::white());
  }
  SetShown(closeButton, !spinning);
  if (DiamondSpinButton) {
    // Without a player nothing is affordable, so the button is locked and the price shows red.
    const bool affordable = player && player->Diamond() >= static_cast<float>(diamondPerSpin);
    DiamondSpinButton->SetInteractable(!spinning && affordable);
    DiamondButtonText->SetColor(!spinning && affordable ? Color::white() : kRed);
  }
  CheckAdButtonStatus();
  CheckFreeSpin();
}

void LuckyWheelManager::CheckAdButtonStatus() {
  if (!AdSpinButton) return;
  const LuckySpinSaveData* data = Data();
  // An ad spin needs a wheel at rest, a video ready and a count below the daily limit. This is
  // checked every frame the panel is shown, because a video can become ready at any time.
  const bool usable = !spinning && AdsReady() && data && data->SPIN_ADS < R::kMaxAdSpins;
  AdSpinButton->SetInteractable(usable);
  const Color look = usable ? Color::white() : kFaded;
  if (Image* image = AdSpinButton->gameObject().GetComponent<Image>()) image->SetColor(look);
  if (AdButtonIcon) AdButtonIcon->SetColor(look);
}

void LuckyWheelManager::CheckFreeSpin() {
  const LuckySpinSaveData* data = Data();
  if (spinning || !data) return;
  // While the prize block is up the spin blocks stay hidden; it brings them back itself.
  if (RewardSpinPanel && RewardSpinPanel->activeSelf()) return;
  const bool free = data->FREE_SPIN > 0;
  SetShown(FreeSpinPanel, free);
  SetShown(NormalSpinPanel, !free);
}

void LuckyWheelManager::UpdateTimerAndMarker() {
  const LuckySpinSaveData* data = Data();
  // Nothing changes during a turn: the prize is already in the record, and a free spin just won
  // would light the mark before the wheel stops.
  if (spinning || !data) return;
  const bool waiting = data->FREE_SPIN <= 0;
  if (timer) SetShown(&timer->gameObject(), waiting);
  // The mark is on the main screen, so it is kept current even while the panel is hidden.
  SetShown(notiMark, !waiting);
  // The countdown is written only while it can be seen.
  if (!waiting || !timer || !panelShown()) return;
  const std::string label = timerLocalizeTextID.empty() ? kDefaultTimerLabel : Localized(timerLocalizeTextID);
  const std::string value = "(" + label + " " + CalculateTimeUntilNextDay() + ")";
  // The text has no seconds, so it is the same for many frames and is written only when it
  // differs.
  if (value != timerTextValue) {
    timerTextValue = value;
    timer->SetText(value);
  }
}

std::string LuckyWheelManager::CalculateTimeUntilNextDay() {
  // A negative remainder counts as zero. Whole minutes are kept and not padded: 3665 seconds read
  // 1H1M, and 59 seconds read 0H0M.
  const auto seconds = static_cast<std::int64_t>(std::max(0.0, CheckDateManager::CalculateTimeToNextDay()));
  return std::to_string(seconds / 3600) + "H" + std::to_string(seconds % 3600 / 60) + "M";
}

// ---------------------------------------------------------------- spinning

void LuckyWheelManager::SpinFree() {
  LuckySpinSaveData* data = Data();
  if (spinning || !data || data->FREE_SPIN <= 0 || !luckySpin) return;
  luckySpin->Spin();
  // Taken after the prize is paid, straight from the record: with one free spin left and two won,
  // 1 + 2 - 1 leaves 2.
  data->FREE_SPIN -= 1;
}

void LuckyWheelManager::SpinAd() {
  if (!AdsReady()) {
    CheckAdButtonStatus();
    return;
  }
  const LuckySpinSaveData* data = Data();
  // The limit here matches the button's test: a count equal to kMaxAdSpins is refused. spinAd
  // blocks a second request while one is open.
  if (spinning || spinAd || !data || data->SPIN_ADS > R::kMaxAdSpins - 1) return;
  spinAd = true;
  // The video outlasts this call, so both callbacks hold a handle and check that the wheel still
  // exists.
  Handle<LuckyWheelManager> h(this);
  AdsManager::Instance()->SetHandlersAndShowAds(
      [h] {
        if (h) h->SpinByAd();
      },
      [h] {
        if (h) h->SpinByAdFail();
      });
}

// Runs once the video is earned. Requiring spinAd ties the spin to an open request, and clearing
// it at the end makes a repeated callback do nothing.
void LuckyWheelManager::SpinByAd() {
  LuckySpinSaveData* data = Data();
  if (spinning || !spinAd || !data || !luckySpin) return;
  // The panel may have been closed while the video played: the spin shows it again.
  if (!panelShown()) Open();
  // Comes after opening, because the panel's activation clears spinning and chooses the animals
  // that this spin may pay. The ad is counted only now, so a failed video costs none of the daily
  // limit.
  luckySpin->Spin();
  data->SPIN_ADS += 1;
  spinAd = false;
}

void LuckyWheelManager::SpinByAdFail() {
  if (!spinning) spinAd = false;
}

void LuckyWheelManager::SpinDiamond() {
  PlayerManager* player = PlayerManager::Instance();
  if (spinning || !player || !luckySpin) return;
  if (player->Diamond() < static_cast<float>(diamondPerSpin)) {
    CheckButtonStatus();
    return;
  }
  luckySpin->Spin();
  // The balance is read again after the spin, since the prize may have been diamonds: 10 held, 10
  // won and a price of 5 leave 15. A value read before the spin would wipe out the prize.
  player->SetDiamond(player->Diamond() - static_cast<float>(diamondPerSpin));
}

void LuckyWheelManager::PlayButtonAudio() { PlaySound("BUTTON"); }

// Also called when the wheel is hidden in the middle of a turn, so the prize block is ready when
// the panel is opened again.
void LuckyWheelManager::OnWheelStopped(std::int32_t itemNumber) {
  spinning = false;
  ShowRewardPanel(itemNumber);
}

// ---------------------------------------------------------------- prizes

float LuckyWheelManager::GetGold(std::int32_t tier) const {
  const PlayerManager* player = PlayerManager::Instance();
  if (!player) return 0.0f;
  float perSecond = 0.0f;
  const std::size_t zones = player->Player().PlayerZones.size();
  for (const float zone : player->GoldPerSecByZone(static_cast<std::int32_t>(zones))) perSecond += zone;
  // Coins are the tier's factor times an hour's income over all zones: a factor of 2 with zones
  // earning 3 and 7 a second gives 2 x 3600 x 10 = 72000. Without a player, or with no income, the
  // prize is 0.
  return R::CheckHourCoinCap(tier) * 3600.0f * perSecond;
}

void LuckyWheelManager::GetFreeSpin(std::int32_t& playerSave, std::int32_t freeSpinNumber) {
  playerSave += freeSpinNumber;
}

// Pays the segment into the record and prepares the prize block, which stays hidden until the
// wheel stops. LuckySpin calls it before the turn, so a turn cut short has still paid.
void LuckyWheelManager::GetPrice(std::int32_t itemNumber) {
  PlayerManager* player = PlayerManager::Instance();
  LuckySpinSaveData* data = Data();
  if (!player || !data) return;
  const std::int32_t segment = R::ClampSegment(itemNumber, R::kSegments);
  auto payCoins = [&](std::int32_t& tier) {
    // The amount comes from the tier before it is raised, so the win matches the icon on the wheel
    // and the next one is a tier higher. The reference lets one lambda serve several counters.
    const float coins = GetGold(tier);
    player->SetGold(player->Gold() + coins);
    tier += 1;
    UpdateRewardPanel(CoinSprite[0], Helper::CurrencyFormat(coins, 2), true, false);
  };
  auto payDiamonds = [&](std::int32_t& counter) {
    const std::int32_t diamonds = R::CheckDiamondCap(counter);
    player->SetDiamond(player->Diamond() + static_cast<float>(diamonds));
    // Raised after the payout is worked out, so the larger counter applies from the next win on.
    counter += 5;
    UpdateRewardPanel(DiamondSprite[0], std::to_string(diamonds), false, true);
  };
  auto payAnimal = [&](const AnimalData* animal) {
    SpawnAnimal(animal, 1);
    const AnimalManager* animals = AnimalManager::Instance();
    UpdateRewardPanel(animal && animals ? animals->GetAnimalSprite(*animal) : SpritePtr(), "1", false, false);
  };
  switch (segment) {
    case 0: payCoins(data->SPIN_REWARD1); break;
    case 1: payDiamonds(data->SPIN_REWARD2); break;
    case 2:
      // This counter has two uses: below freeSpinFlag the segment gives free spins, otherwise it
      // is the tier of a coin prize. Winning the free spin moves it to 3. UpdateSpecificIcon makes
      // the same test, and the two must agree or the wheel would show a different prize from the
      // one paid.
      if (data->SPIN_REWARD3 < freeSpinFlag) {
        GetFreeSpin(data->FREE_SPIN, 1);
        data->SPIN_REWARD3 = 3;
        UpdateRewardPanel(FreeSpinIcon, "1", false, false);
      } else {
        payCoins(data->SPIN_REWARD3);
      }
      break;
    case 3: payAnimal(dataAnimal5LevelBelow); break;
    case 4: payCoins(data->SPIN_REWARD5); break;
    case 5: payDiamonds(data->SPIN_REWARD6); break;
    case 6:
      // Works like segment 2, but gives two spins and moves its counter to 4.
      if (data->SPIN_REWARD7 < freeSpinFlag) {
        GetFreeSpin(data->FREE_SPIN, 2);
        data->SPIN_REWARD7 = 4;
        UpdateRewardPanel(FreeSpinIcon, "2", false, false);
      } else {
        payCoins(data->SPIN_REWARD7);
      }
      break;
    default: payAnimal(dataAnimal3LevelBelow); break;
  }
}

void LuckyWheelManager::SpawnAnimal(const AnimalData* data, std::int32_t quantity) {
  SpawnManager* spawns = SpawnManager::Instance();
  if (data && spawns) spawns->SpawnSpecificAnimalInSpawner(*data, quantity);
}

void LuckyWheelManager::SpawnAnimal5LevelBelow(std::int32_t quantity) { SpawnAnimal(dataAnimal5LevelBelow, quantity); }

void LuckyWheelManager::SpawnAnimal3LevelBelow(std::int32_t quantity) { SpawnAnimal(dataAnimal3LevelBelow, quantity); }

// Chooses the animals for segments 3 and 7 from the player's list. The pointers are cleared first,
// so an early return or a failed lookup leaves null, and SpawnAnimal then spawns nothing.
void LuckyWheelManager::FetchAnimalToSpawn() {
  dataAnimal3LevelBelow = dataAnimal5LevelBelow = nullptr;
  PlayerManager* player = PlayerManager::Instance();
  const SpawnManager* spawns = SpawnManager::Instance();
  if (!player || !spawns) return;
  const std::vector<AccountAnimalData>& list = player->AccountAnimalDatas();
  // An empty list gives -1 here, and a negative entry from the rules means there is no such
  // animal.
  const int last = static_cast<int>(list.size()) - 1;
  auto lookUp = [&](int below) -> const AnimalData* {
    const int entry = R::AnimalEntryBelow(last, below, numAnimalPerZone);
    if (entry < 0) return nullptr;
    const AccountAnimalData& animal = list[static_cast<std::size_t>(entry)];
    return spawns->GetSpecificAnimalDataFromSpawner(animal.AnimalId, animal.Level).second;
  };
  dataAnimal3LevelBelow = lookUp(3);
  dataAnimal5LevelBelow = lookUp(5);
  // The two animal segments show the animals they give.
  const AnimalManager* animals = AnimalManager::Instance();
  auto show = [&](std::size_t segment, const AnimalData* animal) {
    RewardHandler* icon = iconRewardList[segment];
    if (icon && animal && animals) icon->PopulateContent(animals->GetAnimalSprite(*animal), "");
  };
  show(3, dataAnimal5LevelBelow);
  show(7, dataAnimal3LevelBelow);
}

SpritePtr LuckyWheelManager::GetCoinSprite(std::int32_t saveValue) const {
  return CoinSprite[static_cast<std::size_t>(R::CoinSpriteIndex(saveValue))];
}

SpritePtr LuckyWheelManager::GetDiamondSprite(std::int32_t saveData) const {
  return DiamondSprite[static_cast<std::size_t>(R::DiamondSpriteIndex(saveData))];
}

// ---------------------------------------------------------------- segment icons and the prize block

void LuckyWheelManager::UpdateSpinWheelUI() {
  for (std::int32_t i = 0; i < R::kSegments; ++i) UpdateSpecificIcon(i);
}

// Draws the segment's next prize from the current counters. The cases follow those of GetPrice: a
// change to what a segment pays belongs in both.
void LuckyWheelManager::UpdateSpecificIcon(std::int32_t itemIndex) {
  const LuckySpinSaveData* data = Data();
  const std::int32_t i = R::ClampSegment(itemIndex, R::kSegments);
  RewardHandler* icon = iconRewardList[static_cast<std::size_t>(i)];
  if (!data || !icon) return;
  // The art has one coin and one diamond picture; the four sizes of a growing prize are drawn by
  // scaling it.
  static constexpr float kSizes[4] = {0.8f, 0.9f, 1.0f, 1.1f};
  // Stays 1 for free spins and animals; only coin and diamond segments change it, from 0.8 for the
  // smallest size to 1.1 for the largest.
  float size = 1.0f;
  auto coins = [&](std::int32_t tier) {
    icon->PopulateContent(GetCoinSprite(tier), "");
    size = kSizes[R::CoinSpriteIndex(tier)];
  };
  auto diamonds = [&](std::int32_t counter) {
    icon->PopulateContent(GetDiamondSprite(counter), "");
    size = kSizes[R::DiamondSpriteIndex(counter)];
  };
  switch (i) {
    case 0: coins(data->SPIN_REWARD1); break;
    case 4: coins(data->SPIN_REWARD5); break;
    case 1: diamonds(data->SPIN_REWARD2); break;
    case 5: diamonds(data->SPIN_REWARD6); break;
    case 2:
      if (data->SPIN_REWARD3 < freeSpinFlag) {
        icon->PopulateContent(FreeSpin[0], Localized("WHEEL_ONE_SPIN"));
      } else {
        coins(data->SPIN_REWARD3);
      }
      break;
    case 6:
      if (data->SPIN_REWARD7 < freeSpinFlag) {
        icon->PopulateContent(FreeSpin[1], Localized("WHEEL_TWO_SPINS"));
      } else {
        coins(data->SPIN_REWARD7);
      }
      break;
    default: icon->PopulateContent(nullptr, ""); break;
  }
  // Set on every refresh, so a segment that goes from free spins to coins takes its new size.
  if (icon->image) icon->image->transform().SetLocalScale(Vector3(size, size, 1.0f));
}

// Stores what the prize block will show and which particles will fly, without making the block
// visible; that would give away the result while the wheel turns.
void LuckyWheelManager::UpdateRewardPanel(const SpritePtr& sprite, const std::string& text, bool coinEffect,
                                          bool diamondEffect) {
  if (RewardImage) RewardImage->SetSprite(sprite);
  rewardShownText = text;
  if (RewardText) RewardText->SetText(RichText + text);
  playCoinEffect = coinEffect;
  playDiamondEffect = diamondEffect;
}

// Swaps the spin blocks for the prize block. The close button returns here, but the spin buttons
// stay locked until HandleContinueButton checks them again.
void LuckyWheelManager::ShowRewardPanel(std::int32_t itemID) {
  rewardItemID = R::ClampSegment(itemID, R::kSegments);
  SetShown(FreeSpinPanel, false);
  SetShown(NormalSpinPanel, false);
  SetShown(RewardSpinPanel, true);
  continuePressed_ = false;
  SetShown(closeButton, true);
}

void LuckyWheelManager::ContinueButtonEffects() {
  // One press per prize: a second would restart the effect and its countdown.
  if (continuePressed_ || !RewardSpinPanel || !RewardSpinPanel->activeSelf()) return;
  continuePressed_ = true;
  rewardEffect = true;
  // The won segment's icon swells and settles, and shows its next prize once it has.
  if (RewardHandler* icon = iconRewardList[static_cast<std::size_t>(rewardItemID)]) {
    Transform& t = icon->transform();
    const std::int32_t segment = rewardItemID;
    Handle<LuckyWheelManager> h(this);
    Sequence pulse = Tweens::NewSequence();
    // Half a second up and half a second back. The refresh comes last because the pulse ends at
    // scale 1, and the new prize may need another size.
    pulse.Append(Tweens::Scale(t, 1.6f, 0.5f)).Append(Tweens::Scale(t, 1.0f, 0.5f)).AppendCallback([h, segment] {
      if (h) h->UpdateSpecificIcon(segment);
    });
  }
  PlaySound("LUCKYWHEELREWARD");
  if (playCoinEffect) {
    PlayEffect("PARTICLE_COIN", Color(1.0f, 0.86f, 0.35f));
  } else if (playDiamondEffect) {
    PlayEffect("PARTICLE_DIAMOND", Color(0.6f, 0.4f, 1.0f));
  } else {
    PlayEffect("PARTICLE_SPARKLE", Color(1.0f, 1.0f, 0.7f));
  }
}

void LuckyWheelManager::PlayEffect(const char* picture, Color fallback) {
  // Started before the layer test, so the prize block still goes away when there is nowhere to
  // draw particles.
  effectLeft_ = effectSeconds;
  if (!effectLayer_) return;
  constexpr int kParticles = 16;
  for (int i = 0; i < kParticles; ++i) {
    RectTransform* bit = K::Box("Particle", effectLayer_->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                {0, 0}, {80, 80});
    Image* image = K::Picture(*bit, picture, fallback);
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    // Gives each particle its own sixteenth of the circle (22.5 degrees) and shifts it by up to
    // 0.6 of that, so the burst looks uneven but leaves no wide gap. Particle 4 without a shift
    // flies straight to the right.
    const float angle = 6.2831853f * (static_cast<float>(i) + Random::Range(0.0f, 0.6f)) / kParticles;
    const float reach = Random::Range(260.0f, 460.0f);
    Handle<GameObject> object(&bit->gameObject());
    // The flight takes nine tenths of the countdown, so the particles land before the prize block
    // is due to close. Each one is destroyed as it lands.
    Tweens::AnchorPos(*bit, Vector2(std::sin(angle) * reach, std::cos(angle) * reach), effectSeconds * 0.9f)
        .OnComplete([object] {
          if (GameObject* o = object.Get()) Destroy(o);
        });
  }
}

void LuckyWheelManager::HandleContinueButton() {
  rewardEffect = false;
  // The block has to be hidden first: CheckFreeSpin, reached through CheckButtonStatus, leaves the
  // spin blocks alone while it is up, and the player would see neither.
  SetShown(RewardSpinPanel, false);
  CheckButtonStatus();
  continuePressed_ = false;
}

// ---------------------------------------------------------------- days

void LuckyWheelManager::CheckDate(std::int64_t saveDateTicks) {
  if (CheckDateManager::IsNewDay(saveDateTicks)) ResetData();
}

// Starts the day's counters afresh, then redraws only a panel that is open and at rest. A hidden
// one is refreshed when it opens.
void LuckyWheelManager::ResetData() {
  if (LuckySpinSaveData* data = Data()) R::ResetDaily(*data);
  if (panelShown() && !spinning) {
    UpdateSpinWheelUI();
    CheckButtonStatus();
  }
}

}  // namespace zoomix
