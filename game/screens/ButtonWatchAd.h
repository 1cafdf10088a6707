// ButtonWatchAd: the bank's free-diamond button. It is usable while the free-diamond offer has a
// video to give (FreeDiamondsManager::IsAdsReady, its pictures grey otherwise); its video pays the
// diamonds at once instead of leaving them to claim. Put it on the button's object in the diamond
// store; it finds the Button there.
#pragma once
#include "engine/core/Component.h"

namespace zoomix {

class Button;

class ButtonWatchAd : public Component {
 public:
  void Start() override;
  void Update() override;

  Button* adsButton = nullptr;
  // Diamonds paid through this button since the scene started (its burst shows each one).
  int paidRewards = 0;

  // Bound to the button.
  void OnClick();
  // The extra reward the free-diamond offer runs after this button's video.
  void OnRewardDiamond();
  void ToggleAdsButton(bool isOn);
};

}  // namespace zoomix
