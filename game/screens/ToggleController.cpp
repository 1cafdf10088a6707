/*
 * Ties a tab to a Toggle through one listener, which redraws the tab and then raises
 * OnTabValueChanged.
 */
#include "game/screens/ToggleController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"

namespace zoomix {

void ToggleController::Awake() {
  if (!toggle_) SetToggle(gameObject().GetComponent<Toggle>());
}

void ToggleController::OnDestroy() {
  // The listener captures `this`, so it has to go before the tab does.
  if (Toggle* t = toggle_.Get()) t->onValueChanged().RemoveListener(listener_);
  OnTabValueChanged.RemoveAllListeners();
}

void ToggleController::SetToggle(Toggle* toggle) {
  // Unhooked first, or the old toggle would still drive this tab.
  if (Toggle* old = toggle_.Get()) old->onValueChanged().RemoveListener(listener_);
  toggle_ = Handle<Toggle>(toggle);
  if (!toggle) return;
  listener_ = toggle->onValueChanged().AddListener([this](bool) {
    SetUI();
    OnTabValueChanged.Invoke(this);
  });
}

bool ToggleController::isOn() const {
  const Toggle* t = toggle_.Get();
  return t && t->isOn();
}

void ToggleController::SetToogle(bool status) {
  // Set without notifying, so the listener stays quiet and the event below is raised once, even if
  // the status did not change.
  if (Toggle* t = toggle_.Get()) t->SetIsOnWithoutNotify(status);
  SetUI();
  OnTabValueChanged.Invoke(this);
}

void ToggleController::SetUI() { SetColor(); }

void ToggleController::SetColor() {
  Toggle* t = toggle_.Get();
  if (!t) return;
  ColorBlock colors = t->colors();
  const Color tint = t->isOn() ? Color::white() : Color(0.5f, 0.5f, 0.5f, 1.0f);
  colors.normalColor = tint;
  colors.highlightedColor = tint;
  t->SetColors(colors);
}

}  // namespace zoomix
