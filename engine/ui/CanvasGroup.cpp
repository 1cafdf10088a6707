/*
 * Stores a subtree's settings and answers questions about an object by walking up its parents.
 * Changes raise the group's version and the shared appearance counter, so readers can notice them.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/ChangeCounters.h"
#include "engine/core/GameObject.h"

namespace zoomix {

void CanvasGroup::SetAlpha(float a) {
  // Writing the same alpha again counts as no change.
  if (a == alpha_) return;
  alpha_ = a;
  ++version_;
  ChangeCounters::UiAppearanceChanged();
}

void CanvasGroup::SetInteractable(bool on) {
  interactable_ = on;
  ++version_;
  ChangeCounters::UiAppearanceChanged();
}

void CanvasGroup::SetBlocksRaycasts(bool on) {
  blocksRaycasts_ = on;
  ++version_;
  ChangeCounters::UiAppearanceChanged();
}

// The walk starts at the object itself, and a disabled group is passed over as if absent.
bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>();
    if (g && g->enabled() && !g->interactable_) return false;
  }
  return true;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>();
    if (g && g->enabled() && !g->blocksRaycasts_) return false;
  }
  return true;
}

}  // namespace zoomix
