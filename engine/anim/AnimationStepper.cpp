#include "engine/anim/AnimationStepper.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameHook.h"
#include "engine/core/Time.h"

namespace zoomix {
namespace {

struct Entry {
  const void* key = nullptr;
  Handle<Component> handle;
  void (*step)(Component*, float) = nullptr;
  int order = 0;  // animators (0) before particle systems (1)
  std::uint64_t sequence = 0;  // when it was added: its place within its order
};

struct StepperState {
  std::vector<Entry> entries;
  std::vector<Entry> stepping;  // the copy a step walks, kept for its memory
  std::vector<Entry> sleeping;  // animators out of the steps until they wake
  std::uint64_t nextSequence = 0;
  double clock = 0.0;
  std::uint64_t controllersSeen = 0;  // AnimatorController::anyRevision() at the last step
  FrameHook hook{FramePhase::AfterLateUpdate, 0, [] { AnimationStepper::Step(Time::deltaTime()); }};
};

StepperState& State() {
  // Never destroyed: the engine's callback list may release the token during static destruction.
  static StepperState* state = new StepperState();
  return *state;
}

void EnsureRegistered() { State().hook.Ensure(); }

bool Before(const Entry& a, const Entry& b) {
  return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
}

void Insert(Entry e) {
  auto& entries = State().entries;
  // Kept sorted by order, then by the time each was added (enable order).
  entries.insert(std::upper_bound(entries.begin(), entries.end(), e, Before), e);
}

void AddEntry(const void* key, Component* c, void (*step)(Component*, float), int order) {
  EnsureRegistered();
  StepperState& s = State();
  for (const Entry& e : s.entries) {
    if (e.key == key) return;
  }
  for (const Entry& e : s.sleeping) {
    if (e.key == key) return;
  }
  Entry e;
  e.key = key;
  e.handle = Handle<Component>(c);
  e.step = step;
  e.order = order;
  e.sequence = s.nextSequence++;
  Insert(e);
}

void WakeEveryone() {
  StepperState& s = State();
  const std::vector<Entry> sleeping = s.sleeping;
  for (const Entry& e : sleeping) {
    if (auto* a = static_cast<Animator*>(e.handle.Get())) a->Wake();
  }
  s.sleeping.clear();  // what is left was destroyed without leaving
}

}  // namespace

void AnimationStepper::Add(Animator* animator) {
  AddEntry(animator, animator, [](Component* c, float dt) { static_cast<Animator*>(c)->Step(dt); }, 0);
}

void AnimationStepper::Add(ParticleSystem* particles) {
  AddEntry(particles, particles, [](Component* c, float dt) { static_cast<ParticleSystem*>(c)->Step(dt); }, 1);
}

void AnimationStepper::Remove(const void* component) {
  std::erase_if(State().entries, [component](const Entry& e) { return e.key == component; });
  std::erase_if(State().sleeping, [component](const Entry& e) { return e.key == component; });
}

void AnimationStepper::Sleep(Animator* animator) {
  StepperState& s = State();
  auto it = std::find_if(s.entries.begin(), s.entries.end(), [animator](const Entry& e) { return e.key == animator; });
  if (it == s.entries.end()) return;
  s.sleeping.push_back(*it);
  s.entries.erase(it);
}

void AnimationStepper::Wake(Animator* animator) {
  StepperState& s = State();
  auto it = std::find_if(s.sleeping.begin(), s.sleeping.end(), [animator](const Entry& e) { return e.key == animator; });
  if (it == s.sleeping.end()) return;
  const Entry e = *it;
  s.sleeping.erase(it);
  Insert(e);
}

double AnimationStepper::clock() { return State().clock; }

void AnimationStepper::Step(float dt) {
  // A copy: hooks may enable, disable or destroy components while we step. A step inside a step
  // (a hook driving the clock) gets its own copy.
  StepperState& s = State();
  s.clock += dt;
  if (s.controllersSeen != AnimatorController::anyRevision()) {
    // A controller got new states or transitions: its sleepers must look at them again.
    s.controllersSeen = AnimatorController::anyRevision();
    WakeEveryone();
  }
  std::vector<Entry> entries = std::move(s.stepping);
  entries.assign(s.entries.begin(), s.entries.end());
  for (const Entry& e : entries) {
    Component* c = e.handle.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    e.step(c, dt);
  }
  entries.clear();
  s.stepping = std::move(entries);
}

int AnimationStepper::count() { return static_cast<int>(State().entries.size()); }

int AnimationStepper::sleepingCount() { return static_cast<int>(State().sleeping.size()); }

}  // namespace zoomix
