// AnimatorController: the description of an animation state machine, shared by every Animator that
// plays it. States show a sequence of sprite frames (by sprite name, at a frame rate) or nothing;
// parameters are triggers and bools; transitions lead from a state (or from any state) to another
// when all their conditions hold and, if they have one, once the state has played to its exit time
// (in plays of the state: 1 = the end of the first play). Animation events fire when a frame shows.
//
// Built in code:
//   auto c = std::make_shared<AnimatorController>("Smoke");
//   c->AddTrigger("playSmoke");
//   c->AddState("Idle");
//   c->AddState("Puff", {"smoke_0", "smoke_1", "smoke_2"}, 12.0f, false);
//   c->AddState("Close");
//   c->AddTransition("Idle", "Puff").conditions.push_back({"playSmoke"});
//   c->AddTransition("Puff", "Close").SetExitTime(1.0f);
// or from JSON (AnimatorController::FromJson):
//   { "defaultState": "Idle",
//     "parameters": [ {"name": "playSmoke", "type": "trigger"}, {"name": "shake", "type": "bool", "default": false} ],
//     "states": [ {"name": "Idle"},
//                 {"name": "Puff", "frames": ["smoke_0", "smoke_1"], "frameRate": 12, "loop": false,
//                  "events": [ {"frame": 1, "name": "Boom"} ]},
//                 {"name": "Close", "length": 0.1} ],
//     "transitions": [ {"from": "Idle", "to": "Puff", "conditions": [ {"parameter": "playSmoke"} ]},
//                      {"from": "Puff", "to": "Close", "exitTime": 1.0},
//                      {"anyState": true, "to": "Idle", "conditions": [ {"parameter": "shake", "value": false} ]} ] }
// The first state is the default unless "defaultState" names another.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <deque>
#include <vector>

namespace zoomix {

struct AnimationEventDef {
  int frame = 0;
  std::string name;
};

struct AnimatorStateDef {
  std::string name;
  std::vector<std::string> frames;  // sprite names; empty = the state shows nothing of its own
  float frameRate = 12.0f;          // frames per second
  bool loop = true;                 // false: the last frame stays
  float length = 0.0f;              // seconds of a state without frames (its exit times count on it)
  std::vector<AnimationEventDef> events;
  // Seconds of one play: the frames at the frame rate, or `length`.
  float Duration() const;
};

enum class ParameterType { Trigger, Bool };

struct AnimatorParameterDef {
  std::string name;
  ParameterType type = ParameterType::Trigger;
  bool defaultValue = false;
};

struct TransitionCondition {
  std::string parameter;
  bool value = true;  // bools: the value wanted; triggers: always "set"
};

struct AnimatorTransitionDef {
  std::string from;  // empty for an any-state transition
  std::string to;
  bool anyState = false;
  std::vector<TransitionCondition> conditions;
  std::optional<float> exitTime;     // in plays of the source state
  bool canTransitionToSelf = false;  // any-state transitions only
  AnimatorTransitionDef& When(std::string parameter, bool value = true);
  AnimatorTransitionDef& SetExitTime(float plays);
};

class AnimatorController {
 public:
  explicit AnimatorController(std::string name = "") : name_(std::move(name)) {}

  // Parses the JSON form; nullptr with a one-line reason naming `source` and the element otherwise.
  static std::shared_ptr<AnimatorController> FromJson(const std::string& json, const std::string& source,
                                                      std::string* error);
  // Reads content resource `name` (Resources::LoadText) and parses it.
  static std::shared_ptr<AnimatorController> Load(const std::string& name, std::string* error);

  AnimatorStateDef& AddState(std::string name, std::vector<std::string> frames = {}, float frameRate = 12.0f,
                             bool loop = true);
  void AddTrigger(std::string name);
  void AddBool(std::string name, bool defaultValue = false);
  AnimatorTransitionDef& AddTransition(std::string from, std::string to);
  AnimatorTransitionDef& AddAnyStateTransition(std::string to);
  void SetDefaultState(std::string name) { defaultState_ = std::move(name); }

  const std::string& name() const { return name_; }
  const std::deque<AnimatorStateDef>& states() const { return states_; }
  const std::vector<AnimatorParameterDef>& parameters() const { return parameters_; }
  const std::deque<AnimatorTransitionDef>& transitions() const { return transitions_; }
  // The default state's index (the first state unless set), or -1 when there are no states.
  int defaultStateIndex() const;
  int FindState(const std::string& name) const;
  const AnimatorParameterDef* FindParameter(const std::string& name) const;
  // Every transition names known states and parameters; false with the first problem otherwise.
  bool Validate(std::string* error) const;
  // Counts the states, parameters and transitions added: animators keep what they found in the
  // tables until it moves.
  std::uint64_t revision() const { return revision_; }
  // Counts additions to every controller: sleeping animators wake when it moves.
  static std::uint64_t anyRevision() { return anyRevision_; }

 private:
  std::string name_;
  std::string defaultState_;
  std::deque<AnimatorStateDef> states_;  // deques: references from Add* stay valid
  std::vector<AnimatorParameterDef> parameters_;
  std::deque<AnimatorTransitionDef> transitions_;
  std::uint64_t revision_ = 0;
  static inline std::uint64_t anyRevision_ = 0;
};

}  // namespace zoomix
