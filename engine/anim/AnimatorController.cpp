/*
 * Builds the tables of an animation state machine, either through the Add calls or from JSON text,
 * and looks names up in them. Load fetches the text and hands it to FromJson, which fills a fresh
 * controller through those same Add calls: states first, then parameters, then transitions. Names
 * used by transitions are only resolved at the end, by Validate. The first problem met stops the
 * reading, leaves its reason in the caller's string and yields nullptr, so a half-filled
 * controller is not handed out.
 */
#include "engine/anim/AnimatorController.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Resources.h"

namespace zoomix {
namespace {

using nlohmann::json;

// Returns false whatever happens, so a check can report and leave in one statement. The caller may
// pass no string, and on success the string is left untouched.
bool Fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

// Reads an optional field of the expected kind; false (with the reason) when it has another kind.
template <class T>
bool ReadField(const json& obj, const char* key, T& out, const std::string& where, std::string* error) {
  auto it = obj.find(key);
  // A missing key leaves `out` as it was, so the defaults in the structs and locals stand. Fields
  // that must be present are checked by the caller afterwards, usually as an empty name.
  if (it == obj.end()) return true;
  // get throws when the JSON kind does not fit T, and the exception is turned into a message here.
  // Number kinds convert, so 12 is accepted for a float.
  try {
    out = it->get<T>();
  } catch (const json::exception&) {
    return Fail(error, where + ": field \"" + key + "\" has the wrong type");
  }
  return true;
}

bool ParseStates(const json& root, AnimatorController& c, const std::string& source, std::string* error) {
  auto it = root.find("states");
  // States are the one required section: a controller read from JSON has at least one, so its
  // default index is never -1.
  if (it == root.end() || !it->is_array() || it->empty()) {
    return Fail(error, source + ": \"states\" must be a non-empty array");
  }
  for (std::size_t i = 0; i < it->size(); ++i) {
    const json& s = (*it)[i];
    const std::string where = source + ": states[" + std::to_string(i) + "]";
    if (!s.is_object()) return Fail(error, where + " is not an object");
    std::string name;
    if (!ReadField(s, "name", name, where, error)) return false;
    if (name.empty()) return Fail(error, where + ": \"name\" is missing");
    // Earlier elements are already in the controller, so this lookup finds duplicates. FindState
    // would only ever return the first of two equal names.
    if (c.FindState(name) >= 0) return Fail(error, where + ": state \"" + name + "\" is defined twice");
    AnimatorStateDef def;
    def.name = name;
    if (!ReadField(s, "frames", def.frames, where, error) || !ReadField(s, "frameRate", def.frameRate, where, error) ||
        !ReadField(s, "loop", def.loop, where, error) || !ReadField(s, "length", def.length, where, error)) {
      return false;
    }
    // Rejected here because AddState would quietly replace such a rate with 12 and hide the
    // mistake in the data.
    if (def.frameRate <= 0.0f) return Fail(error, where + ": \"frameRate\" must be above 0");
    if (def.length < 0.0f) return Fail(error, where + ": \"length\" must not be negative");
    if (auto ev = s.find("events"); ev != s.end()) {
      if (!ev->is_array()) return Fail(error, where + ": \"events\" must be an array");
      for (std::size_t k = 0; k < ev->size(); ++k) {
        const std::string ewhere = where + ".events[" + std::to_string(k) + "]";
        AnimationEventDef e;
        if (!(*ev)[k].is_object()) return Fail(error, ewhere + " is not an object");
        if (!ReadField((*ev)[k], "frame", e.frame, ewhere, error) || !ReadField((*ev)[k], "name", e.name, ewhere, error)) {
          return false;
        }
        if (e.name.empty()) return Fail(error, ewhere + ": \"name\" is missing");
        def.events.push_back(std::move(e));
      }
    }
    // AddState gets copies of the name and frames and knows nothing of length and events, so those
    // two are filled in through the returned reference.
    AnimatorStateDef& added = c.AddState(def.name, def.frames, def.frameRate, def.loop);
    added.length = def.length;
    added.events = std::move(def.events);
  }
  return true;
}

bool ParseParameters(const json& root, AnimatorController& c, const std::string& source, std::string* error) {
  auto it = root.find("parameters");
  if (it == root.end()) return true;
  if (!it->is_array()) return Fail(error, source + ": \"parameters\" must be an array");
  for (std::size_t i = 0; i < it->size(); ++i) {
    const json& p = (*it)[i];
    const std::string where = source + ": parameters[" + std::to_string(i) + "]";
    if (!p.is_object()) return Fail(error, where + " is not an object");
    std::string name, type;
    bool def = false;
    if (!ReadField(p, "name", name, where, error) || !ReadField(p, "type", type, where, error) ||
        !ReadField(p, "default", def, where, error)) {
      return false;
    }
    if (name.empty()) return Fail(error, where + ": \"name\" is missing");
    // FindParameter stops at the first match, so a second definition could never be reached by
    // name.
    if (c.FindParameter(name)) return Fail(error, where + ": parameter \"" + name + "\" is defined twice");
    // A "default" given for a trigger must still be a bool to get past ReadField, but its value is
    // dropped.
    if (type == "trigger") {
      c.AddTrigger(name);
    } else if (type == "bool") {
      c.AddBool(name, def);
    } else {
      // Also reached when "type" is missing, since the string is then still empty.
      return Fail(error, where + ": \"type\" must be \"trigger\" or \"bool\", not \"" + type + "\"");
    }
  }
  return true;
}

bool ParseTransitions(const json& root, AnimatorController& c, const std::string& source, std::string* error) {
  auto it = root.find("transitions");
  if (it == root.end()) return true;
  if (!it->is_array()) return Fail(error, source + ": \"transitions\" must be an array");
  for (std::size_t i = 0; i < it->size(); ++i) {
    const json& t = (*it)[i];
    const std::string where = source + ": transitions[" + std::to_string(i) + "]";
    if (!t.is_object()) return Fail(error, where + " is not an object");
    std::string from, to;
    bool any = false, toSelf = false;
    if (!ReadField(t, "from", from, where, error) || !ReadField(t, "to", to, where, error) ||
        !ReadField(t, "anyState", any, where, error) || !ReadField(t, "canTransitionToSelf", toSelf, where, error)) {
      return false;
    }
    // For an any-state transition "from" is ignored. The names are not looked up here; a missing
    // "from" or "to" stays empty, and Validate rejects it because no parsed state has an empty
    // name.
    AnimatorTransitionDef& def = any ? c.AddAnyStateTransition(to) : c.AddTransition(from, to);
    def.canTransitionToSelf = toSelf;
    // An explicit null counts as no exit time, the same as leaving the key out. ReadField would
    // report null as a wrong type.
    if (auto e = t.find("exitTime"); e != t.end() && !e->is_null()) {
      if (!e->is_number()) return Fail(error, where + ": field \"exitTime\" has the wrong type");
      def.exitTime = e->get<float>();
    }
    if (auto conds = t.find("conditions"); conds != t.end()) {
      if (!conds->is_array()) return Fail(error, where + ": \"conditions\" must be an array");
      for (std::size_t k = 0; k < conds->size(); ++k) {
        const std::string cwhere = where + ".conditions[" + std::to_string(k) + "]";
        if (!(*conds)[k].is_object()) return Fail(error, cwhere + " is not an object");
        // Without "value" the condition wants true. A missing "parameter" stays empty and fails in
        // Validate.
        TransitionCondition cond;
        if (!ReadField((*conds)[k], "parameter", cond.parameter, cwhere, error) ||
            !ReadField((*conds)[k], "value", cond.value, cwhere, error)) {
          return false;
        }
        def.conditions.push_back(std::move(cond));
      }
    }
  }
  return true;
}

}  // namespace

// Six frames at 12 per second last 0.5 seconds, and `length` is then ignored. The division relies
// on frameRate being above 0, which AddState ensures; code that changes the field later must keep
// to it.
float AnimatorStateDef::Duration() const {
  if (!frames.empty()) return static_cast<float>(frames.size()) / frameRate;
  return length;
}

// Adds to the conditions already there and returns the transition itself, so calls can be chained
// with each other and with SetExitTime.
AnimatorTransitionDef& AnimatorTransitionDef::When(std::string parameter, bool value) {
  conditions.push_back({std::move(parameter), value});
  return *this;
}

AnimatorTransitionDef& AnimatorTransitionDef::SetExitTime(float plays) {
  exitTime = plays;
  return *this;
}

AnimatorStateDef& AnimatorController::AddState(std::string name, std::vector<std::string> frames, float frameRate,
                                               bool loop) {
  // Both counters move with each addition: one tells that this controller's tables changed, the
  // other that some controller's did. A new method that adds to the tables has to move both.
  ++revision_;
  ++anyRevision_;
  AnimatorStateDef def;
  def.name = std::move(name);
  def.frames = std::move(frames);
  // A rate of 0 or below becomes 12, so Duration does not divide by zero.
  def.frameRate = frameRate > 0.0f ? frameRate : 12.0f;
  def.loop = loop;
  states_.push_back(std::move(def));
  return states_.back();
}

void AnimatorController::AddTrigger(std::string name) {
  ++revision_;
  ++anyRevision_;
  // A trigger starts unset, hence the fixed false.
  parameters_.push_back({std::move(name), ParameterType::Trigger, false});
}

void AnimatorController::AddBool(std::string name, bool defaultValue) {
  ++revision_;
  ++anyRevision_;
  parameters_.push_back({std::move(name), ParameterType::Bool, defaultValue});
}

// Neither name is checked, so a transition may be added before the states it joins.
AnimatorTransitionDef& AnimatorController::AddTransition(std::string from, std::string to) {
  ++revision_;
  ++anyRevision_;
  AnimatorTransitionDef def;
  def.from = std::move(from);
  def.to = std::move(to);
  transitions_.push_back(std::move(def));
  return transitions_.back();
}

AnimatorTransitionDef& AnimatorController::AddAnyStateTransition(std::string to) {
  // AddTransition already moves the counters, so they are not touched here. The source name stays
  // empty, and the flag tells Validate not to look it up.
  AnimatorTransitionDef& def = AddTransition("", std::move(to));
  def.anyState = true;
  return def;
}

// The name is resolved on each call, so the default may be set before its state is added. An
// unknown name falls back to the first state here, while Validate reports it as an error.
int AnimatorController::defaultStateIndex() const {
  if (states_.empty()) return -1;
  if (defaultState_.empty()) return 0;
  const int i = FindState(defaultState_);
  return i >= 0 ? i : 0;
}

// A linear search giving the index of the first state with that name, or -1. Indices stay good as
// states are added, because new ones go to the end.
int AnimatorController::FindState(const std::string& name) const {
  for (std::size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// The pointer leads into a vector: adding another parameter can move the elements and leave it
// dangling, so don't keep it across AddTrigger or AddBool.
const AnimatorParameterDef* AnimatorController::FindParameter(const std::string& name) const {
  for (const auto& p : parameters_) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

// Stops at the first problem and names the transition by its index, counted from 0 in the order of
// adding. An empty default state is fine and means the first one.
bool AnimatorController::Validate(std::string* error) const {
  const std::string who = "animator \"" + name_ + "\"";
  if (!defaultState_.empty() && FindState(defaultState_) < 0) {
    return Fail(error, who + ": default state \"" + defaultState_ + "\" does not exist");
  }
  for (std::size_t i = 0; i < transitions_.size(); ++i) {
    const auto& t = transitions_[i];
    const std::string where = who + ": transition " + std::to_string(i);
    if (!t.anyState && FindState(t.from) < 0) return Fail(error, where + ": unknown state \"" + t.from + "\"");
    if (FindState(t.to) < 0) return Fail(error, where + ": unknown state \"" + t.to + "\"");
    for (const auto& c : t.conditions) {
      if (!FindParameter(c.parameter)) return Fail(error, where + ": unknown parameter \"" + c.parameter + "\"");
    }
  }
  return true;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const std::string& text, const std::string& source,
                                                                 std::string* error) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    Fail(error, source + ": not valid JSON (" + e.what() + ")");
    return nullptr;
  }
  if (!root.is_object()) {
    Fail(error, source + ": the top level must be an object");
    return nullptr;
  }
  // `source` becomes the controller's name as well as the prefix of the messages.
  auto c = std::make_shared<AnimatorController>(source);
  if (!ParseStates(root, *c, source, error) || !ParseParameters(root, *c, source, error) ||
      !ParseTransitions(root, *c, source, error)) {
    return nullptr;
  }
  std::string def;
  if (!ReadField(root, "defaultState", def, source, error)) return nullptr;
  // Set before Validate, which checks that the state exists. Without the field the name is empty
  // and the first state is used.
  c->SetDefaultState(def);
  if (!c->Validate(error)) return nullptr;
  return c;
}

// The resource name is passed on as `source`, so parse errors name the resource too.
std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& name, std::string* error) {
  std::optional<std::string> text = Resources::LoadText(name);
  if (!text) {
    Fail(error, "animator \"" + name + "\": no such content resource");
    return nullptr;
  }
  return FromJson(*text, name, error);
}

}  // namespace zoomix
