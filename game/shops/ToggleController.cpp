/*
 * Links a toggle to a shop tab. Taps arrive through the listener set in Bind, while code goes
 * through SetToogle; both redraw first and then raise the tab's event.
 */
#include "game/shops/ToggleController.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"

namespace zoomix {

void ToggleController::Bind(Toggle* toggle, std::int32_t tabId) {
  toggle_ = toggle;
  tabId_ = tabId;
  if (!toggle) return;
  // The listener holds a handle, not a raw pointer, so a toggle that outlives this tab calls
  // nothing.
  Handle<ToggleController> self(this);
  toggle->onValueChanged().AddListener([self](bool) {
    if (ToggleController* tab = self.Get()) {
      tab->SetUI();
      tab->OnTabValueChanged.Invoke(tab);
    }
  });
  SetUI();
}

bool ToggleController::isOn() const {
  const Toggle* t = toggle_.Get();
  return t && t->isOn();
}

void ToggleController::SetToogle(bool status) {
  Toggle* t = toggle_.Get();
  if (!t) return;
  // Set silently, because the event is raised by hand below: it fires once, even when the status
  // did not change.
  t->SetIsOnWithoutNotify(status);
  SetUI();
  OnTabValueChanged.Invoke(this);
}

void ToggleController::SetColor() {
  Toggle* t = toggle_.Get();
  if (!t) return;
  ColorBlock colors = t->colors();
  const Color look = t->isOn() ? Color::white() : Color(0.5f, 0.5f, 0.5f);
  colors.normalColor = look;
  colors.highlightedColor = look;
  t->SetColors(colors);
}

}  // namespace zoomix
