// Running routines: started by Component::StartCoroutine, resumed by the frame phases, stopped by
// handle, by their owner's deactivation or destruction. A chain that is executing when it is stopped
// is marked and freed at its next suspension, so no frame is destroyed while it runs.
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <queue>
#include <unordered_map>
#include <vector>

#include "engine/core/ChangeCounters.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace zoomix {
namespace {

// One suspension of a routine in a wait list; stale once the routine suspended again or ended. The
// state it points at is a slot that is never freed: a slot taken by a later routine has another id.
struct Waiting {
  RoutineState* state = nullptr;
  std::uint64_t id = 0;
  std::uint64_t serial = 0;
};

struct Timed {
  double untilTime = 0.0;
  std::uint64_t id = 0;
  std::uint64_t serial = 0;
  RoutineState* state = nullptr;
  bool operator>(const Timed& o) const { return untilTime != o.untilTime ? untilTime > o.untilTime : id > o.id; }
};

struct SchedulerState {
  // The running routines by id. Ids grow, so sorting by id gives the start order, the order
  // routines resume in. Their states live in `slots`, reused through `freeSlots` and never freed,
  // so the wait lists reach a state without a look-up.
  std::unordered_map<std::uint64_t, RoutineState*> routines;
  std::vector<std::unique_ptr<RoutineState>> slots;
  std::vector<RoutineState*> freeSlots;
  std::uint64_t nextId = 0;
  RoutineState* current = nullptr;
  // Where each suspended routine waits, so a phase looks only at routines that may be due: the
  // frame waits (next frame, a condition), the timed waits by the time they end, fixed steps, the
  // end of the frame.
  std::vector<Waiting> frameWaits;
  std::priority_queue<Timed, std::vector<Timed>, std::greater<>> timedWaits;
  std::vector<Waiting> fixedWaits;
  std::vector<Waiting> endOfFrameWaits;
  // Scratch lists of the three phases: what is due (the routine's id, its state and the suspension
  // it was due in).
  std::vector<Waiting> fixedDue, frameDue, endOfFrameDue;
  std::vector<Waiting> merged;  // scratch of ResumeFrameWaits
};

SchedulerState& State() {
  static auto* state = new SchedulerState();  // never destroyed, like the objects that own routines
  return *state;
}

RoutineState* Find(std::uint64_t id) {
  auto& routines = State().routines;
  const auto it = routines.find(id);
  return it == routines.end() ? nullptr : it->second;
}

// The routine of that id, still in the slot the wait-list entry names (nullptr once it ended).
RoutineState* Live(RoutineState* state, std::uint64_t id) { return state && state->id == id ? state : nullptr; }

// All running ids in start order.
std::vector<std::uint64_t> IdsInStartOrder() {
  std::vector<std::uint64_t> ids;
  ids.reserve(State().routines.size());
  for (const auto& [id, state] : State().routines) ids.push_back(id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

RoutineState* TakeSlot() {
  SchedulerState& s = State();
  if (s.freeSlots.empty()) {
    s.slots.push_back(std::make_unique<RoutineState>());
    return s.slots.back().get();
  }
  RoutineState* slot = s.freeSlots.back();
  s.freeSlots.pop_back();
  return slot;
}

// Takes the chain out of the table first, then frees its frames: destructors of the routine's
// locals may start or stop other routines. The slot is cleared (id 0: every wait-list entry for it
// is stale) and offered again only once the frames are gone.
void Remove(RoutineState* state) {
  SchedulerState& s = State();
  s.routines.erase(state->id);
  const ObjectRegistry::Id ownerId = state->owner;
  Routine::handle_type root = state->root;  // not const: the browser library's destroy() is not const
  const std::function<bool()> predicate = std::move(state->predicate);  // its captures go after the frames
  *state = RoutineState{};
  if (auto* owner = static_cast<Component*>(ObjectRegistry::Resolve(ownerId))) RoutineScheduler::Forget(owner);
  if (root) root.destroy();
  s.freeSlots.push_back(state);
}

void Remove(std::uint64_t id) {
  if (RoutineState* state = Find(id)) Remove(state);
}

// The owner still exists, is not being destroyed and is active. All three change only with the
// object tree (destruction marks and activation move the structure counter), so an owner found
// able to run is not looked at again until the counter moves.
bool OwnerCanRun(RoutineState& s) {
  const std::uint64_t structure = ChangeCounters::structure();
  if (s.ownerCheckedAt == structure) return true;
  auto* owner = static_cast<Component*>(ObjectRegistry::Resolve(s.owner));
  const bool canRun = owner && !owner->IsDestroying() && owner->gameObject().activeInHierarchy();
  if (canRun) s.ownerCheckedAt = structure;
  return canRun;
}

void Resume(RoutineState* state) {
  SchedulerState& s = State();
  RoutineState* previous = s.current;
  s.current = state;
  state->running = true;
  state->wait = RoutineWait::None;
  state->predicate = nullptr;
  state->leaf.resume();
  state->running = false;
  s.current = previous;
  if (state->finished || state->cancelled) Remove(state);
}

// The routine still waits in the suspension the entry names.
RoutineState* StillWaiting(const Waiting& w) {
  RoutineState* state = Live(w.state, w.id);
  return state && state->waitSerial == w.serial ? state : nullptr;
}

// Moves the routines of a wait list that are still waiting there into `due`; the list keeps those
// suspended in this frame when `laterFrameOnly` (a frame wait always lasts into a later frame).
void TakeWaiting(std::vector<Waiting>& list, std::vector<Waiting>& due, bool laterFrameOnly) {
  const std::int64_t frame = Time::frameCount();
  std::size_t kept = 0;
  for (const Waiting& w : list) {
    const RoutineState* state = StillWaiting(w);
    if (!state) continue;
    if (laterFrameOnly && state->suspendFrame >= frame) {
      list[kept++] = w;
      continue;
    }
    due.push_back(w);
  }
  list.resize(kept);
}

// Puts `list` in id order. It is made of a few runs already in order (routines suspend again in
// the order they resume; those started or suspended elsewhere add short runs), so the runs are
// merged pairwise through `scratch` instead of sorting the whole list.
void SortByRuns(std::vector<Waiting>& list, std::vector<Waiting>& scratch) {
  const auto byId = [](const Waiting& a, const Waiting& b) { return a.id < b.id; };
  static auto* startsOfRuns = new std::vector<std::size_t>();
  std::vector<std::size_t>& starts = *startsOfRuns;
  for (;;) {
    starts.clear();
    starts.push_back(0);
    for (std::size_t i = 1; i < list.size(); ++i) {
      if (list[i].id < list[i - 1].id) starts.push_back(i);
    }
    if (starts.size() == 1) return;
    if (starts.size() > 16) {  // far from in order: merging would not pay
      std::sort(list.begin(), list.end(), byId);
      return;
    }
    starts.push_back(list.size());
    const std::size_t runs = starts.size() - 1;
    scratch.clear();
    const auto at = [&list](std::size_t i) { return list.begin() + static_cast<std::ptrdiff_t>(i); };
    for (std::size_t r = 0; r < runs; r += 2) {
      if (r + 1 < runs) {
        std::merge(at(starts[r]), at(starts[r + 1]), at(starts[r + 1]), at(starts[r + 2]), std::back_inserter(scratch),
                   byId);
      } else {
        scratch.insert(scratch.end(), at(starts[r]), at(starts[r + 1]));
      }
    }
    list.swap(scratch);
  }
}

// Puts the routines of `due` that are still in the suspension they had back in their wait list
// (a condition that was not met, a routine skipped this time).
void Requeue(const std::vector<Waiting>& due) {
  SchedulerState& s = State();
  for (const Waiting& w : due) {
    const RoutineState* state = StillWaiting(w);
    if (!state) continue;
    switch (state->wait) {
      case RoutineWait::NextFrame:
      case RoutineWait::Until: s.frameWaits.push_back(w); break;
      case RoutineWait::Seconds: s.timedWaits.push(Timed{state->untilTime, w.id, w.serial, w.state}); break;
      case RoutineWait::FixedUpdate: s.fixedWaits.push_back(w); break;
      case RoutineWait::EndOfFrame: s.endOfFrameWaits.push_back(w); break;
      default: break;
    }
  }
}

// Resumes, in start order, the routines of `due` (taken from the wait lists, each still in the
// suspension it was listed for) that are ready, exactly as a pass over every routine would: the
// others cannot become ready during the pass.
template <class Ready>
void ResumeWhere(std::vector<Waiting>& due, Ready ready) {
  // A routine waits in one list entry per suspension, so ids are unique here; the start order is
  // the id order. Lists filled in start order (the common case) need no sort.
  const auto byId = [](const Waiting& a, const Waiting& b) { return a.id < b.id; };
  if (!std::is_sorted(due.begin(), due.end(), byId)) std::sort(due.begin(), due.end(), byId);
  due.erase(std::unique(due.begin(), due.end(), [](const Waiting& a, const Waiting& b) { return a.id == b.id; }),
            due.end());
  for (const Waiting& w : due) {
    RoutineState* state = Live(w.state, w.id);
    if (!state || state->running || state->cancelled) continue;
    if (!ready(*state)) continue;
    state = Live(w.state, w.id);  // a WaitUntil predicate may have stopped it
    if (!state || state->cancelled) continue;
    if (!OwnerCanRun(*state)) {
      Remove(state);
      continue;
    }
    Resume(state);
  }
  Requeue(due);
  due.clear();
}

}  // namespace

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine.valid()) return RoutineHandle{};
  SchedulerState& s = State();
  RoutineState* raw = TakeSlot();
  raw->id = ++s.nextId;
  raw->owner = owner->id();
  raw->root = routine.release();
  raw->root.promise().state = raw;
  raw->leaf = raw->root;
  s.routines.emplace(raw->id, raw);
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
  std::sort(ids.begin(), ids.end());  // stopped in start order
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
  TakeWaiting(st.fixedWaits, st.fixedDue, false);
  ResumeWhere(st.fixedDue, [](const RoutineState& s) { return s.wait == RoutineWait::FixedUpdate; });
}

void RoutineScheduler::ResumeFrameWaits() {
  SchedulerState& st = State();
  const std::int64_t frame = Time::frameCount();
  const double now = Time::timeAsDouble();
  std::vector<Waiting>& due = st.frameDue;
  due.clear();
  TakeWaiting(st.frameWaits, due, true);
  const auto byId = [](const Waiting& a, const Waiting& b) { return a.id < b.id; };
  const std::size_t fromFrameWaits = due.size();
  std::vector<Timed> later;  // due by time but suspended in this frame
  while (!st.timedWaits.empty() && now + 1e-6 >= st.timedWaits.top().untilTime) {
    const Timed t = st.timedWaits.top();
    st.timedWaits.pop();
    const Waiting w{t.state, t.id, t.serial};
    const RoutineState* state = StillWaiting(w);
    if (!state) continue;
    if (state->suspendFrame >= frame) {
      later.push_back(t);
      continue;
    }
    due.push_back(w);
  }
  for (const Timed& t : later) st.timedWaits.push(t);
  if (due.empty()) return;
  // Into start order: the timed ones (in the order their times came) are sorted apart, then the
  // runs in order are merged.
  std::sort(due.begin() + static_cast<std::ptrdiff_t>(fromFrameWaits), due.end(), byId);
  SortByRuns(due, st.merged);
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
  TakeWaiting(st.endOfFrameWaits, st.endOfFrameDue, false);
  ResumeWhere(st.endOfFrameDue, [](const RoutineState& s) { return s.wait == RoutineWait::EndOfFrame; });
}

void RoutineScheduler::Clear() {
  // In start order; a routine started by a destructor meanwhile has a larger id and goes in a
  // later round.
  bool stuck = false;
  while (!State().routines.empty() && !stuck) {
    for (const std::uint64_t id : IdsInStartOrder()) {
      RoutineState* state = Find(id);
      if (!state) continue;
      if (state->running) {
        // Only reachable when a routine resets the engine; leave it to end at its suspension.
        state->cancelled = true;
        Log::Error("Engine reset from inside a routine");
        stuck = true;
        break;
      }
      Remove(state);
    }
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
  const Waiting w{state, state->id, ++state->waitSerial};
  switch (wait) {
    case RoutineWait::NextFrame:
    case RoutineWait::Until: s.frameWaits.push_back(w); break;
    case RoutineWait::Seconds: s.timedWaits.push(Timed{state->untilTime, w.id, w.serial, w.state}); break;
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
      if (StillWaiting(Waiting{t.state, t.id, t.serial})) live.push_back(t);
    }
    for (const Timed& t : live) s.timedWaits.push(t);
  }
}

}  // namespace zoomix
