/*
 * Opens and closes a bound panel through an effect component, holding panel and toggle by handles
 * that are tested at each use, so either may be destroyed first.
 */
#include "game/rewards/WatchAdsPopUp.h"

#include "engine/core/GameObject.h"
#include "engine/ui/PopupEffect.h"
#include "engine/ui/Toggle.h"

namespace zoomix {

void WatchAdsPopUp::Bind(GameObject* watchAdsPanel, Toggle* watchAdsPanelToggle) {
  watchAdsPanel_ = watchAdsPanel;
  watchAdsPanelToggle_ = watchAdsPanelToggle;
  if (!watchAdsPanelToggle) return;
  // The listener holds a handle instead of this, because the toggle can outlive the popup
  // component.
  Handle<WatchAdsPopUp> self(this);
  watchAdsPanelToggle->onValueChanged().AddListener([self](bool isOn) {
    if (WatchAdsPopUp* popup = self.Get()) popup->OnTogglePopupEffect(isOn);
  });
}

PopupEffect* WatchAdsPopUp::Effect() {
  PopupEffect* effect = gameObject().GetComponent<PopupEffect>();
  // Added on first use, so the object needs no effect set up beforehand; later calls find the same
  // one.
  return effect ? effect : gameObject().AddComponent<PopupEffect>();
}

void WatchAdsPopUp::OnTogglePopupEffect(bool isOn) {
  GameObject* panel = watchAdsPanel_.Get();
  // Turning the toggle off is ignored, since OnClosePopup does that itself once its closing pop
  // has ended.
  if (!isOn || !panel) return;
  panel->SetActive(true);
  Effect()->EnablePopupEffect(panel);
}

void WatchAdsPopUp::OnClosePopup() {
  GameObject* panel = watchAdsPanel_.Get();
  if (!panel) return;
  Handle<GameObject> hide(panel);
  Handle<Toggle> toggle = watchAdsPanelToggle_;
  // The callback runs later, so it captures handles by value and needs nothing from this object.
  Effect()->DisablePopupEffect(panel, [hide, toggle] {
    // Hidden as well as shrunk to nothing, so the closed panel takes no taps.
    if (GameObject* p = hide.Get()) p->SetActive(false);
    if (Toggle* t = toggle.Get()) t->SetIsOn(false);
  });
}

GameObject* WatchAdsPopUp::watchAdsPanel() const { return watchAdsPanel_.Get(); }
Toggle* WatchAdsPopUp::watchAdsPanelToggle() const { return watchAdsPanelToggle_.Get(); }

}  // namespace zoomix
