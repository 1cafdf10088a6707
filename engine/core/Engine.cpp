// Engine: the frame loop, frame callbacks and app notifications.
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FileWriteQueue.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace zoomix {
namespace {

struct FrameCallback {
  Engine::CallbackId id = 0;
  FramePhase phase = FramePhase::BeforeUpdate;
  int order = 0;
  std::function<void()> fn;
  bool alive = true;
};

struct EngineState {
  std::vector<std::shared_ptr<FrameCallback>> callbacks;  // sorted by phase, order, then id
  std::vector<FrameCallback*> running;                    // the snapshot of one phase, kept for its memory
  Engine::CallbackId nextId = 0;
  bool inFrame = false;
  bool quitRequested = false;
  bool clampNextFrame = false;
  int targetFrameRate = 60;
  double fixedAccumulator = 0.0;
};

EngineState& State() {
  static auto* state = new EngineState();
  return *state;
}

void RunCallbacks(FramePhase phase) {
  // A snapshot: callbacks added now first run next frame; removed ones are skipped at once. Plain
  // pointers are safe: callbacks are only erased outside a frame (RemoveFrameCallback, the end of
  // Engine::Frame), and a callback is run from one phase at a time.
  EngineState& s = State();
  std::vector<FrameCallback*> list = std::move(s.running);
  list.clear();
  for (const auto& cb : s.callbacks) {
    if (cb->phase == phase && cb->alive) list.push_back(cb.get());
  }
  for (FrameCallback* cb : list) {
    if (cb->alive) cb->fn();
  }
  list.clear();
  s.running = std::move(list);
}

template <class Hook>
void Broadcast(Hook hook) {
  for (const ObjectRegistry::Id id : Lifecycle::AwokenComponents()) {
    auto* c = static_cast<Component*>(ObjectRegistry::Resolve(id));
    if (c && !c->IsDestroying()) Lifecycle::Guarded(c, "an app notification", [&hook, c] { hook(*c); });
  }
}

}  // namespace

void Engine::Frame(float dt) {
  EngineState& s = State();
  if (s.inFrame) {
    Log::Error("Engine::Frame called from inside a frame; ignored");
    return;
  }
  if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
  dt = std::min(dt, Time::maximumDeltaTime());
  if (s.clampNextFrame) {
    // Back from the background: one nominal frame, not the time away.
    dt = std::min(dt, 1.0f / static_cast<float>(s.targetFrameRate));
    s.clampNextFrame = false;
  }
  s.inFrame = true;
  Time::Advance(dt);

  Lifecycle::RunPendingStarts();
  const double fixedStep = Time::fixedDeltaTime();
  s.fixedAccumulator += dt;
  while (s.fixedAccumulator + 1e-7 >= fixedStep) {
    s.fixedAccumulator = std::max(0.0, s.fixedAccumulator - fixedStep);
    Time::SetInFixedStep(true);
    Lifecycle::CallFixedUpdate();
    RoutineScheduler::ResumeFixedWaits();
    Time::SetInFixedStep(false);
  }
  RunCallbacks(FramePhase::BeforeUpdate);
  Lifecycle::RunPendingStarts();
  Lifecycle::CallUpdate();
  RoutineScheduler::ResumeFrameWaits();
  RunCallbacks(FramePhase::AfterUpdate);
  Lifecycle::CallLateUpdate();
  RunCallbacks(FramePhase::AfterLateUpdate);
  RunCallbacks(FramePhase::Render);
  RoutineScheduler::ResumeEndOfFrameWaits();
  Lifecycle::ProcessDestroys();
  s.inFrame = false;
  // Outside the frame flag so a load asked for by a builder is queued, not run inside this one.
  SceneManager::ProcessPending();
  Lifecycle::ProcessDestroys();
  std::erase_if(s.callbacks, [](const std::shared_ptr<FrameCallback>& cb) { return !cb->alive; });
}

void Engine::Run(float seconds, float step) {
  if (!(step > 0.0f)) step = 1.0f / 60.0f;
  const auto frames = static_cast<long long>(std::ceil(static_cast<double>(seconds) / step - 1e-6));
  for (long long i = 0; i < frames && !State().quitRequested; ++i) Frame(step);
}

Engine::CallbackId Engine::AddFrameCallback(FramePhase phase, std::function<void()> fn, int order) {
  EngineState& s = State();
  auto cb = std::make_shared<FrameCallback>();
  cb->id = ++s.nextId;
  cb->phase = phase;
  cb->order = order;
  cb->fn = std::move(fn);
  const auto pos = std::upper_bound(s.callbacks.begin(), s.callbacks.end(), cb, [](const auto& a, const auto& b) {
    if (a->phase != b->phase) return a->phase < b->phase;
    if (a->order != b->order) return a->order < b->order;
    return a->id < b->id;
  });
  s.callbacks.insert(pos, cb);
  return cb->id;
}

void Engine::RemoveFrameCallback(CallbackId id) {
  for (const auto& cb : State().callbacks) {
    if (cb->id == id) cb->alive = false;
  }
  if (!State().inFrame) {
    std::erase_if(State().callbacks, [](const std::shared_ptr<FrameCallback>& cb) { return !cb->alive; });
  }
}

void Engine::SendApplicationPause(bool paused) {
  Broadcast([paused](Component& c) { c.OnApplicationPause(paused); });
  if (paused) {
    // A phone may end a paused game without telling it: every save is on disk before the pause
    // returns.
    Prefs::SaveIfChanged();
    FileWriteQueue::FlushAndReport();
  } else {
    State().clampNextFrame = true;
  }
}

void Engine::SendApplicationFocus(bool focused) {
  Broadcast([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Engine::SendApplicationQuit() {
  Broadcast([](Component& c) { c.OnApplicationQuit(); });
  SceneManager::UnloadAll();
  Prefs::SaveIfChanged();
  FileWriteQueue::FlushAndReport();
  State().quitRequested = true;
}

bool Engine::quitRequested() { return State().quitRequested; }

void Engine::RequestQuit() { State().quitRequested = true; }

int Engine::targetFrameRate() { return State().targetFrameRate; }

void Engine::SetTargetFrameRate(int fps) { State().targetFrameRate = fps > 0 ? fps : 60; }

bool Engine::isRunningFrame() { return State().inFrame; }

void Engine::Reset() {
  if (State().inFrame) {
    Log::Error("Engine::Reset called from inside a frame; ignored");
    return;
  }
  SceneManager::Reset();
  FileWriteQueue::FlushAndReport();  // the old game's saves land, and their results are told, now
  RoutineScheduler::Clear();
  Lifecycle::Reset();
  Time::ResetAll();
  // Callback ids keep counting across resets: a stale id held from before a reset must never
  // name (and remove) a callback added after it.
  const CallbackId nextId = State().nextId;
  State() = EngineState{};
  State().nextId = nextId;
}

}  // namespace zoomix
