/*
 * Keeps one current tab for a row of toggles, whether the change comes from a tab itself or from
 * code. Tabs report their changes to OnTabChanged, which records a tab that is on and tells the
 * bar's own listeners; the ToggleTab methods switch the new tab on before they switch the old one
 * off.
 */
#include "game/screens/NavigationBarController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/screens/ToggleController.h"

namespace zoomix {

void NavigationBarController::OnDestroy() { OnTabValueChanged.RemoveAllListeners(); }

void NavigationBarController::SetToggles(std::vector<ToggleController*> toggles) {
  toggles_ = std::move(toggles);
  for (ToggleController* tab : toggles_) {
    if (tab) tab->OnTabValueChanged.AddListener([this](ToggleController* changed) { OnTabChanged(changed); });
  }
}

void NavigationBarController::OnTabChanged(ToggleController* tab) {
  if (!tab || !tab->isOn()) return;
  currentTab_ = tab;
  OnTabValueChanged.Invoke();
}

std::int32_t NavigationBarController::GetCurrentTabId() const { return currentTab_ ? currentTab_->TabId() : -1; }

std::int32_t NavigationBarController::GetCurrentTabIndex() const {
  const auto it = std::find(toggles_.begin(), toggles_.end(), currentTab_);
  return it == toggles_.end() || !currentTab_ ? -1 : static_cast<std::int32_t>(it - toggles_.begin());
}

void NavigationBarController::ToggleTabByIndex(std::int32_t index) {
  if (toggles_.empty()) return;
  const std::int32_t n = static_cast<std::int32_t>(toggles_.size());
  // The remainder can be negative in C++, so n is added before the second one: with 4 tabs, -1
  // gives (-1 + 4) % 4 = 3 and 4 gives 0.
  const std::int32_t i = ((index % n) + n) % n;
  ToggleController* previous = currentTab_;
  ToggleController* next = toggles_[static_cast<std::size_t>(i)];
  next->SetToogle(true);
  currentTab_ = next;
  // Its switch-off report is dropped in OnTabChanged because the tab is no longer on.
  if (previous && previous != next) previous->SetToogle(false);
}

void NavigationBarController::ToggleTabById(std::int32_t tabId) {
  // An id that no tab carries leaves the current tab as it is.
  for (ToggleController* tab : toggles_) {
    if (!tab || tab->TabId() != tabId) continue;
    ToggleController* previous = currentTab_;
    tab->SetToogle(true);
    currentTab_ = tab;
    if (previous && previous != tab) previous->SetToogle(false);
  }
}

void NavigationBarController::OnClickArrow(bool increase) {
  ToggleTabByIndex(GetCurrentTabIndex() + (increase ? 1 : -1));
}

void NavigationBarController::ActivateNavigationBar() { gameObject().SetActive(true); }

void NavigationBarController::DeactivateNavigationBar() {
  currentTab_ = nullptr;
  gameObject().SetActive(false);
}

}  // namespace zoomix
