// Running routines: started by Component::StartCoroutine, resumed by the frame phases, stopped by
// handle, by their owner's deactivation or destruction. A chain that is executing when it is stopped
// is marked and freed at its next suspension, so no frame is destroyed while it runs.
#include "engine/core/RoutineScheduler.h"

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace zoomix {
namespace {

struct SchedulerState {
  // Ids grow, so the map's order is the start order, and the order routines resume in.
  std::map<std::uint64_t, std::unique_ptr<RoutineState>> routines;
  std::uint64_t nextId = 0;
  RoutineState* current = nullptr;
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

template <class Ready>
void ResumeWhere(Ready ready) {
  std::vector<std::uint64_t> ids;
  ids.reserve(State().routines.size());
  for (const auto& [id, state] : State().routines) ids.push_back(id);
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
  ResumeWhere([](const RoutineState& s) { return s.wait == RoutineWait::FixedUpdate; });
}

void RoutineScheduler::ResumeFrameWaits() {
  const std::int64_t frame = Time::frameCount();
  const double now = Time::timeAsDouble();
  ResumeWhere([frame, now](const RoutineState& s) {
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
  ResumeWhere([](const RoutineState& s) { return s.wait == RoutineWait::EndOfFrame; });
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
}

RoutineState* RoutineScheduler::Current() { return State().current; }

void RoutineScheduler::Suspend(std::coroutine_handle<> h, RoutineWait wait) {
  RoutineState* state = State().current;
  if (!state) {
    Log::Error("A routine awaited outside the routine scheduler; it will never resume");
    return;
  }
  state->leaf = h;
  state->wait = wait;
  state->suspendFrame = Time::frameCount();
  state->untilTime = Time::timeAsDouble();
  state->predicate = nullptr;
}

}  // namespace zoomix
