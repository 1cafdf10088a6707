// ToggleGroup: keeps at most one of its toggles on. With allowSwitchOff false (the default) the
// toggle that is on cannot be switched off by a tap; with it, all may be off.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace zoomix {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

  bool AnyTogglesOn() const;
  // The toggles of the group that are on (at most one, unless set without notification).
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool notify = true);

  // Called by Toggle::SetGroup.
  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  // Turns every other toggle off.
  void NotifyToggleOn(Toggle* toggle, bool notify = true);
  const std::vector<Handle<Toggle>>& toggles() const { return toggles_; }

 private:
  std::vector<Handle<Toggle>> toggles_;
  bool allowSwitchOff_ = false;
};

}  // namespace zoomix
