// Animator: plays an AnimatorController on its object. Each frame (the engine's AfterLateUpdate
// phase, after the game's updates) it moves the current state on, shows its frame, fires the
// animation events of the frames passed, then takes at most one transition: any-state transitions
// first, then the current state's, in the order they were added. A trigger stays set until a
// transition uses it or ResetTrigger clears it.
//
// Frames are sprite names shown through the frame setter; by default the SpriteRenderer on the same
// object gets the sprite of that name from the loaded atlases (a UI Image can be driven by giving
// another setter). The default state is entered (its enter hooks run) at the first step after the
// animator is enabled; switching the animator off freezes it, switching it on again starts it over
// from the default state (parameters keep their values). Hooks do not run when it is switched off.
//
// An animator that nothing can move on sleeps out of the frame's steps: its state shows no further
// frame (none, one, or a play that has ended), fires no events, has no per-step hooks and no
// transition whose conditions hold. Setting a parameter, Play, a new controller, behaviour or event
// listener, or a change to any controller wakes it; its state time counts on while it sleeps.
//
//   auto* a = go->AddComponent<Animator>(controller);
//   a->OnStateEnter("Close", [](Animator& an) { ... });
//   a->SetTrigger("playSmoke");
#pragma once
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/core/Component.h"

namespace zoomix {

class Animator : public Component {
 public:
  using FrameSetter = std::function<void(const std::string& spriteName)>;

  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);
  ~Animator() override;

  // Replaces the state machine: parameters take their defaults, the default state comes next.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const;
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;

  // The state playing (or about to be entered); empty without a controller.
  std::string currentStateName() const;
  bool IsInState(const std::string& name) const { return currentStateName() == name; }
  // Seconds in the current state, and the same in plays of the state.
  float stateTime() const;
  float normalizedTime() const;
  // Goes to `state` now: the exit hooks of the current state run, then the new state's enter hooks.
  void Play(const std::string& state);

  void AddBehaviour(const std::string& state, std::unique_ptr<StateBehaviour> behaviour);
  void OnStateEnter(const std::string& state, std::function<void(Animator&)> fn);
  void OnStateExit(const std::string& state, std::function<void(Animator&)> fn);
  // Called when a frame with an event of that name shows.
  void AddEventListener(const std::string& eventName, std::function<void(Animator&)> fn);

  void SetFrameSetter(FrameSetter setter) { frameSetter_ = std::move(setter); }

  // Moves the machine on by dt seconds; the engine calls it once a frame while enabled.
  void Step(float dt);
  // Back into the frame's steps after a sleep (the stepper and the setters call it).
  void Wake();
  bool sleeping() const { return sleeping_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  const AnimatorStateDef* CurrentState() const;
  void Enter(int state);
  void Exit();
  void ShowFrames(long long fromFrame, long long toFrame);
  bool TryTransitions();
  bool ConditionsHold(const AnimatorTransitionDef& t) const;
  void Consume(const AnimatorTransitionDef& t);
  bool KnownParameter(const std::string& name, ParameterType type) const;
  void ShowSprite(const std::string& spriteName);
  // Brings cache_ up to the current state and the controller's tables.
  void RefreshStateCache();
  // True while a step that shows no new frame can change nothing: the cache is current, the state
  // has no per-step hooks, and no transition's conditions hold at the parameters as they are.
  bool Quiet() const;
  // True when, besides being quiet, the state can show nothing more as time passes.
  bool Settled(const AnimatorStateDef& s, long long frame) const;

  // A transition that may leave the current state, in the order TryTransitions tries them. Every
  // animator tries its transitions every frame: these are found once per state entered, not by
  // comparing names each frame.
  struct Candidate {
    const AnimatorTransitionDef* transition = nullptr;
    int target = -1;
    bool conditionsHold = false;  // at StateCache::conditionsAt
  };
  struct StateCache {
    const AnimatorController* controller = nullptr;
    int state = -1;
    std::uint64_t revision = 0;  // the controller's
    std::size_t behaviourCount = 0;  // behaviourCount_ when found
    bool stepHooks = false;          // a behaviour of the state has OnStateUpdate work
    std::vector<Candidate> candidates;
    std::uint64_t conditionsAt = ~std::uint64_t{0};  // parametersVersion_ the candidates were tested at
    bool noneHold = false;  // at conditionsAt, no candidate's conditions held
    const std::vector<std::unique_ptr<StateBehaviour>>* behaviours = nullptr;  // the state's, or none
  };

  std::shared_ptr<const AnimatorController> controller_;
  int current_ = -1;
  bool entered_ = false;
  float stateTime_ = 0.0f;
  long long shownFrame_ = -1;  // frame count of the current state played so far
  std::unordered_map<std::string, bool> bools_;
  std::set<std::string> triggers_;
  std::uint64_t parametersVersion_ = 0;  // moves with every change of bools_ or triggers_
  std::unordered_map<std::string, std::vector<std::unique_ptr<StateBehaviour>>> behaviours_;
  std::size_t behaviourCount_ = 0;  // behaviours added so far
  std::vector<std::pair<std::string, std::function<void(Animator&)>>> eventListeners_;
  mutable std::set<std::string> warned_;  // unknown parameters already reported
  FrameSetter frameSetter_;
  std::string lastSprite_;
  StateCache cache_;
  bool sleeping_ = false;
  double sleptAt_ = 0.0;  // AnimationStepper::clock() when it fell asleep
};

}  // namespace zoomix
