// WatchAdsPopUp: the popup that offers a rewarded video, opened and closed with the pop effect. Its
// toggle opens it: turning the toggle on shows watchAdsPanel and plays the opening pop; the close
// button (OnClosePopup) plays the closing pop and, when that ends, hides the panel and turns the
// toggle off. The screen that builds the popup hands over its panel and toggle with Bind.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace zoomix {

class GameObject;
class PopupEffect;
class Toggle;

class WatchAdsPopUp : public Component {
 public:
  // The panel to pop and the toggle that opens it (listened to from now on).
  void Bind(GameObject* watchAdsPanel, Toggle* watchAdsPanelToggle);

  // Bound to the toggle.
  void OnTogglePopupEffect(bool isOn);
  // Bound to the popup's close button.
  void OnClosePopup();

  GameObject* watchAdsPanel() const;
  Toggle* watchAdsPanelToggle() const;

 private:
  PopupEffect* Effect();

  Handle<GameObject> watchAdsPanel_;
  Handle<Toggle> watchAdsPanelToggle_;
};

}  // namespace zoomix
