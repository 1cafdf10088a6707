/*
 * Keeps a control's interactable, pressed and highlighted flags and shows them as a tint on one
 * graphic. Each method that changes a flag, the colours or the target ends in UpdateVisual, which
 * works the tint out afresh from the current state.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/ChangeCounters.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace zoomix {

void Selectable::OnEnable() { UpdateVisual(); }

void Selectable::OnDisable() {
  pressed_ = false;
  UpdateVisual();
}

void Selectable::SetInteractable(bool on) {
  if (on == interactable_) return;
  interactable_ = on;
  NoteUiLayoutChange();
  // Drops a press in progress, so the control doesn't look pressed when it is switched on again.
  if (!on) pressed_ = false;
  UpdateVisual();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

Graphic* Selectable::targetGraphic() const {
  // Looks the graphic up on first need and tries again while none is found. After SetTargetGraphic
  // the search is off, so a null set there means no tint at all.
  if (!targetSet_ && !target_) target_ = gameObject().GetComponent<Graphic>();
  return target_.Get();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  // The old graphic would otherwise keep the tint of the last state.
  if (Graphic* old = target_.Get(); old && old != graphic) old->SetStateTint(Color::white());
  target_ = graphic;
  targetSet_ = true;
  UpdateVisual();
}

void Selectable::SetColors(const ColorBlock& colors) {
  colors_ = colors;
  UpdateVisual();
}

void Selectable::SetHighlighted(bool on) {
  highlighted_ = on;
  UpdateVisual();
}

void Selectable::OnPointerDown(const PointerEventData& /*e*/) {
  if (!IsInteractable()) return;
  pressed_ = true;
  UpdateVisual();
}

// Has no interactable check, so a press is released even if the control was blocked meanwhile.
void Selectable::OnPointerUp(const PointerEventData& /*e*/) {
  pressed_ = false;
  UpdateVisual();
}

void Selectable::UpdateVisual() {
  Graphic* g = targetGraphic();
  if (!g) return;
  Color tint = colors_.normalColor;
  // Disabled wins over pressed, and pressed over highlighted.
  if (!IsInteractable()) {
    tint = colors_.disabledColor;
  } else if (pressed_) {
    tint = colors_.pressedColor;
  } else if (highlighted_) {
    tint = colors_.highlightedColor;
  }
  g->SetStateTint(tint);
}

}  // namespace zoomix
