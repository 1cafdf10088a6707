#include "platform/ads/AdLoad.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace zoomix {

bool AdLoad::Roll(float p) {
  if (p <= 0.0f) return false;
  if (p >= 1.0f) return true;
  return Random::Value() < p;
}

bool AdLoad::Start() {
  if (Poll() != State::Idle) return false;
  state_ = State::Loading;
  answerAt_ = Time::timeAsDouble() + settings_.loadSeconds;
  filled_ = Roll(settings_.fillRate);
  return true;
}

AdLoad::State AdLoad::Poll() {
  // A little slack so a load of exactly N frames is answered on the Nth frame despite float steps.
  if (state_ == State::Loading && Time::timeAsDouble() + 1e-6 >= answerAt_) {
    state_ = filled_ ? State::Loaded : State::Idle;
  }
  return state_;
}

}  // namespace zoomix
