/*
 * Looks the tween up by id on every call, so a handle never holds a pointer to the state. Setters
 * write straight into the state and return the handle for chaining, while Kill and Complete go
 * through the manager, which acts on the outermost tween and drops ended ones.
 */
#include "engine/tween/Tween.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace zoomix {

TweenState* Tween::State() const {
  TweenState* s = TweenManager::Get().Find(id_);
  // An ended state can stay in the manager until running callbacks return, so being found is not
  // enough. A default handle has id 0, which is never handed out, as ids start at 1.
  return (s && !s->ended) ? s : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
  // A sequence keeps its own linear clock; the ease belongs to the tweens in it.
  if (TweenState* s = State(); s && !s->isSequence) s->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (TweenState* s = State()) s->delay = seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  TweenState* s = State();
  if (!s) return *this;
  if (s->isSequence) {
    Log::Warning("Tween: a sequence plays once; SetLoops ignored");
    return *this;
  }
  // Zero becomes one play and any negative count becomes -1.
  s->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
  s->loopType = type;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  // Value bodies use the flag in Begin, so it has no effect after the start values are read.
  if (TweenState* s = State()) s->body->SetRelative(relative);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (TweenState* s = State()) s->onUpdate = std::move(fn);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (TweenState* s = State()) s->onComplete = std::move(fn);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
  if (TweenState* s = State()) s->onKill = std::move(fn);
  return *this;
}

Tween& Tween::SetId(std::string id) {
  if (TweenState* s = State()) s->stringId = std::move(id);
  return *this;
}

Tween& Tween::SetTarget(const void* target) {
  if (TweenState* s = State()) s->target = target;
  return *this;
}

Tween& Tween::SetLink(Object* object) {
  if (TweenState* s = State()) {
    s->link = Handle<Object>(object);
    // Tells a tween that never had a link from one whose object has died; the handle is empty in
    // both cases. Passing null removes the link.
    s->linked = object != nullptr;
  }
  return *this;
}

void Tween::Kill() { TweenManager::Get().Kill(id_, false); }

// If a linked object is already gone, the manager ends the tween as a kill instead, so OnKill
// runs.
void Tween::Complete() { TweenManager::Get().Kill(id_, true); }

bool Tween::IsActive() const { return State() != nullptr; }

float Tween::Duration() const {
  TweenState* s = State();
  return s ? s->duration : 0.0f;
}

}  // namespace zoomix
