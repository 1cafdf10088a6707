// Running routines: started by Component::StartCoroutine, resumed by the frame phases, stopped by
// handle, by their owner's deactivation or destruction. A chain that is executing when it is stopped
// is marked and freed at its next suspension, so no frame is destroyed while it runs.
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <functional>
#include <map>
#include <queue>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace zoomix {
namespace {

// One suspension of a routine in a wait list; stale once the routine suspended again or ended.
struct Waiting {
  std::uint64_t id = 0;
  std::uint64_t serial = 0;
};

struct Timed {
  double untilTime = 0.0;
  std::uint64_t id = 0;
  std::uint64_t serial = 0;
  bool operator>(const Timed& o) const { return untilTime != o.untilTime ? untilTime > o.untilTime : id > o.id; }
};

struct SchedulerState {
  // Ids grow, so the map's order is the start order, and the order routines resume in.
  std::map<std::uint64_t, std::unique_ptr<RoutineState>> routines;
  std::uint64_t nextId = 0;
  RoutineState* current = nullptr;
  // Where each suspended routine waits, so a phase looks only at routines that may be due: the
  // frame waits (next frame, a condition), the timed waits by the time they end, fixed steps, the
  // end of the frame.
  std::vector<Waiting> frameWaits;
  std::priority_queue<Timed, std::vector<Timed>, std::greater<>> timedWaits;
  std::vector<Waiting> fixedWaits;
  std::vector<Waiting> endOfFrameWaits;
  // Scratch lists of the three phases: what is due, and the suspension each was due in.
  struct Due {
    std::vector<std::uint64_t> ids;
    std::vector<std::uint64_t> serials;
  } fixedDue, frameDue, endOfFrameDue;
};

SchedulerState& State() {
  static auto* state = new SchedulerState();  // never destroyed, like the objects that own routines
  return *state;
}

RoutineState* Find(std::uint64_t id) {
  auto& routines = State().routines;
  const auto it = routines.find(id);
  return it == routines.end() ? nullptr : it->second.get();
}

// Takes the chain out of the table first, then frees its frames: destructors of the routine's
// locals may start or stop other routines.
void Remove(std::uint64_t id) {
  auto& routines = State().routines;
  const auto it = routines.find(id);
  if (it == routines.end()) return;
  std::unique_ptr<RoutineState> state = std::move(it->second);
  routines.erase(it);
  if (auto* owner = static_cast<Component*>(ObjectRegistry::Resolve(state->owner))) RoutineScheduler::Forget(owner);
  if (state->root) state->root.destroy();
}

bool OwnerCanRun(const RoutineState& s) {
  auto* owner = static_cast<Component*>(ObjectRegistry::Resolve(s.owner));
  return owner && !owner->IsDestroying() && owner->gameObject().activeInHierarchy();
}

void Resume(RoutineState* state) {
  SchedulerState& s = State();
  const std::uint64_t id = state->id;
  RoutineState* previous = s.current;
  s.current = state;
  state->running = true;
  state->wait = RoutineWait::None;
  state->predicate = nullptr;
  state->leaf.resume();
  state->running = false;
  s.current = previous;
  if (state->finished || state->cancelled) Remove(id);
}

// The routine still waits in the suspension the entry names.
RoutineState* StillWaiting(const Waiting& w) {
  RoutineState* state = Find(w.id);
  return state && state->waitSerial == w.serial ? state : nullptr;
}

// Moves the routines of a wait list that are still waiting there into `due`; the list keeps those
// suspended in this frame when `laterFrameOnly` (a frame wait always lasts into a later frame).
void TakeWaiting(std::vector<Waiting>& list, std::vector<std::uint64_t>& due, bool laterFrameOnly) {
  const std::int64_t frame = Time::frameCount();
  std::size_t kept = 0;
  for (const Waiting& w : list) {
    const RoutineState* state = StillWaiting(w);
    if (!state) continue;
    if (laterFrameOnly && state->suspendFrame >= frame) {
      list[kept++] = w;
      continue;
    }
    due.push_back(w.id);
  }
  list.resize(kept);
}

// Puts the routines of `due` that are still in the suspension they had back in their wait list
// (a condition that was not met, a routine skipped this time).
void Requeue(const std::vector<std::uint64_t>& due, const std::vector<std::uint64_t>& serials) {
  SchedulerState& s = State();
  for (std::size_t i = 0; i < due.size(); ++i) {
    RoutineState* state = Find(due[i]);
    if (!state || state->waitSerial != serials[i]) continue;
    const Waiting w{state->id, state->waitSerial};
    switch (state->wait) {
      case RoutineWait::NextFrame:
      case RoutineWait::Until: s.frameWaits.push_back(w); break;
      case RoutineWait::Seconds: s.timedWaits.push(Timed{state->untilTime, w.id, w.serial}); break;
      case RoutineWait::FixedUpdate: s.fixedWaits.push_back(w); break;
      case RoutineWait::EndOfFrame: s.endOfFrameWaits.push_back(w); break;
      default: break;
    }
  }
}

// Resumes, in start order, the routines of `ids` (taken from the wait lists) that are ready, exactly
// as a pass over every routine would: the others cannot become ready during the pass.
template <class Ready>
void ResumeWhere(SchedulerState::Due& due, Ready ready) {
  std::vector<std::uint64_t>& ids = due.ids;
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  due.serials.resize(ids.size());
  for (std::size_t i = 0; i < ids.size(); ++i) due.serials[i] = Find(ids[i])->waitSerial;
  for (const std::uint64_t id : ids) {
    RoutineState* state = Find(id);
    if (!state || state->running || state->cancelled) continue;
    if (!ready(*state)) continue;
    state = Find(id);  // a WaitUntil predicate may have stopped it
    if (!state || state->cancelled) continue;
    if (!OwnerCanRun(*state)) {
      Remove(id);
      continue;
    }
    Resume(state);
  }
  Requeue(ids, due.serials);
  ids.clear();
}

}  // namespace

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine.valid()) return RoutineHandle{};
  SchedulerState& s = State();
  auto state = std::make_unique<RoutineState>();
  state->id = ++s.nextId;
  state->owner = owner->id();
  state->root = routine.release();
  state->root.promise().state = state.get();
  state->leaf = state->root;
  RoutineState* raw = state.get();
  s.routines.emplace(raw->id, std::move(state));
  ++owner->routineCount_;
  const RoutineHandle handle(raw->id);
  Resume(raw);
  return handle;
}

void RoutineScheduler::Stop(std::uint64_t id, const Component* owner) {
  RoutineState* state = Find(id);
  if (!state) return;
  if (owner && !(state->owner.index == owner->id().index && state->owner.generation == owner->id().generation)) {
    Log::Warning("StopCoroutine: the routine belongs to another component; left running");
    return;
  }
  if (state->running) {
    state->cancelled = true;  // freed when it next suspends
    return;
  }
  Remove(id);
}

void RoutineScheduler::Forget(Component* owner) {
  if (owner->routineCount_ > 0) --owner->routineCount_;
}

void RoutineScheduler::StopAllOf(const Component* owner) {
  if (owner->routineCount_ == 0) return;
  const ObjectRegistry::Id ownerId = owner->id();
  std::vector<std::uint64_t> ids;
  for (const auto& [id, state] : State().routines) {
    if (state->owner.index == ownerId.index && state->owner.generation == ownerId.generation) ids.push_back(id);
  }
  for (const std::uint64_t id : ids) Stop(id);
}

bool RoutineScheduler::IsRunning(std::uint64_t id) {
  const RoutineState* state = Find(id);
  return state && !state->cancelled && !state->finished;
}

std::size_t RoutineScheduler::Count() { return State().routines.size(); }

void RoutineScheduler::ResumeFixedWaits() {
  SchedulerState& st = State();
  if (st.fixedWaits.empty()) return;
  TakeWaiting(st.fixedWaits, st.fixedDue.ids, false);
  ResumeWhere(st.fixedDue, [](const RoutineState& s) { return s.wait == RoutineWait::FixedUpdate; });
}

void RoutineScheduler::ResumeFrameWaits() {
  SchedulerState& st = State();
  const std::int64_t frame = Time::frameCount();
  const double now = Time::timeAsDouble();
  std::vector<std::uint64_t>& due = st.frameDue.ids;
  due.clear();
  TakeWaiting(st.frameWaits, due, true);
  std::vector<Timed> later;  // due by time but suspended in this frame
  while (!st.timedWaits.empty() && now + 1e-6 >= st.timedWaits.top().untilTime) {
    const Timed t = st.timedWaits.top();
    st.timedWaits.pop();
    const RoutineState* state = StillWaiting(Waiting{t.id, t.serial});
    if (!state) continue;
    if (state->suspendFrame >= frame) {
      later.push_back(t);
      continue;
    }
    due.push_back(t.id);
  }
  for (const Timed& t : later) st.timedWaits.push(t);
  if (due.empty()) return;
  ResumeWhere(st.frameDue, [frame, now](const RoutineState& s) {
    if (s.suspendFrame >= frame) return false;  // a wait always lasts into a later frame
    switch (s.wait) {
      case RoutineWait::NextFrame: return true;
      case RoutineWait::Seconds: return now + 1e-6 >= s.untilTime;  // tolerance for summed float deltas
      case RoutineWait::Until: {
        const std::function<bool()> predicate = s.predicate;  // a copy: it may stop its own routine
        return !predicate || predicate();
      }
      default: return false;
    }
  });
}

void RoutineScheduler::ResumeEndOfFrameWaits() {
  SchedulerState& st = State();
  if (st.endOfFrameWaits.empty()) return;
  TakeWaiting(st.endOfFrameWaits, st.endOfFrameDue.ids, false);
  ResumeWhere(st.endOfFrameDue, [](const RoutineState& s) { return s.wait == RoutineWait::EndOfFrame; });
}

void RoutineScheduler::Clear() {
  while (!State().routines.empty()) {
    auto it = State().routines.begin();
    if (it->second->running) {
      // Only reachable when a routine resets the engine; leave it to end at its suspension.
      it->second->cancelled = true;
      Log::Error("Engine reset from inside a routine");
      break;
    }
    Remove(it->first);
  }
  if (State().routines.empty()) {
    State().frameWaits.clear();
    State().timedWaits = {};
    State().fixedWaits.clear();
    State().endOfFrameWaits.clear();
  }
}

RoutineState* RoutineScheduler::Current() { return State().current; }

void RoutineScheduler::Suspend(std::coroutine_handle<> h, RoutineWait wait, double seconds) {
  SchedulerState& s = State();
  RoutineState* state = s.current;
  if (!state) {
    Log::Error("A routine awaited outside the routine scheduler; it will never resume");
    return;
  }
  state->leaf = h;
  state->wait = wait;
  state->suspendFrame = Time::frameCount();
  state->untilTime = Time::timeAsDouble();
  if (wait == RoutineWait::Seconds) state->untilTime += static_cast<float>(seconds);
  state->predicate = nullptr;
  const Waiting w{state->id, ++state->waitSerial};
  switch (wait) {
    case RoutineWait::NextFrame:
    case RoutineWait::Until: s.frameWaits.push_back(w); break;
    case RoutineWait::Seconds: s.timedWaits.push(Timed{state->untilTime, w.id, w.serial}); break;
    case RoutineWait::FixedUpdate: s.fixedWaits.push_back(w); break;
    case RoutineWait::EndOfFrame: s.endOfFrameWaits.push_back(w); break;
    default: break;
  }
  if (s.timedWaits.size() > 2 * s.routines.size() + 64) {
    // Stopped routines leave their timed entries behind until the time comes: drop them now.
    std::vector<Timed> live;
    while (!s.timedWaits.empty()) {
      const Timed t = s.timedWaits.top();
      s.timedWaits.pop();
      if (StillWaiting(Waiting{t.id, t.serial})) live.push_back(t);
    }
    for (const Timed& t : live) s.timedWaits.push(t);
  }
}

}  // namespace zoomix
