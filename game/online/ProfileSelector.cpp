/*
 * Lets the player choose between the device's save and a downloaded cloud save. Open builds the
 * widgets and then calls SetCloudCopy, which stores the copy, preselects a side and draws both;
 * Select only changes the highlight until Confirm acts on it. The flag decided_ ties the endings
 * together: Confirm and Close set it before the object is destroyed, so OnDestroy can tell an
 * answered dialog from one that its scene took away.
 */
#include "game/online/ProfileSelector.h"

#include <cstdio>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/online/BackendManager.h"
#include "game/online/OnlineUi.h"
#include "game/online/SocialLoginManager.h"
#include "game/progress/AchievementManager.h"
#include "game/state/PlayerManager.h"
#include "game/state/PlayerPrefsManager.h"

namespace zoomix {
namespace {

// Leftover seconds are dropped: 7384 gives "2 h 3 min".
std::string PlayTimeText(std::int64_t seconds) {
  const std::int64_t h = seconds / 3600;
  const std::int64_t m = seconds / 60 % 60;
  return std::to_string(h) + " h " + std::to_string(m) + " min";
}

// Zero or less stands for no upload yet and is not turned into a date in 1970.
std::string DateText(std::int64_t unixSeconds) {
  if (unixSeconds <= 0) return "never";
  const CivilTime t = Clock::ToCivil(Clock::FromUnixSeconds(unixSeconds));
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d UTC", t.year, t.month, t.day, t.hour, t.minute);
  return text;
}

}  // namespace

void SignOutEverywhere() {
  if (SocialLoginManager* social = SocialLoginManager::Instance()) social->Logout();
  if (BackendManager* backend = BackendManager::Instance()) backend->Logout();
}

// The button callbacks hold a Handle and do nothing once the selector is gone. The copy is set
// last because Refresh fills the labels and buttons made here.
ProfileSelector* ProfileSelector::Open(const DownloadedCopy& copy) {
  Canvas* canvas = online_ui::MakeCanvas("ProfileSelector", 62);
  ProfileSelector* p = canvas->gameObject().AddComponent<ProfileSelector>();
  Transform* panel = online_ui::MakePopup(&canvas->transform(), {960, 1100});
  online_ui::MakeLabel("ProfileTitle", panel, {0, 440}, {880, 120}, 64)->SetText("Choose your zoo");
  Handle<ProfileSelector> self(p);
  p->deviceButton_ = online_ui::MakeButton("DeviceSide", panel, {-225, 120}, {410, 420}, "", "BUTTON_SECONDARY", [self] {
    if (ProfileSelector* s = self.Get()) s->Select(Side::Device);
  });
  p->cloudButton_ = online_ui::MakeButton("CloudSide", panel, {225, 120}, {410, 420}, "", "BUTTON_SECONDARY", [self] {
    if (ProfileSelector* s = self.Get()) s->Select(Side::Cloud);
  });
  p->deviceText_ = online_ui::MakeLabel("DeviceText", &p->deviceButton_->transform(), {0, 0}, {380, 400}, 40);
  p->cloudText_ = online_ui::MakeLabel("CloudText", &p->cloudButton_->transform(), {0, 0}, {380, 400}, 40);
  online_ui::MakeButton("ProfileConfirm", panel, {0, -260}, {520, 150}, "Confirm", "BUTTON_PRIMARY", [self] {
    if (ProfileSelector* s = self.Get()) s->Confirm();
  });
  online_ui::MakeButton("ProfileClose", panel, {400, 470}, {120, 120}, "", "BUTTON_CLOSE", [self] {
    if (ProfileSelector* s = self.Get()) s->Close();
  });
  p->SetCloudCopy(copy);
  return p;
}

void ProfileSelector::SetCloudCopy(const DownloadedCopy& copy) {
  copy_ = copy;
  hasCopy_ = true;
  // A new copy reopens the choice, so Confirm and Close work again.
  decided_ = false;
  const PlayerManager* pm = PlayerManager::Instance();
  const std::int64_t devicePlaytime = pm ? pm->Player().Playtime : 0;
  // The device wins only with strictly more play time: 3600 against 3600 selects the cloud.
  // Without a PlayerManager the device counts as 0.
  selected_ = copy_.player.Playtime < devicePlaytime ? Side::Device : Side::Cloud;
  Refresh();
}

void ProfileSelector::Select(Side side) {
  selected_ = side;
  Refresh();
}

// Reads the device's figures at the moment of the call; they do not tick while the dialog stays
// open. Each widget is checked, so a partly built dialog can be drawn too.
void ProfileSelector::Refresh() {
  PlayerManager* pm = PlayerManager::Instance();
  if (deviceText_) {
    deviceText_->SetText("This device\n\nPlayed " + PlayTimeText(pm ? pm->Player().Playtime : 0) + "\n" +
                         (pm ? pm->CalculateTotalGoldPerSec() : std::string("0")) + " coins/s\nLast upload " +
                         DateText(PlayerPrefsManager::LASTSYNC()));
  }
  if (cloudText_) {
    cloudText_->SetText("Cloud\n\nPlayed " + PlayTimeText(copy_.player.Playtime) + "\n" + copy_.coinprod +
                        " coins/s\nUploaded " + DateText(copy_.LastSync()));
  }
  // The chosen side is drawn in the primary colour.
  for (auto [button, side] : {std::pair{deviceButton_, Side::Device}, std::pair{cloudButton_, Side::Cloud}}) {
    if (!button) continue;
    if (Image* image = button->gameObject().GetComponent<Image>()) {
      image->SetSprite(Sprites::Get(side == selected_ ? "BUTTON_PRIMARY" : "BUTTON_SECONDARY"));
      if (!image->sprite()) image->SetColor(side == selected_ ? Color(0.3f, 0.7f, 0.35f) : Color(0.6f, 0.6f, 0.6f));
    }
  }
}

void ProfileSelector::Confirm() {
  // A second tap must not upload or count the achievement twice.
  if (!hasCopy_ || decided_) return;
  decided_ = true;
  if (selected_ == Side::Device) {
    if (BackendManager* backend = BackendManager::Instance()) backend->UploadSaveData();
    if (AchievementManager* achievements = AchievementManager::Instance()) achievements->Increment("AC13", 1);
    Dismiss();
    return;
  }
  PlayerManager* pm = PlayerManager::Instance();
  // Everything needed from copy_ is taken over before Dismiss destroys the object that owns it.
  // The restart comes last, so the game starts again with the record, achievements and sync time
  // already replaced.
  if (pm) pm->SetPlayer(copy_.player);
  AdoptAchievementFile(copy_.achievement);
  PlayerPrefsManager::SetLASTSYNC(copy_.LastSync());
  Log::Info("Cloud save: the cloud copy is taken over");
  Dismiss();
  BackendManager::RestartGame();
}

void ProfileSelector::Close() {
  // After a confirmed choice this must not sign the player out.
  if (decided_) return;
  decided_ = true;
  SignOutEverywhere();
  Dismiss();
}

void ProfileSelector::Dismiss() { Destroy(&gameObject()); }

void ProfileSelector::OnDestroy() {
  // Only an unanswered dialog gets here with decided_ false. If the copy's sync time equals the
  // stored one, the player stays signed in.
  if (hasCopy_ && !decided_ && copy_.LastSync() != PlayerPrefsManager::LASTSYNC()) SignOutEverywhere();
}

}  // namespace zoomix
