// Component: the enable switch and routine entry points; the hook bookkeeping is in Lifecycle.cpp.
#include "engine/core/Component.h"

#include "engine/core/ChangeCounters.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

namespace zoomix {

Transform& Component::transform() const { return gameObject_->transform(); }

// Does nothing unless the type overrides Update and it isn't paused yet, so Lifecycle hears of
// each real switch once and repeated calls are harmless.
void Component::PauseUpdate() {
  if (!(frameHooks_ & kHookUpdate) || (pausedHooks_ & kHookUpdate)) return;
  pausedHooks_ = static_cast<std::uint8_t>(pausedHooks_ | kHookUpdate);
  Lifecycle::OnHookedComponentSwitched(this, false);
}

void Component::ResumeUpdate() {
  if (!(pausedHooks_ & kHookUpdate)) return;
  pausedHooks_ = static_cast<std::uint8_t>(pausedHooks_ & ~kHookUpdate);
  Lifecycle::OnHookedComponentSwitched(this, true);
}

void Component::NoteUiLayoutChange() {
  if (gameObject_) {
    gameObject_->transform().NoteUiLayoutChange();
  } else {
    ChangeCounters::UiChanged();
  }
}

// Repeating the current value returns before any counter or hook is touched. Otherwise the flag,
// the change counters and the frame-hook bookkeeping are updated first, and OnEnable or OnDisable
// may follow.
void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (gameObject_) {
    gameObject_->transform().NoteStructureChange();
  } else {
    ChangeCounters::StructureChanged();
  }
  if (frameHooks_) Lifecycle::OnHookedComponentSwitched(this, on);
  // Before Awake, on an inactive object or during destruction the switch ends here: the flag has
  // changed, but neither hook runs.
  if (!gameObject_ || !awoken_ || destroying_ || !gameObject_->activeInHierarchy()) return;
  if (on && !onEnableCalled_) {
    // Set before the hook runs, so an OnEnable that calls SetEnabled(false) finds it true and gets
    // its OnDisable. Set afterwards, that nested call would skip OnDisable.
    onEnableCalled_ = true;
    Lifecycle::Guarded(this, "OnEnable", [this] { OnEnable(); });
    if (!started_) Lifecycle::QueueStart(this);
  } else if (!on && onEnableCalled_) {
    onEnableCalled_ = false;
    Lifecycle::Guarded(this, "OnDisable", [this] { OnDisable(); });
  }
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

// Both refusals return an empty handle, which StopCoroutine ignores, so callers can keep and stop
// the result unchecked. Only the inactive or dying case logs a warning.
RoutineHandle Component::StartCoroutine(Routine routine) {
  if (!routine.valid()) return RoutineHandle{};
  if (destroying_ || !gameObject_ || !gameObject_->activeInHierarchy()) {
    // Same rule as deactivation: an inactive or dying object runs no routines.
    Log::Warning("StartCoroutine on \"" + (gameObject_ ? gameObject_->name() : std::string("?")) +
                 "\" ignored: the object is inactive or being destroyed");
    return RoutineHandle{};
  }
  return RoutineScheduler::Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
  if (handle) RoutineScheduler::Stop(handle.id(), this);
}

void Component::StopAllCoroutines() { RoutineScheduler::StopAllOf(this); }

}  // namespace zoomix
