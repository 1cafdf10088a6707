/*
 * Runs an animator's state machine from Step, which adds the frame's time to the current state,
 * shows the frames this reaches, fires their events, runs the per-step hooks and then tries the
 * transitions. Two counters save work: parametersVersion_ moves when a bool or trigger changes,
 * and behaviourCount_ when a behaviour is added, so the state cache can tell by comparing numbers
 * whether its findings still hold. When the cache shows that nothing can happen, Step returns
 * early and may put the animator to sleep in AnimationStepper. Code that changes an input calls
 * Wake, which also adds the time slept to stateTime_.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/AnimationStepper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"

namespace zoomix {
namespace {

class FunctionBehaviour : public StateBehaviour {
 public:
  FunctionBehaviour(std::function<void(Animator&)> enter, std::function<void(Animator&)> exit)
      : enter_(std::move(enter)), exit_(std::move(exit)) {}
  void OnStateEnter(Animator& a) override {
    if (enter_) enter_(a);
  }
  void OnStateExit(Animator& a) override {
    if (exit_) exit_(a);
  }
  // Enter and exit functions have no per-step work, so a state that has only these can still count
  // as quiet and let its animator sleep.
  bool updatesEachStep() const override { return false; }

 private:
  std::function<void(Animator&)> enter_;
  std::function<void(Animator&)> exit_;
};

// Frames played after `seconds` at `fps`; a hair of slack so 0.25 s at 4 fps is frame 1, not 0.
long long FramesAt(float seconds, float fps) {
  return static_cast<long long>(std::floor(static_cast<double>(seconds) * fps + 1e-4));
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

Animator::~Animator() { AnimationStepper::Remove(this); }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  // Waking comes first so that the stepper lists this animator again and the new controller's
  // default state gets entered at a coming step.
  Wake();
  controller_ = std::move(controller);
  cache_ = StateCache{};  // a new controller may sit where a freed one was
  bools_.clear();
  triggers_.clear();
  ++parametersVersion_;
  current_ = controller_ ? controller_->defaultStateIndex() : -1;
  entered_ = false;
  stateTime_ = 0.0f;
  shownFrame_ = -1;
  if (!controller_) return;
  for (const auto& p : controller_->parameters()) {
    if (p.type == ParameterType::Bool) bools_[p.name] = p.defaultValue;
  }
}

bool Animator::KnownParameter(const std::string& name, ParameterType type) const {
  const AnimatorParameterDef* p = controller_ ? controller_->FindParameter(name) : nullptr;
  if (p && p->type == type) return true;
  // The insert succeeds only the first time a name fails, so a call repeated every frame logs one
  // warning, not one per frame.
  if (warned_.insert(name).second) {
    Log::Warning("Animator on \"" + gameObject().name() + "\": no " + (type == ParameterType::Bool ? "bool" : "trigger") +
                 " parameter \"" + name + "\"");
  }
  return false;
}

void Animator::SetTrigger(const std::string& name) {
  Wake();
  // Setting a trigger that is already set inserts nothing and leaves the version alone, so the
  // conditions are not tested again for it.
  if (KnownParameter(name, ParameterType::Trigger) && triggers_.insert(name).second) ++parametersVersion_;
}

void Animator::ResetTrigger(const std::string& name) {
  Wake();
  if (triggers_.erase(name) > 0) ++parametersVersion_;
}

bool Animator::IsTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }

void Animator::SetBool(const std::string& name, bool value) {
  if (!KnownParameter(name, ParameterType::Bool)) return;
  Wake();
  bool& stored = bools_[name];
  // Writing the value already stored keeps the version, and with it the cached condition results.
  if (stored == value) return;
  stored = value;
  ++parametersVersion_;
}

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

const AnimatorStateDef* Animator::CurrentState() const {
  if (!controller_ || current_ < 0) return nullptr;
  return &controller_->states()[static_cast<std::size_t>(current_)];
}

std::string Animator::currentStateName() const {
  const AnimatorStateDef* s = CurrentState();
  return s ? s->name : std::string();
}

float Animator::normalizedTime() const {
  const AnimatorStateDef* s = CurrentState();
  if (!s) return 0.0f;
  const float d = s->Duration();
  // A state of no length has played through at once.
  return d > 0.0f ? stateTime() / d : 1.0f;
}

float Animator::stateTime() const {
  if (!sleeping_) return stateTime_;
  // Step does not run during sleep, so stateTime_ stands still and the stepper's clock supplies
  // the rest: asleep at clock 10 with 2 s played, it reads 5 s at clock 13.
  return stateTime_ + static_cast<float>(AnimationStepper::clock() - sleptAt_);
}

void Animator::Wake() {
  if (!sleeping_) return;
  // Must run while sleeping_ is still true, because stateTime() adds the slept time only then;
  // with the flag cleared first, that time would be lost.
  stateTime_ = stateTime();
  sleeping_ = false;
  AnimationStepper::Wake(this);
}

bool Animator::Settled(const AnimatorStateDef& s, long long frame) const {
  // A looping state of one frame still passes frame numbers, and each pass can fire an event, so
  // events with listeners keep the animator awake.
  if (!s.events.empty() && !eventListeners_.empty()) return false;
  const long long count = static_cast<long long>(s.frames.size());
  // With four frames and no loop, frame 3 is the last and nothing new shows after it; a loop of
  // two or more frames does not settle.
  return count <= 1 || (!s.loop && frame >= count - 1);
}

void Animator::Play(const std::string& state) {
  if (!controller_) return;
  const int index = controller_->FindState(state);
  if (index < 0) {
    Log::Warning("Animator on \"" + gameObject().name() + "\": no state \"" + state + "\"");
    return;
  }
  Wake();
  // Before the first step the default state is current but not entered: its enter hooks have not
  // run, so its exit hooks are left out too.
  if (entered_) Exit();
  Enter(index);
}

void Animator::AddBehaviour(const std::string& state, std::unique_ptr<StateBehaviour> behaviour) {
  if (!behaviour) return;
  Wake();
  behaviours_[state].push_back(std::move(behaviour));
  // The new count makes the cache stale, so the next refresh looks up the state's behaviours again
  // and asks whether they need per-step calls.
  ++behaviourCount_;
}

void Animator::OnStateEnter(const std::string& state, std::function<void(Animator&)> fn) {
  AddBehaviour(state, std::make_unique<FunctionBehaviour>(std::move(fn), nullptr));
}

void Animator::OnStateExit(const std::string& state, std::function<void(Animator&)> fn) {
  AddBehaviour(state, std::make_unique<FunctionBehaviour>(nullptr, std::move(fn)));
}

void Animator::AddEventListener(const std::string& eventName, std::function<void(Animator&)> fn) {
  // Settled ignores events while there are no listeners, so an animator may be asleep in a state
  // whose events matter from now on.
  Wake();
  eventListeners_.emplace_back(eventName, std::move(fn));
}

void Animator::Enter(int state) {
  current_ = state;
  entered_ = true;
  stateTime_ = 0.0f;
  shownFrame_ = -1;
  const std::string name = currentStateName();
  // Going from -1 to 0 shows the first frame and fires its events, before the enter hooks run.
  ShowFrames(-1, 0);
  auto it = behaviours_.find(name);
  if (it == behaviours_.end()) return;
  // Index loop: a hook may add behaviours.
  for (std::size_t i = 0; i < it->second.size(); ++i) it->second[i]->OnStateEnter(*this);
}

void Animator::Exit() {
  auto it = behaviours_.find(currentStateName());
  if (it == behaviours_.end()) return;
  for (std::size_t i = 0; i < it->second.size(); ++i) it->second[i]->OnStateExit(*this);
}

void Animator::ShowFrames(long long fromFrame, long long toFrame) {
  const AnimatorStateDef* s = CurrentState();
  if (!s || toFrame <= fromFrame) return;
  const long long count = static_cast<long long>(s->frames.size());
  // Stored before any listener runs: a listener that calls Play resets this count for the new
  // state, and a later write would overwrite it.
  shownFrame_ = toFrame;
  if (count > 0) {
    const long long index = s->loop ? toFrame % count : std::min(toFrame, count - 1);
    ShowSprite(s->frames[static_cast<std::size_t>(index)]);
  }
  if (s->events.empty() || eventListeners_.empty()) return;
  // Every frame passed fires its events, once per play; a long frame does not skip them.
  const std::string stateName = s->name;
  // In a four-frame loop, going from frame 2 to 5 walks 3, 4, 5 and fires the events of frames 3,
  // 0 and 1, while only frame 1's sprite is shown. Without the loop, frame 3 fires and the walk
  // stops at 4.
  for (long long k = fromFrame + 1; k <= toFrame; ++k) {
    long long local = k;
    if (count > 0) {
      if (s->loop) {
        local = k % count;
      } else if (k >= count) {
        break;
      }
    }
    for (const AnimationEventDef& e : s->events) {
      if (e.frame != local) continue;
      for (std::size_t i = 0; i < eventListeners_.size(); ++i) {
        if (eventListeners_[i].first != e.name) continue;
        // Called through a copy, because the listener may add another one and make the vector move
        // its elements while the function runs.
        auto fn = eventListeners_[i].second;
        fn(*this);
      }
      // A listener may have changed the state; the rest of this one's frames no longer apply.
      if (currentStateName() != stateName) return;
    }
  }
}

void Animator::ShowSprite(const std::string& spriteName) {
  // Consecutive frames with the same sprite name cost no lookup. OnEnable clears the remembered
  // name so that the first frame is set again.
  if (spriteName == lastSprite_) return;
  lastSprite_ = spriteName;
  if (frameSetter_) {
    frameSetter_(spriteName);
    return;
  }
  auto* renderer = gameObject().GetComponent<SpriteRenderer>();
  if (!renderer) return;
  SpritePtr sprite = Sprites::Get(spriteName);
  if (!sprite) Log::Warning("Animator on \"" + gameObject().name() + "\": no sprite \"" + spriteName + "\"");
  renderer->SetSprite(std::move(sprite));
}

bool Animator::ConditionsHold(const AnimatorTransitionDef& t) const {
  // With no conditions the loop is skipped and the result is true, so a transition that waits only
  // for its exit time keeps the animator from being quiet.
  for (const auto& c : t.conditions) {
    const AnimatorParameterDef* p = controller_->FindParameter(c.parameter);
    if (!p) return false;
    if (p->type == ParameterType::Trigger) {
      if (!triggers_.count(c.parameter)) return false;
    } else if (GetBool(c.parameter) != c.value) {
      return false;
    }
  }
  return true;
}

void Animator::Consume(const AnimatorTransitionDef& t) {
  for (const auto& c : t.conditions) {
    const AnimatorParameterDef* p = controller_->FindParameter(c.parameter);
    if (p && p->type == ParameterType::Trigger && triggers_.erase(c.parameter) > 0) ++parametersVersion_;
  }
}

bool Animator::TryTransitions() {
  // Any-state transitions first, then the state's own, in the controller's order; the first whose
  // exit time has come and whose conditions hold is taken.
  RefreshStateCache();
  if (cache_.conditionsAt != parametersVersion_) {
    // Conditions read only the parameters: tested again once one of them changed.
    cache_.noneHold = true;
    for (Candidate& c : cache_.candidates) {
      c.conditionsHold = ConditionsHold(*c.transition);
      if (c.conditionsHold) cache_.noneHold = false;
    }
    cache_.conditionsAt = parametersVersion_;
  }
  for (const Candidate& c : cache_.candidates) {
    const AnimatorTransitionDef& t = *c.transition;
    // Exit time is measured in plays of the state: 0.75 in a 2 s state opens the transition from
    // 1.5 s on, and it stays open afterwards.
    if (t.exitTime && normalizedTime() < *t.exitTime) continue;
    if (!c.conditionsHold) continue;
    // Copied because the hooks run by Exit and Enter may cause the candidate list to be rebuilt,
    // which would leave the reference dangling.
    const int target = c.target;
    // Triggers are cleared before the hooks run, so one that a hook sets again stays set for a
    // later transition.
    Consume(t);
    Exit();
    Enter(target);
    return true;
  }
  return false;
}

void Animator::Step(float dt) {
  if (!controller_ || current_ < 0) return;
  if (!entered_) {
    // The entering step adds no time, so the state starts at 0 s; it can still be left in this
    // same step through TryTransitions.
    Enter(current_);
  } else {
    stateTime_ += dt;
    const AnimatorStateDef* s = CurrentState();
    const long long frame = FramesAt(stateTime_, s->frameRate);
    // Most animators between two frames of a loop: nothing to show, no hook, no transition.
    if (frame <= shownFrame_ && Quiet()) {
      if (Settled(*s, frame)) {
        sleeping_ = true;
        // The stepper moves its clock on before it steps the animators, so this reading already
        // covers the dt just added to stateTime_ and no time is counted twice.
        sleptAt_ = AnimationStepper::clock();
        AnimationStepper::Sleep(this);
      }
      return;
    }
    ShowFrames(shownFrame_, frame);
    // A listener may have replaced the controller or switched the animator off and on; the default
    // state is then entered at the next step.
    if (!entered_ || !CurrentState()) return;
    if (!behaviours_.empty()) {
      // An event listener may have changed the state, so the hooks are looked up for the state
      // that is current now.
      RefreshStateCache();
      if (const auto* list = cache_.behaviours) {
        for (std::size_t i = 0; i < list->size(); ++i) (*list)[i]->OnStateUpdate(*this);
      }
    }
  }
  TryTransitions();
}

void Animator::RefreshStateCache() {
  StateCache& c = cache_;
  // Candidates point into the controller's transition table, so a different controller or revision
  // means they must be found again before use.
  if (c.state == current_ && c.controller == controller_.get() && c.revision == controller_->revision() &&
      c.behaviourCount == behaviourCount_) {
    return;
  }
  c.controller = controller_.get();
  c.state = current_;
  c.revision = controller_->revision();
  c.behaviourCount = behaviourCount_;
  c.stepHooks = false;
  c.candidates.clear();
  // The version counts up from 0, so the largest value differs from it and makes TryTransitions
  // test the new candidates.
  c.conditionsAt = ~std::uint64_t{0};
  c.behaviours = nullptr;
  const AnimatorStateDef* current = CurrentState();
  if (!current) return;
  const std::string& from = current->name;
  // Behaviour lists are never erased, so the list found stays valid while the map grows.
  const auto it = behaviours_.find(from);
  if (it != behaviours_.end()) {
    c.behaviours = &it->second;
    for (const auto& b : it->second) c.stepHooks = c.stepHooks || b->updatesEachStep();
  }
  // Two passes over one table put the any-state transitions ahead of the state's own and keep the
  // table's order within each group.
  for (int pass = 0; pass < 2; ++pass) {
    const bool anyPass = pass == 0;
    for (const AnimatorTransitionDef& t : controller_->transitions()) {
      if (t.anyState != anyPass) continue;
      if (anyPass) {
        if (t.to == from && !t.canTransitionToSelf) continue;
      } else if (t.from != from) {
        continue;
      }
      Candidate candidate;
      candidate.transition = &t;
      candidate.target = controller_->FindState(t.to);
      if (candidate.target < 0) continue;
      const bool canHold = std::all_of(t.conditions.begin(), t.conditions.end(), [this](const auto& condition) {
        return controller_->FindParameter(condition.parameter) != nullptr;  // an unknown one never holds
      });
      if (canHold) c.candidates.push_back(candidate);
    }
  }
}

bool Animator::Quiet() const {
  const StateCache& c = cache_;
  // Compares without refreshing: after any change this is false, Step goes on to TryTransitions,
  // and that brings the cache up to date for the next step.
  return c.noneHold && !c.stepHooks && c.conditionsAt == parametersVersion_ && c.state == current_ &&
         c.controller == controller_.get() && c.revision == controller_->revision() &&
         c.behaviourCount == behaviourCount_;
}

void Animator::Awake() {}

void Animator::OnEnable() {
  // Starts over from the default state, as a freshly made animator would.
  if (controller_) current_ = controller_->defaultStateIndex();
  entered_ = false;
  stateTime_ = 0.0f;
  shownFrame_ = -1;
  lastSprite_.clear();
  sleeping_ = false;
  AnimationStepper::Add(this);
}

void Animator::OnDisable() {
  // Read before sleeping_ is cleared, so the time slept is included in the frozen value.
  stateTime_ = stateTime();  // frozen where it was
  sleeping_ = false;
  AnimationStepper::Remove(this);
}

void Animator::OnDestroy() {
  sleeping_ = false;
  AnimationStepper::Remove(this);
}

}  // namespace zoomix
