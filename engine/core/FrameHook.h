// FrameHook: the per-frame step of an engine subsystem (tweens, animators, audio), registered with
// the Engine on first use. Engine::Reset drops every frame callback; the hook then reads as not
// registered, runs its onDropped (a subsystem clears what belonged to the old game there), and the
// next Ensure() registers the step again. Keep a FrameHook in state that is never destroyed.
//
//   FrameHook hook{FramePhase::AfterUpdate, 0, [] { Tweens::Step(Time::deltaTime()); }};
//   void Tweens::Add(...) { hook.Ensure(); ... }
#pragma once
#include <functional>

#include "engine/core/Engine.h"

namespace zoomix {

class FrameHook {
 public:
  FrameHook(FramePhase phase, int order, std::function<void()> step, std::function<void()> onDropped = {});
  FrameHook(const FrameHook&) = delete;
  FrameHook& operator=(const FrameHook&) = delete;

  // Registers the step unless it is registered already.
  void Ensure();
  bool registered() const { return registered_; }

 private:
  struct Token;

  FramePhase phase_ = FramePhase::AfterUpdate;
  int order_ = 0;
  std::function<void()> step_;
  std::function<void()> onDropped_;
  bool registered_ = false;
};

}  // namespace zoomix
