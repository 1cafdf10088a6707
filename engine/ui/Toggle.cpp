#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace zoomix {

void Toggle::OnEnable() {
  Selectable::OnEnable();
  UpdateGraphic();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
  group_ = group;
  if (group) {
    group->RegisterToggle(this);
    // Joining a group that already has one on: only one may stay on.
    if (isOn_) group->NotifyToggleOn(this);
  }
}

void Toggle::SetGraphic(Graphic* g) {
  graphic_ = g;
  UpdateGraphic();
}

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  ToggleGroup* g = group_.Get();
  if (!on && g && g->isActiveAndEnabled() && !g->allowSwitchOff()) {
    // The last toggle on in a group that must keep one stays on.
    if (g->ActiveToggles().size() <= 1) return;
  }
  isOn_ = on;
  if (on && g) g->NotifyToggleOn(this, notify);
  UpdateGraphic();
  if (notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::UpdateGraphic() {
  if (Graphic* gr = graphic_.Get()) gr->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData& /*e*/) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

}  // namespace zoomix
