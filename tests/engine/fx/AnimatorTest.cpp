// Animators: transitions by trigger, bool, exit time and from any state, enter and exit hooks,
// frames and events, switching the animator off and on, and the JSON form with its errors.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationStepper.h"
#include "engine/anim/Animator.h"
#include "tests/engine/fx/FxTest.h"

namespace zoomix::test {
namespace {

class AnimatorTest : public FxTest {
 protected:
  // A jail-like machine: Idle -> Drop on "drop", Drop -> Idle after one play (4 frames at 10 fps);
  // any state -> Shake while "shake" is set, Shake -> Idle when it clears.
  static std::shared_ptr<AnimatorController> Jail() {
    auto c = std::make_shared<AnimatorController>("Jail");
    c->AddTrigger("drop");
    c->AddBool("shake");
    c->AddState("Idle");
    c->AddState("Drop", {"d0", "d1", "d2", "d3"}, 10.0f, false).events.push_back({2, "Land"});
    c->AddState("Shake", {"s0", "s1"}, 10.0f, true);
    c->AddTransition("Idle", "Drop").When("drop");
    c->AddTransition("Drop", "Idle").SetExitTime(1.0f);
    c->AddAnyStateTransition("Shake").When("shake", true);
    c->AddTransition("Shake", "Idle").When("shake", false);
    return c;
  }
  Animator* MakeAnimator() {
    Animator* a = Make("Jail")->AddComponent<Animator>(Jail());
    a->SetFrameSetter([this](const std::string& f) { frames.push_back(f); });
    for (const char* s : {"Idle", "Drop", "Shake"}) {
      a->OnStateEnter(s, [this, s](Animator&) { log.push_back(std::string("enter ") + s); });
      a->OnStateExit(s, [this, s](Animator&) { log.push_back(std::string("exit ") + s); });
    }
    a->AddEventListener("Land", [this](Animator&) { log.push_back("event Land"); });
    return a;
  }
  std::vector<std::string> log;
  std::vector<std::string> frames;
};

TEST_F(AnimatorTest, TriggerRunsDropWithHooksFramesAndEventThenReturns) {
  Animator* a = MakeAnimator();
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"enter Idle"}));
  a->SetTrigger("drop");
  Frames(1);  // the trigger acts in the frame it was set
  EXPECT_EQ(a->currentStateName(), "Drop");
  EXPECT_FALSE(a->IsTriggerSet("drop"));  // used up
  Frames(30);
  EXPECT_EQ(log, (std::vector<std::string>{"enter Idle", "exit Idle", "enter Drop", "event Land", "exit Drop",
                                           "enter Idle"}));
  EXPECT_EQ(frames, (std::vector<std::string>{"d0", "d1", "d2", "d3"}));
  EXPECT_EQ(a->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, BoolDrivesAnyStateTransitionAndBack) {
  Animator* a = MakeAnimator();
  Frames(1);
  a->SetBool("shake", true);
  Seconds(0.25f);
  EXPECT_EQ(a->currentStateName(), "Shake");  // entered once, not again every frame
  EXPECT_EQ(std::count(log.begin(), log.end(), "enter Shake"), 1);
  EXPECT_TRUE(a->GetBool("shake"));
  EXPECT_EQ(frames, (std::vector<std::string>{"s0", "s1", "s0"}));  // looping frames
  a->SetBool("shake", false);
  Frames(1);
  EXPECT_EQ(a->currentStateName(), "Idle");
  EXPECT_EQ(log.back(), "enter Idle");
}

TEST_F(AnimatorTest, SwitchedOffItFreezesSwitchedOnItStartsOver) {
  Animator* a = MakeAnimator();
  Frames(1);
  a->SetTrigger("drop");
  Frames(1);
  a->SetEnabled(false);
  Frames(30);
  EXPECT_EQ(a->currentStateName(), "Drop");  // no exit time passes while off
  EXPECT_EQ(log.back(), "enter Drop");
  a->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(a->currentStateName(), "Idle");
  EXPECT_EQ(log.back(), "enter Idle");
  // Unknown parameters are reported, not fatal; Play jumps straight to a state.
  a->SetTrigger("NoSuchTrigger");
  a->Play("Shake");
  EXPECT_EQ(a->currentStateName(), "Shake");
  EXPECT_EQ(log.back(), "enter Shake");
}

TEST_F(AnimatorTest, ParametersAndTablesChangedBetweenStepsAreSeen) {
  auto controller = Jail();
  Animator* a = Make("Jail")->AddComponent<Animator>(controller);
  Frames(1);
  // Set and taken back before a step: nothing happens.
  a->SetTrigger("drop");
  a->ResetTrigger("drop");
  a->SetBool("shake", true);
  a->SetBool("shake", false);
  Frames(1);
  EXPECT_EQ(a->currentStateName(), "Idle");
  // A parameter, a state and a transition added to the controller after the animator ran.
  controller->AddBool("sleep");
  controller->AddState("Sleep");
  controller->AddTransition("Idle", "Sleep").When("sleep", true);
  Frames(1);
  EXPECT_EQ(a->currentStateName(), "Idle");
  a->SetBool("sleep", true);
  Frames(1);
  EXPECT_EQ(a->currentStateName(), "Sleep");
}

// An animator waiting between frames skips its steps only while nothing can need them: a state
// hook with per-step work, also one added while it waits, gets every step.
TEST_F(AnimatorTest, PerStepHooksRunEveryStepAlsoWhileNoFrameChanges) {
  struct Counter : StateBehaviour {
    int* steps;
    explicit Counter(int* s) : steps(s) {}
    void OnStateUpdate(Animator&) override { ++*steps; }
  };
  Animator* a = MakeAnimator();
  Frames(5);  // waits in Idle, which shows no frames and has only enter and exit hooks
  int idleSteps = 0;
  a->AddBehaviour("Idle", std::make_unique<Counter>(&idleSteps));
  Frames(10);
  EXPECT_EQ(idleSteps, 10);
  a->SetTrigger("drop");
  Frames(1);
  EXPECT_EQ(a->currentStateName(), "Drop");
}

// An animator that nothing can move on sleeps out of the steps. Its state time counts on, so an
// exit time passed while asleep holds the moment its condition does; woken ones step in the order
// they were enabled, whichever woke first.
TEST_F(AnimatorTest, ASettledAnimatorSleepsUntilAParameterChangesAndKeepsItsTimeAndPlace) {
  auto c = std::make_shared<AnimatorController>("Gate");
  c->AddTrigger("go");
  c->AddState("Wait").length = 1.0f;
  c->AddState("Open", {"o0", "o1"}, 10.0f, false);
  c->AddTransition("Wait", "Open").When("go").SetExitTime(1.0f);
  std::vector<std::string> entered;
  auto make = [&](const char* name) {
    Animator* a = Make(name)->AddComponent<Animator>(c);
    a->SetFrameSetter([](const std::string&) {});
    a->OnStateEnter("Open", [&entered, name](Animator&) { entered.push_back(name); });
    return a;
  };
  Animator* first = make("first");
  Animator* second = make("second");
  const int stepping = AnimationStepper::count();
  Frames(2);
  EXPECT_TRUE(first->sleeping());
  EXPECT_TRUE(second->sleeping());
  EXPECT_EQ(AnimationStepper::count(), stepping - 2);
  Seconds(1.5f);
  EXPECT_NEAR(first->stateTime(), 1.5f + 1.0f / 60.0f, 1e-3f);
  second->SetTrigger("go");
  first->SetTrigger("go");
  EXPECT_FALSE(first->sleeping());
  Frames(1);
  EXPECT_EQ(entered, (std::vector<std::string>{"first", "second"}));
  // The play of "Open" ends on its last frame: asleep again, a controller change wakes it.
  Seconds(0.5f);
  EXPECT_TRUE(first->sleeping());
  c->AddState("Closed");
  Frames(2);
  EXPECT_EQ(first->currentStateName(), "Open");
  EXPECT_TRUE(first->sleeping());  // looked again and found nothing to do
  first->gameObject().SetActive(false);
  EXPECT_EQ(AnimationStepper::sleepingCount(), 1);
}

TEST(AnimatorControllerTest, JsonFormAndItsErrors) {
  const std::string good = R"({
    "defaultState": "Idle",
    "parameters": [ {"name": "playSmoke", "type": "trigger"} ],
    "states": [ {"name": "Puff", "frames": ["a", "b"], "frameRate": 8, "loop": false},
                {"name": "Idle"}, {"name": "Close", "length": 0.1} ],
    "transitions": [ {"from": "Idle", "to": "Puff", "conditions": [ {"parameter": "playSmoke"} ]},
                     {"from": "Puff", "to": "Close", "exitTime": 1.0},
                     {"anyState": true, "to": "Idle", "conditions": [ {"parameter": "playSmoke"} ]} ] })";
  std::string error;
  auto c = AnimatorController::FromJson(good, "Smoke", &error);
  ASSERT_TRUE(c) << error;
  EXPECT_EQ(c->states()[static_cast<std::size_t>(c->defaultStateIndex())].name, "Idle");
  EXPECT_FLOAT_EQ(c->states()[0].Duration(), 0.25f);
  EXPECT_TRUE(c->transitions()[2].anyState);

  struct Case {
    std::string json;
    std::string message;
  };
  const Case bad[] = {
      {"{", "Smoke: not valid JSON"},
      {R"({"states": []})", "Smoke: \"states\" must be a non-empty array"},
      {R"({"states": [{"name": "A", "frameRate": "fast"}]})", "Smoke: states[0]: field \"frameRate\" has the wrong type"},
      {R"({"states": [{"name": "A"}], "parameters": [{"name": "p", "type": "int"}]})",
       "Smoke: parameters[0]: \"type\" must be \"trigger\" or \"bool\", not \"int\""},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B"}]})",
       "animator \"Smoke\": transition 0: unknown state \"B\""},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "x"}]}]})",
       "animator \"Smoke\": transition 0: unknown parameter \"x\""},
  };
  for (const Case& b : bad) {
    error.clear();
    EXPECT_EQ(AnimatorController::FromJson(b.json, "Smoke", &error), nullptr) << b.json;
    EXPECT_EQ(error.rfind(b.message, 0), 0u) << error;
  }
}

}  // namespace
}  // namespace zoomix::test
