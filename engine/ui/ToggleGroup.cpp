/*
 * Keeps handles to the member toggles and enforces the single choice among them. Toggle::Set calls
 * NotifyToggleOn when a toggle goes on, and that calls back into Set(false) on the others. Loops
 * that switch toggles walk a copy of the list, and handles that no longer resolve are skipped.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

namespace zoomix {

bool ToggleGroup::AnyTogglesOn() const {
  for (const auto& h : toggles_) {
    if (Toggle* t = h.Get(); t && t->isOn()) return true;
  }
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const auto& h : toggles_) {
    if (Toggle* t = h.Get(); t && t->isOn()) out.push_back(t);
  }
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool allowed = allowSwitchOff_;
  allowSwitchOff_ = true;  // lets the last one go off too
  const std::vector<Handle<Toggle>> copy = toggles_;
  for (const auto& h : copy) {
    if (Toggle* t = h.Get()) {
      if (notify) {
        t->SetIsOn(false);
      } else {
        t->SetIsOnWithoutNotify(false);
      }
    }
  }
  allowSwitchOff_ = allowed;
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  for (const auto& h : toggles_) {
    if (h.Get() == toggle) return;
  }
  // Joining also sweeps out handles whose toggle is gone, so the list does not grow with dead
  // entries.
  std::erase_if(toggles_, [](const Handle<Toggle>& h) { return !h; });
  toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  std::erase_if(toggles_, [toggle](const Handle<Toggle>& h) { return !h || h.Get() == toggle; });
}

// The toggle passed in already counts as on, so ActiveToggles finds two and Set lets the old one
// go off even when allowSwitchOff_ is false.
void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
  const std::vector<Handle<Toggle>> copy = toggles_;  // listeners may change the group
  for (const auto& h : copy) {
    Toggle* t = h.Get();
    if (!t || t == toggle) continue;
    if (notify) {
      t->SetIsOn(false);
    } else {
      t->SetIsOnWithoutNotify(false);
    }
  }
}

}  // namespace zoomix
