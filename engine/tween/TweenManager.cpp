#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenState.h"

namespace zoomix {
namespace {

// Keeps a count raised while tween code runs.
class BusyScope {
 public:
  explicit BusyScope(int& busy) : busy_(busy) { ++busy_; }
  ~BusyScope() { --busy_; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  int& busy_;
};

}  // namespace

TweenManager::TweenManager()
    : hook_(FramePhase::AfterUpdate, 0, [] { TweenManager::Get().Step(Time::deltaTime()); },
            [] { TweenManager::Get().OnStepRemoved(); }) {}

TweenManager& TweenManager::Get() {
  // Never destroyed: the engine's callback list may release the token during static destruction.
  static TweenManager* manager = new TweenManager();
  return *manager;
}

void TweenManager::EnsureRegistered() { hook_.Ensure(); }

std::uint64_t TweenManager::Add(std::unique_ptr<TweenState> state) {
  EnsureRegistered();
  if (state->id == 0) state->id = NewId();
  const std::uint64_t id = state->id;
  byId_[id] = state.get();
  (stepping_ ? pending_ : active_).push_back(std::move(state));
  return id;
}

TweenState* TweenManager::Find(std::uint64_t id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

TweenState* TweenManager::Root(std::uint64_t id) const {
  TweenState* s = Find(id);
  while (s && s->parent) s = s->parent;
  return s;
}

std::unique_ptr<TweenState> TweenManager::TakeForNesting(std::uint64_t id) {
  for (auto* list : {&active_, &pending_}) {
    for (auto& slot : *list) {
      if (slot && slot->id == id) {
        if (slot->begun || slot->ended) return nullptr;
        return std::move(slot);  // the empty slot is dropped at the next flush
      }
    }
  }
  return nullptr;
}

void TweenManager::EndState(TweenState& state, bool complete) {
  if (state.ended) return;
  // A completion that can no longer reach its object is reported as a kill.
  if (complete && state.LinksAlive()) {
    state.Finish();
  } else {
    state.Kill(true);
  }
}

void TweenManager::Step(float dt) {
  {
    BusyScope busy(busy_);
    stepping_ = true;
    for (std::size_t i = 0; i < active_.size(); ++i) {
      TweenState* s = active_[i].get();
      if (!s || s->ended) continue;
      if (!s->LinksAlive()) {
        s->Kill(true);
        continue;
      }
      s->AdvanceTo(s->elapsed + dt);
    }
    stepping_ = false;
  }
  Flush();
}

void TweenManager::Kill(std::uint64_t id, bool complete) {
  TweenState* root = Root(id);
  if (!root) return;
  {
    BusyScope busy(busy_);
    EndState(*root, complete);
  }
  Flush();
}

int TweenManager::KillWhere(const std::function<bool(const TweenState&)>& match, bool complete) {
  std::vector<std::uint64_t> ids;
  for (auto* list : {&active_, &pending_}) {
    for (const auto& s : *list) {
      if (s && !s->ended && match(*s)) ids.push_back(s->id);
    }
  }
  int count = 0;
  {
    BusyScope busy(busy_);
    for (std::uint64_t id : ids) {
      // Looked up again: a callback of an earlier one may have ended it.
      TweenState* s = Find(id);
      if (!s || s->ended) continue;
      EndState(*s, complete);
      ++count;
    }
  }
  Flush();
  return count;
}

int TweenManager::ActiveCount() const {
  int count = 0;
  for (auto* list : {&active_, &pending_}) {
    for (const auto& s : *list) count += (s && !s->ended) ? 1 : 0;
  }
  return count;
}

void TweenManager::ForEachActive(const std::function<void(const TweenState&)>& fn) const {
  for (auto* list : {&active_, &pending_}) {
    for (const auto& s : *list) {
      if (s && !s->ended) fn(*s);
    }
  }
}

void TweenManager::Clear() {
  if (busy_ > 0) {
    // Called from a callback: end everything now, drop it when the running code is done.
    for (auto* list : {&active_, &pending_}) {
      for (auto& s : *list) {
        if (s) s->Kill(false);
      }
    }
    return;
  }
  auto active = std::move(active_);
  auto pending = std::move(pending_);
  active_.clear();
  pending_.clear();
  active.clear();
  pending.clear();
}

void TweenManager::OnStepRemoved() { Clear(); }

void TweenManager::Flush() {
  if (busy_ > 0) return;
  // Dropping a tween frees its callbacks; the removed states are freed after the lists are
  // consistent again, in case a destructor of a captured value makes a tween.
  std::vector<std::unique_ptr<TweenState>> dropped;
  auto drop = [&](std::unique_ptr<TweenState>& s) {
    if (s && !s->ended) return false;
    if (s) dropped.push_back(std::move(s));
    return true;
  };
  std::erase_if(active_, drop);
  if (!stepping_) {
    for (auto& s : pending_) active_.push_back(std::move(s));
    pending_.clear();
  }
  dropped.clear();
}

}  // namespace zoomix
