#include "engine/anim/AnimationStepper.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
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
};

struct StepperState {
  std::vector<Entry> entries;
  std::vector<Entry> stepping;  // the copy a step walks, kept for its memory
  FrameHook hook{FramePhase::AfterLateUpdate, 0, [] { AnimationStepper::Step(Time::deltaTime()); }};
};

StepperState& State() {
  // Never destroyed: the engine's callback list may release the token during static destruction.
  static StepperState* state = new StepperState();
  return *state;
}

void EnsureRegistered() { State().hook.Ensure(); }

void AddEntry(const void* key, Component* c, void (*step)(Component*, float), int order) {
  EnsureRegistered();
  auto& entries = State().entries;
  for (const Entry& e : entries) {
    if (e.key == key) return;
  }
  Entry e;
  e.key = key;
  e.handle = Handle<Component>(c);
  e.step = step;
  e.order = order;
  // Kept sorted by order, stable within an order (enable order).
  auto at = std::upper_bound(entries.begin(), entries.end(), order, [](int o, const Entry& x) { return o < x.order; });
  entries.insert(at, e);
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
}

void AnimationStepper::Step(float dt) {
  // A copy: hooks may enable, disable or destroy components while we step. A step inside a step
  // (a hook driving the clock) gets its own copy.
  StepperState& s = State();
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

}  // namespace zoomix
