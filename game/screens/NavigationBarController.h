// NavigationBarController: a shop's tab bar. It listens to its tabs; the tab that switches on
// becomes the current one and the bar raises OnTabValueChanged (a tab switching off is not news).
// Tabs are chosen by position (wrapping at both ends, so the arrows go round) or by id.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace zoomix {

class ToggleController;

class NavigationBarController : public Component {
 public:
  void OnDestroy() override;

  // The tabs in bar order; the bar listens to each from here on.
  void SetToggles(std::vector<ToggleController*> toggles);
  const std::vector<ToggleController*>& toggles() const { return toggles_; }
  ToggleController* currentTab() const { return currentTab_; }

  std::int32_t GetCurrentTabId() const;     // -1 without a current tab
  std::int32_t GetCurrentTabIndex() const;  // position in toggles, -1 without
  void ToggleTabByIndex(std::int32_t index);
  void ToggleTabById(std::int32_t tabId);
  void OnClickArrow(bool increase);
  void ActivateNavigationBar();
  void DeactivateNavigationBar();

  Event<> OnTabValueChanged;

 private:
  void OnTabChanged(ToggleController* tab);

  std::vector<ToggleController*> toggles_;
  ToggleController* currentTab_ = nullptr;
};

}  // namespace zoomix
