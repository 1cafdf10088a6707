// NavigationBarController: a shop's tab bar. It listens to its tabs (ToggleController): a tab that
// turns on becomes the current tab, the one before it turns off, and the bar raises
// OnTabValueChanged (the shops redisplay on it). Tabs are picked by index (wrapping round) or by id;
// a tapped tab that is already current stays on. DeactivateNavigationBar hides the bar and leaves
// no current tab (GetCurrentTabId is then -1).
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/shops/ToggleController.h"

namespace zoomix {

class ToggleController;

class NavigationBarController : public Component {
 public:
  // Subscribes to the tabs, in bar order.
  void SetToggles(std::vector<ToggleController*> toggles);
  const std::vector<Handle<ToggleController>>& toggles() const { return toggles_; }

  std::int32_t GetCurrentTabId() const;
  std::int32_t GetCurrentTabIndex() const;
  ToggleController* currentTab() const { return currentTab_.Get(); }
  void ToggleTabByIndex(std::int32_t index);
  void ToggleTabById(std::int32_t tabId);
  void OnClickArrow(bool increase);
  void ActivateNavigationBar();
  void DeactivateNavigationBar();

  Event<> OnTabValueChanged;

 private:
  void OnTabChanged(ToggleController* tab);
  void SwitchOff(ToggleController* tab);

  std::vector<Handle<ToggleController>> toggles_;
  Handle<ToggleController> currentTab_;
  bool switching_ = false;  // the bar itself turns a tab off: not a tap to undo
};

}  // namespace zoomix
