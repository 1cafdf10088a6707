// StateBehaviour: game code hooked onto one state of an Animator: called when the state is entered,
// on every step while it plays, and when it is left for another state. Register with
// Animator::AddBehaviour (or the OnStateEnter / OnStateExit shortcuts for plain functions).
#pragma once

namespace zoomix {

class Animator;

class StateBehaviour {
 public:
  virtual ~StateBehaviour() = default;
  virtual void OnStateEnter(Animator& /*animator*/) {}
  virtual void OnStateUpdate(Animator& /*animator*/) {}
  virtual void OnStateExit(Animator& /*animator*/) {}
  // False for a behaviour whose OnStateUpdate does nothing: the animator may then skip the steps
  // of its state that show no new frame.
  virtual bool updatesEachStep() const { return true; }
};

}  // namespace zoomix
