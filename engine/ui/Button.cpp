/*
 * Turns pointer clicks and code calls into onClick while shown and usable.
 */
#include "engine/ui/Button.h"

namespace zoomix {

void Button::Click() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick_.Invoke();
}

void Button::OnPointerClick(const PointerEventData& /*e*/) { Click(); }

}  // namespace zoomix
