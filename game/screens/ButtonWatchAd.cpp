/*
 * Polls the offer every frame to set the button's look. A tap leaves a callback with the offer and
 * then hands over through AdsButton, and that callback comes back here as OnRewardDiamond, which
 * pays out.
 */
#include "game/screens/ButtonWatchAd.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioManager.h"
#include "game/screens/FreeDiamondsManager.h"
#include "game/state/PlayerManager.h"

namespace zoomix {

void ButtonWatchAd::Start() {
  if (!adsButton) adsButton = gameObject().GetComponent<Button>();
  if (adsButton) adsButton->onClick().AddListener([this] { OnClick(); });
}

void ButtonWatchAd::Update() {
  const FreeDiamondsManager* offer = FreeDiamondsManager::Instance();
  if (PlayerManager::Instance() && offer) ToggleAdsButton(offer->IsAdsReady());
}

void ButtonWatchAd::ToggleAdsButton(bool isOn) {
  // An inactive button is left as it is; Update runs the same check again each frame, so its look
  // catches up once it is shown.
  if (!adsButton || !gameObject().activeInHierarchy()) return;
  for (Image* image : gameObject().GetComponentsInChildren<Image>()) {
    image->SetMaterial(isOn ? UiMaterial::Default : UiMaterial::Grey);
  }
  adsButton->SetInteractable(isOn);
}

void ButtonWatchAd::OnClick() {
  FreeDiamondsManager* offer = FreeDiamondsManager::Instance();
  // Without a video to give nothing starts, and no extra reward may wait for a later video.
  if (!offer || !offer->IsAdsReady()) return;
  // The offer keeps this callback, so it holds a Handle: if the button is gone when it runs,
  // nothing happens.
  offer->OnRewardDiamond = [h = Handle<ButtonWatchAd>(this)] {
    if (h) h->OnRewardDiamond();
  };
  offer->AdsButton(false);
}

void ButtonWatchAd::OnRewardDiamond() {
  FreeDiamondsManager* offer = FreeDiamondsManager::Instance();
  if (!offer) return;
  offer->RewardDiamond(-1);
  offer->ToggleIsClaimable(false);
  ++paidRewards;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX("DIAMONDPOP");
}

}  // namespace zoomix
