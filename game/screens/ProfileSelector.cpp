/*
 * Lets the player choose between the progress on the device and a saved cloud profile at login.
 * SetFBProfileData stores the cloud profile and fills its card; OpenProfileSelector, which needs
 * that profile, fills the device card, preselects one side and opens the panel. fbPlayer doubles
 * as the mark of an open choice: the OK button hands the choice to the sign-in service and clears
 * it before closing, while closing with it still set logs the player out.
 */
#include "game/screens/ProfileSelector.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/catalog/AnimalManager.h"
#include "game/screens/InterfaceKit.h"
#include "game/screens/Settings.h"
#include "game/screens/SignInService.h"
#include "game/state/PlayerManager.h"
#include "game/state/PlayerPrefsManager.h"

namespace zoomix {
namespace K = InterfaceKit;

namespace {
const Color kInk(0.3f, 0.2f, 0.32f);

// The shortest decimal form that reads back as the same number ("42", "42.5").
std::string DecimalText(float value) {
  // A float's shortest form takes about 15 characters at most, so 32 suffice and the error code is
  // not looked at.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}
}  // namespace

// Parts are not padded with zeros: 3725 seconds give 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 =
// 5, shown as 1:2:5. Negative times count as 0.
std::string ProfileSelector::FormatPlaytime(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  const std::int64_t hours = (seconds / 3600) % 24;
  const std::int64_t minutes = (seconds / 60) % 60;
  return std::to_string(hours) + ":" + std::to_string(minutes) + ":" + std::to_string(seconds % 60);
}

// A tie goes to the cloud: 500 seconds on both sides preselect it.
bool ProfileSelector::PreselectCloud(std::int64_t devicePlaytime, std::int64_t cloudPlaytime) {
  return cloudPlaytime >= devicePlaytime;
}

void ProfileSelector::Awake() {
  if (!ClaimInstance()) return;
  MenuPanel::Awake();
}

void ProfileSelector::OnDestroy() {
  if (Instance() != this) return;
  // A choice left open when the scene ends counts as closing it: the login is undone. Only a
  // selector that was given a saved profile does this; one never used leaves the login alone.
  if (fbPlayer && PlayerPrefsManager::LASTSYNC() != fbLastsync) {
    // Destruction does not pass through Close, so OnClosed cannot do this logout. It is skipped
    // when the stored LASTSYNC equals the value that came with the cloud profile.
    if (SignInService* service = Settings::signInService()) service->Logout();
  }
  MenuPanel::OnDestroy();
  ReleaseInstance();
}

ProfileSelector::Side ProfileSelector::BuildSide(RectTransform& content, const char* name, const char* titleId,
                                                 float x) {
  Side side;
  RectTransform* box = K::Box(name, content.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {x, -10}, {430, 900});
  Image* back = K::Picture(*box, "PANEL", Color(0.98f, 0.9f, 0.78f));
  side.toggle = box->gameObject().AddComponent<Toggle>();
  side.toggle->SetTargetGraphic(back);
  RectTransform* title = K::Box("Title", box->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {-40, 90});
  Text* titleLabel = LocalizedLabel(*title, titleId, 46);
  titleLabel->SetBestFit(true, 24, 46);
  RectTransform* animal = K::Box("LastAnimal", box->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -130}, {300, 300});
  side.lastAnimal = K::Plain(*animal, Color::white());
  side.lastAnimal->SetPreserveAspect(true);
  // The picture and the fade below lie over the toggle's background; with raycasts off, taps on
  // them still reach the toggle.
  side.lastAnimal->SetRaycastTarget(false);
  auto line = [&](const char* lineName, float y) {
    RectTransform* row = K::Box(lineName, box->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, y}, {-40, 80});
    Text* text = K::Label(*row, "", 44, TextAnchor::MiddleCenter, kInk, false);
    text->SetBestFit(true, 24, 44);
    text->SetWrap(false);
    return text;
  };
  side.coinProd = line("CoinProd", -460);
  side.diamond = line("Diamond", -560);
  side.playtime = line("Playtime", -660);
  // Dims the side that is not chosen.
  RectTransform* fade = K::Fill("Fade", box->transform());
  K::Plain(*fade, Color(0.1f, 0.08f, 0.12f, 0.45f), 24)->SetRaycastTarget(false);
  side.fade = &fade->gameObject();
  return side;
}

void ProfileSelector::Build(RectTransform& content) {
  // The cards are 430 wide with centres at -230 and 230, so they span -445 to -15 and 15 to 445,
  // with a gap of 30 between them.
  device_ = BuildSide(content, "Device", "PROFILE_DEVICE", -230);
  cloud_ = BuildSide(content, "Cloud", "PROFILE_CLOUD", 230);
  ToggleGroup* group = content.gameObject().AddComponent<ToggleGroup>();
  device_.toggle->SetGroup(group);
  cloud_.toggle->SetGroup(group);
  deviceToggle = device_.toggle;
  cloudToggle = cloud_.toggle;
  deviceCoinProd = device_.coinProd;
  deviceDiamond = device_.diamond;
  devicePlaytime = device_.playtime;
  deviceLastAnimalImage = device_.lastAnimal;
  fbCoinProd = cloud_.coinProd;
  fbDiamond = cloud_.diamond;
  fbPlaytime = cloud_.playtime;
  fbLastAnimalImage = cloud_.lastAnimal;
  deviceToggle->onValueChanged().AddListener([this](bool) { OnToogleChanged(); });
  cloudToggle->onValueChanged().AddListener([this](bool) { OnToogleChanged(); });
  RectTransform* ok = K::Box("OK", content.transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 30}, {420, 130});
  K::Picture(*ok, "BUTTON_PRIMARY", Color(0.36f, 0.77f, 0.35f));
  Text* okLabel = LocalizedLabel(*ok, "PROFILE_KEEP", 48);
  okLabel->SetBestFit(true, 24, 48);
  K::MakeButton(*ok)->onClick().AddListener([this] { BtnOK_OnClick(); });
}

void ProfileSelector::ShowProfile(const Side& side, const Player& player, const std::string& coinProd) {
  side.coinProd->SetText(coinProd);
  side.diamond->SetText(DecimalText(player.diamond));
  side.playtime->SetText(FormatPlaytime(player.Playtime));
  SpritePtr picture;
  if (!player.AccountAnimalDatas.empty()) {
    // The last entry of the list supplies the picture. If its data cannot be found the picture
    // stays empty; the basket is only for a profile without animals.
    const AccountAnimalData& last = player.AccountAnimalDatas.back();
    if (const AnimalManager* animals = AnimalManager::Instance()) {
      if (const AnimalData* data = animals->GetAnimalData(last.AnimalId, last.Level)) picture = animals->GetAnimalSprite(*data);
    }
  } else {
    picture = K::Sprite("BASKET");
  }
  side.lastAnimal->SetSprite(std::move(picture));
}

void ProfileSelector::SetFBProfileData(const Player& player, std::int64_t lastsync, const std::string& coinprod) {
  fbPlayer = player;
  fbLastsync = lastsync;
  ShowProfile(cloud_, player, coinprod);
}

void ProfileSelector::OpenProfileSelector() {
  PlayerManager* player = PlayerManager::Instance();
  if (!player || !fbPlayer) return;
  ShowProfile(device_, player->Player(), player->CalculateTotalGoldPerSec());
  const bool cloud = PreselectCloud(player->Player().Playtime, fbPlayer->Playtime);
  // Both toggles are set silently, since a handler run between the two calls would see a
  // half-changed pair; the direct call after them then updates the fades once.
  cloudToggle->SetIsOnWithoutNotify(cloud);
  deviceToggle->SetIsOnWithoutNotify(!cloud);
  OnToogleChanged();
  Open();
}

void ProfileSelector::OnToogleChanged() {
  // Each card's fade follows the other card's toggle.
  if (device_.fade) device_.fade->SetActive(cloudToggle->isOn());
  if (cloud_.fade) cloud_.fade->SetActive(deviceToggle->isOn());
}

void ProfileSelector::BtnOK_OnClick() {
  if (SignInService* service = Settings::signInService()) {
    if (cloudToggle->isOn()) {
      service->TakeCloudProfile();
    } else {
      service->KeepDeviceProfile();
    }
  }
  fbPlayer.reset();  // chosen: the scene's end no longer undoes the login
  // The profile has to be cleared by now: OnClosed, called from Close, takes one that is still set
  // as no choice and logs out.
  Close();
}

void ProfileSelector::BtnClose_OnClick() { Close(); }

void ProfileSelector::OnClosed() {
  // Closed without a choice (the close button or a tap beside the panel): out of the login.
  if (!fbPlayer) return;
  // Cleared before the logout so that OnDestroy does not log out a second time for the same
  // profile.
  fbPlayer.reset();
  if (SignInService* service = Settings::signInService()) service->Logout();
}

}  // namespace zoomix
