// TweenManager: keeps every running tween and steps them once a frame on the game clock (the
// engine's AfterUpdate phase). Tweens made while tweens are being stepped (from a callback) start at
// the next step; tweens that end are dropped only when no tween code is running, so killing from a
// callback is safe. Game code uses Tween and Tweens; this is their back end.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/FrameHook.h"

namespace zoomix {

struct TweenState;

class TweenManager {
 public:
  static TweenManager& Get();

  // Takes a new tween and returns its id; registers the frame step on first use.
  std::uint64_t Add(std::unique_ptr<TweenState> state);
  std::uint64_t NewId() { return ++nextId_; }
  // The tween with that id, or nullptr once it has been dropped. Nested tweens are found too.
  TweenState* Find(std::uint64_t id) const;
  // The outermost tween holding `id` (itself unless it is nested in a sequence).
  TweenState* Root(std::uint64_t id) const;
  // Removes a top-level tween that has not begun from the step list, to nest it in a sequence.
  std::unique_ptr<TweenState> TakeForNesting(std::uint64_t id);

  void Step(float dt);
  void Kill(std::uint64_t id, bool complete);
  // Kills (or completes) every top-level tween the predicate accepts; returns how many.
  int KillWhere(const std::function<bool(const TweenState&)>& match, bool complete);
  int ActiveCount() const;
  void ForEachActive(const std::function<void(const TweenState&)>& fn) const;
  // Drops every tween without running callbacks (tests; the engine's reset).
  void Clear();

  void Forget(std::uint64_t id) { byId_.erase(id); }
  // The engine dropped the frame step (Engine::Reset): the tweens go, the next one registers again.
  void OnStepRemoved();

 private:
  TweenManager();
  void EnsureRegistered();
  void EndState(TweenState& state, bool complete);
  void Flush();

  std::vector<std::unique_ptr<TweenState>> active_;
  std::vector<std::unique_ptr<TweenState>> pending_;  // made during a step; join after it
  std::unordered_map<std::uint64_t, TweenState*> byId_;
  std::uint64_t nextId_ = 0;
  int busy_ = 0;  // > 0 while tween code (and so possibly a callback) runs
  bool stepping_ = false;
  // The frame step; Engine::Reset drops it, and with it every tween of the old game.
  FrameHook hook_;
};

}  // namespace zoomix
