/*
 * Builds two-step scale sequences for panels and keeps the running one for each, so that a new pop
 * can stop the old.
 */
#include "engine/ui/PopupEffect.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace zoomix {

// The sweep first drops entries whose panel is gone or whose sequence has ended, so the list holds
// at most one entry per panel and does not grow with every pop.
void PopupEffect::Replace(GameObject* panel, Sequence sequence) {
  std::erase_if(running_, [](const Running& r) { return !r.panel || !r.sequence.IsActive(); });
  for (Running& r : running_) {
    if (r.panel.Get() == panel) {
      r.sequence.Kill();  // so its steps do not fight the new ones
      r.sequence = std::move(sequence);
      return;
    }
  }
  running_.push_back({panel, std::move(sequence)});
}

void PopupEffect::EnablePopupEffect(GameObject* panel) {
  if (!panel) return;
  Transform& t = panel->transform();
  // Set at once, so the panel does not show at its old scale before the first step runs.
  t.SetLocalScale(Vector3::zero());
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::Scale(t, kOvershootScale, kStepSeconds)).Append(Tweens::Scale(t, 1.0f, kStepSeconds));
  Replace(panel, std::move(s));
}

void PopupEffect::DisablePopupEffect(GameObject* panel, std::function<void()> action) {
  if (!panel) return;
  Transform& t = panel->transform();
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::Scale(t, kOvershootScale, kStepSeconds)).Append(Tweens::Scale(t, 0.0f, kStepSeconds));
  if (action) s.OnComplete(std::move(action));
  Replace(panel, std::move(s));
}

}  // namespace zoomix
