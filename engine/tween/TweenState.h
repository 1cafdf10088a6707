// TweenState: the running state of one tween (timing, loops, ease, callbacks, target, link) and the
// rules that move it on: AdvanceTo(time) shows the tween at `time` seconds after it was made, Finish()
// jumps to the end and runs OnComplete once, Kill() ends it where it is. Used by the tween runner and
// by sequences for their nested tweens; game code holds a Tween handle instead.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenBody.h"

namespace zoomix {

enum class LoopType {
  Restart,      // every play starts again from the start value
  Yoyo,         // every second play runs backwards
  Incremental,  // every play goes on from the previous end by the same change
};

struct TweenState {
  TweenState() = default;
  ~TweenState();  // forgets its id, so handles read the tween as ended
  TweenState(const TweenState&) = delete;
  TweenState& operator=(const TweenState&) = delete;

  std::uint64_t id = 0;
  std::unique_ptr<TweenBody> body;
  float duration = 0.0f;
  float delay = 0.0f;
  int loops = 1;  // plays in all; -1 = forever
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
  std::function<void()> onKill;
  const void* target = nullptr;  // what Tweens::Kill(target) matches
  std::string stringId;
  Handle<Object> link;  // the tween dies with this object
  bool linked = false;
  bool isSequence = false;
  TweenState* parent = nullptr;  // the sequence this tween was put in, if any

  float elapsed = 0.0f;  // seconds since the tween was made, delay included
  bool begun = false;    // start values read
  bool ended = false;
  bool completed = false;

  bool LinksAlive() const;
  // Shows the tween at `time`; runs OnUpdate, and Finish() when the last play is over.
  void AdvanceTo(float time);
  // Jumps to the end value of the last play (of the current one when looping forever), then
  // OnUpdate and OnComplete. Does nothing once the tween has ended.
  void Finish();
  // Ends the tween where it is; OnKill runs when `report` is set (every end that is not a completion).
  void Kill(bool report);

 private:
  void ApplyPlay(int play, float t);
  int LastPlay() const;
};

}  // namespace zoomix
