/*
 * Copies the preferred size reported by a layout source on the same object onto its rectangle, one
 * axis at a time.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace zoomix {

void ContentSizeFitter::Fit() {
  if (horizontal_ == FitMode::Unconstrained && vertical_ == FitMode::Unconstrained) return;
  LayoutSource* source = nullptr;
  for (const auto& c : gameObject().components()) {
    // Skips components on their way out; the first remaining source in component order decides.
    if (c->IsDestroying()) continue;
    if (auto* s = dynamic_cast<LayoutSource*>(c.get())) {
      source = s;
      break;
    }
  }
  if (!source) return;
  RectTransform* rect = RectTransform::Ensure(gameObject());
  const Vector2 preferred = source->PreferredSize();
  const Vector2 current = rect->size();
  // Writing only on a difference keeps repeated fits from disturbing a settled layout.
  if (horizontal_ == FitMode::PreferredSize && current.x != preferred.x) {
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferred.x);
  }
  if (vertical_ == FitMode::PreferredSize && current.y != preferred.y) {
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, preferred.y);
  }
}

}  // namespace zoomix
