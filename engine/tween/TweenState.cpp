#include "engine/tween/TweenState.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/TweenManager.h"

namespace zoomix {
namespace {

// Callbacks run from a copy: a callback may replace or clear itself.
void Fire(const std::function<void()>& fn) {
  if (!fn) return;
  std::function<void()> copy = fn;
  copy();
}

}  // namespace

TweenState::~TweenState() { TweenManager::Get().Forget(id); }

bool TweenState::LinksAlive() const {
  if (linked && !link) return false;
  return !body || body->LinksAlive();
}

int TweenState::LastPlay() const {
  // A finite tween ends on its last play; one looping forever ends on the play under way.
  if (loops >= 0) return std::max(1, loops) - 1;
  if (duration <= 0.0f) return 0;
  const float local = std::max(0.0f, elapsed - delay);
  return static_cast<int>(std::floor(local / duration));
}

void TweenState::ApplyPlay(int play, float t) {
  const bool backward = loopType == LoopType::Yoyo && (play % 2) == 1;
  const int cycle = loopType == LoopType::Incremental ? play : 0;
  body->Apply(backward ? 1.0f - t : t, ease, cycle);
}

void TweenState::AdvanceTo(float time) {
  if (ended) return;
  elapsed = time;
  if (elapsed < delay) return;
  if (!begun) {
    begun = true;
    body->Begin();
  }
  if (duration <= 0.0f) {
    Finish();
    return;
  }
  const float local = elapsed - delay;
  if (loops >= 0 && local >= duration * static_cast<float>(std::max(1, loops))) {
    Finish();
    return;
  }
  const int play = static_cast<int>(std::floor(local / duration));
  ApplyPlay(play, (local - static_cast<float>(play) * duration) / duration);
  Fire(onUpdate);
}

void TweenState::Finish() {
  if (ended) return;
  if (!begun) {
    begun = true;
    body->Begin();
  }
  ApplyPlay(LastPlay(), 1.0f);
  // Marked ended before the callbacks, so a Complete or Kill from inside them does nothing more.
  ended = true;
  completed = true;
  Fire(onUpdate);
  Fire(onComplete);
}

void TweenState::Kill(bool report) {
  if (ended) return;
  ended = true;
  if (body) body->Killed(report);
  if (report) Fire(onKill);
}

}  // namespace zoomix
