/*
 * Keeps one tab of a group current by reacting to the tabs' own change events. A tab turned on by
 * a tap, an index, an id or an arrow ends up in OnTabChanged, which stores it, switches the
 * previous one off and then tells the bar's listeners. The switching_ flag separates the bar's own
 * switch-offs from a player's tap.
 */
#include "game/shops/NavigationBarController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"
#include "game/shops/ToggleController.h"

namespace zoomix {

void NavigationBarController::SetToggles(std::vector<ToggleController*> toggles) {
  Handle<NavigationBarController> self(this);
  for (ToggleController* tab : toggles) {
    toggles_.emplace_back(tab);
    tab->OnTabValueChanged.AddListener([self](ToggleController* changed) {
      if (NavigationBarController* bar = self.Get()) bar->OnTabChanged(changed);
    });
  }
}

void NavigationBarController::OnTabChanged(ToggleController* tab) {
  if (tab->isOn()) {
    ToggleController* previous = currentTab_.Get();
    // Stored before SwitchOff, because the old tab's event re-enters this method and must no
    // longer find that tab current.
    currentTab_ = tab;
    if (previous && previous != tab) SwitchOff(previous);
    OnTabValueChanged.Invoke();
    return;
  }
  // A tap on the current tab would leave the bar without one: it stays on.
  if (!switching_ && tab == currentTab_.Get() && tab->toggle()) {
    // Set without notifying, so this correction raises no further change event; the look is
    // therefore redrawn by hand.
    tab->toggle()->SetIsOnWithoutNotify(true);
    tab->SetUI();
  }
}

void NavigationBarController::SwitchOff(ToggleController* tab) {
  switching_ = true;
  tab->SetToogle(false);
  switching_ = false;
}

std::int32_t NavigationBarController::GetCurrentTabId() const {
  const ToggleController* tab = currentTab_.Get();
  return tab ? tab->TabId() : -1;
}

std::int32_t NavigationBarController::GetCurrentTabIndex() const {
  for (std::size_t i = 0; i < toggles_.size(); ++i) {
    if (toggles_[i].Get() && toggles_[i].Get() == currentTab_.Get()) return static_cast<std::int32_t>(i);
  }
  return -1;
}

void NavigationBarController::ToggleTabByIndex(std::int32_t index) {
  const auto count = static_cast<std::int32_t>(toggles_.size());
  if (count == 0) return;
  // The second modulo handles negative indices: with 4 tabs, -1 gives 3 and 4 gives 0.
  const std::int32_t i = ((index % count) + count) % count;
  if (ToggleController* tab = toggles_[static_cast<std::size_t>(i)].Get()) tab->SetToogle(true);
}

void NavigationBarController::ToggleTabById(std::int32_t tabId) {
  for (const Handle<ToggleController>& handle : toggles_) {
    if (ToggleController* tab = handle.Get(); tab && tab->TabId() == tabId) tab->SetToogle(true);
  }
}

void NavigationBarController::OnClickArrow(bool increase) {
  ToggleTabByIndex(GetCurrentTabIndex() + (increase ? 1 : -1));
}

void NavigationBarController::ActivateNavigationBar() { gameObject().SetActive(true); }

void NavigationBarController::DeactivateNavigationBar() {
  if (ToggleController* tab = currentTab_.Get()) {
    // Cleared first, so the switch-off leaves no current tab to restore.
    currentTab_ = Handle<ToggleController>();
    SwitchOff(tab);
  }
  gameObject().SetActive(false);
}

}  // namespace zoomix
