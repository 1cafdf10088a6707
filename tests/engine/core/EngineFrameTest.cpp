// The frame loop: the order of hooks, callbacks and routine waits within a frame, callback phases,
// app notifications, the clamp after a resume, the clocks and a blank reset.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/FrameHook.h"
#include "engine/core/Time.h"
#include "tests/engine/core/Recorder.h"

namespace zoomix::test {
namespace {

using Lines = std::vector<std::string>;

TEST_F(EngineTest, FrameRunsItsStepsInTheDocumentedOrder) {
  Recorder* r = MakeRecorded("R");
  r->recordFixed = true;
  r->onStart = [](Recorder& self) {
    // The loop passes through its three waits only once in the two frames. It resumes right after
    // R's FixedUpdate in frame 1, then sits in NextFrame until after Update of frame 2 and in
    // WaitForEndOfFrame until after the Render callbacks. Frame 2 therefore has "Fixed:R" but no
    // second "routine:fixed".
    self.StartCoroutine([]() -> Routine {
      while (true) {
        co_await WaitForFixedUpdate{};
        Note("routine:fixed");
        co_await NextFrame{};
        Note("routine:next");
        co_await WaitForEndOfFrame{};
        Note("routine:end");
      }
    }());
  };
  Recorder* doomed = MakeRecorded("D");
  doomed->recordFrameHooks = false;
  // Destroy is called in the middle of frame 2, yet "Disable:D" and "Destroy:D" are the last lines
  // of that frame, behind "routine:end". Destruction waits for the end of the frame.
  r->onLateUpdate = [doomed](Recorder&) {
    if (Time::frameCount() == 2) Destroy(&doomed->gameObject());
  };
  // The callbacks are added from the last phase to the first, so the journal can match only if the
  // phase decides the order and not the order of adding.
  Engine::AddFrameCallback(FramePhase::Render, [] { Note("cb:Render"); });
  Engine::AddFrameCallback(FramePhase::AfterLateUpdate, [] { Note("cb:AfterLate"); });
  Engine::AddFrameCallback(FramePhase::AfterUpdate, [] { Note("cb:AfterUpdate"); });
  Engine::AddFrameCallback(FramePhase::BeforeUpdate, [] { Note("cb:BeforeUpdate"); });
  // The order value -1 puts this callback ahead of the one added before it in the same phase with
  // the default order.
  Engine::AddFrameCallback(FramePhase::BeforeUpdate, [] { Note("cb:BeforeUpdate first"); }, -1);
  // A frame of 0.02 s is as long as one fixed step, so each of the two frames runs FixedUpdate
  // once.
  Engine::Frame(0.02f);
  Engine::Frame(0.02f);
  EXPECT_EQ(TakeJournal(),
            (Lines{"Awake:R", "Enable:R", "Awake:D", "Enable:D", "Start:R", "Start:D", "Fixed:R", "routine:fixed", "cb:BeforeUpdate first",
                   "cb:BeforeUpdate", "Update:R", "cb:AfterUpdate", "Late:R", "cb:AfterLate", "cb:Render",
                   // frame 2
                   "Fixed:R", "cb:BeforeUpdate first", "cb:BeforeUpdate", "Update:R", "routine:next",
                   "cb:AfterUpdate", "Late:R", "cb:AfterLate", "cb:Render", "routine:end", "Disable:D",
                   "Destroy:D"}));
}

TEST_F(EngineTest, CallbacksCanBeRemovedWhileTheirPhaseRuns) {
  // The first callback captures this id by reference because the id is known only after the second
  // callback has been added.
  Engine::CallbackId second = 0;
  Engine::AddFrameCallback(FramePhase::AfterUpdate, [&second] {
    Note("first");
    // In the first frame this removes a callback that the running phase has yet to reach, and it
    // must not be called any more. In the second frame the id is already gone and removing it
    // again changes nothing.
    Engine::RemoveFrameCallback(second);
  });
  second = Engine::AddFrameCallback(FramePhase::AfterUpdate, [] { Note("second"); });
  Engine::Frame(0.1f);
  Engine::Frame(0.1f);
  EXPECT_EQ(TakeJournal(), (Lines{"first", "first"}));
}

TEST_F(EngineTest, FixedStepsFollowAccumulatedTime) {
  int steps = 0;
  Recorder* r = MakeRecorded("R");
  r->recordFrameHooks = false;
  struct Counter : Component {
    int* steps = nullptr;
    float seenDelta = 0.0f;
    void FixedUpdate() override {
      ++*steps;
      seenDelta = Time::deltaTime();
    }
  };
  auto* counter = r->gameObject().AddComponent<Counter>();
  // This has to be set before the first frame with a fixed step, as FixedUpdate writes through the
  // pointer.
  counter->steps = &steps;
  // Time left over from a frame is carried to the next. 0.01 gives no step, 0.01 more makes 0.02
  // and one step, 0.05 gives two steps and leaves 0.01, and 0.016 on top makes 0.026, which is one
  // more step with 0.006 left.
  for (const auto& [dt, expectedTotal] : std::vector<std::pair<float, int>>{{0.01f, 0}, {0.01f, 1}, {0.05f, 3}, {0.016f, 4}}) {
    Engine::Frame(dt);
    EXPECT_EQ(steps, expectedTotal) << "after a frame of " << dt;
  }
  EXPECT_FLOAT_EQ(counter->seenDelta, 0.02f);  // deltaTime reads the fixed step inside FixedUpdate
  // Once the fixed steps are over, deltaTime reads the length of the frame again.
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.016f);
  EXPECT_EQ(Time::frameCount(), 4);
  // The clock is the sum of the frame lengths, 0.01 + 0.01 + 0.05 + 0.016. It is compared with a
  // tolerance because float sums round.
  EXPECT_NEAR(Time::time(), 0.086f, 1e-5);
}

TEST_F(EngineTest, DeltaIsClampedToAMaximumAndToOneFrameAfterResume) {
  Engine::Frame(5.0f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime());
  Engine::SendApplicationPause(true);
  Engine::Frame(0.2f);  // still paused: no clamp yet
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.2f);
  Engine::SendApplicationPause(false);
  // The first frame after the resume counts as one frame at the target rate, 1/60 s, whatever time
  // was passed in. The frame after it gets its full 0.3 s again, so the limit is used up by one
  // frame.
  Engine::Frame(0.3f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60.0f);
  Engine::Frame(0.3f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.3f);
  Engine::SetTargetFrameRate(30);
  // A resume with no pause before it limits the next frame too, now to 1/30 s because the limit
  // follows the target frame rate.
  Engine::SendApplicationPause(false);
  Engine::Frame(0.3f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 30.0f);
}

TEST_F(EngineTest, AppNotificationsReachEveryAwokenComponentOfEveryScene) {
  SceneManager::RegisterScene(0, "Main", [](Scene&) {
    MakeRecorded("scene")->recordFrameHooks = false;
    Recorder* hidden = MakeRecorded("hiddenAfterAwake");
    hidden->recordFrameHooks = false;
    // This object is inactive before its component is added, so the component does not wake. None
    // of the notifications below may reach it, and it gets no OnDestroy line either.
    GameObject* never = GameObject::Create("neverActive");
    never->SetActive(false);
    never->AddComponent<Recorder>("unawoken");
  });
  SceneManager::LoadScene(0);
  // Switched off only after its Awake, this object still hears the notifications. Having woken is
  // what counts, not being active.
  GameObject::Find("hiddenAfterAwake")->SetActive(false);
  Recorder* keeper = MakeRecorded("keeper");
  keeper->recordFrameHooks = false;
  DontDestroyOnLoad(&keeper->gameObject());
  Engine::Frame(0.1f);
  TakeJournal();

  Engine::SendApplicationFocus(false);
  Engine::SendApplicationPause(true);
  // Each notification goes through the objects of the loaded scene first and then through the
  // persistent ones.
  EXPECT_EQ(TakeJournal(), (Lines{"Blur:scene", "Blur:hiddenAfterAwake", "Blur:keeper", "Pause:scene",
                                  "Pause:hiddenAfterAwake", "Pause:keeper"}));
  Engine::SendApplicationQuit();
  EXPECT_TRUE(Engine::quitRequested());
  // Quitting tells everyone first and only then tears the scenes down. "hiddenAfterAwake" has no
  // Disable line because it was already disabled when its object was switched off.
  EXPECT_EQ(TakeJournal(), (Lines{"Quit:scene", "Quit:hiddenAfterAwake", "Quit:keeper", "Disable:scene",
                                  "Destroy:scene", "Destroy:hiddenAfterAwake", "Disable:keeper", "Destroy:keeper"}));
}

TEST_F(EngineTest, ResetGivesABlankEngine) {
  MakeRecorded("A")->StartCoroutine([]() -> Routine {
    while (true) co_await NextFrame{};
  }());
  const Engine::CallbackId staleId = Engine::AddFrameCallback(FramePhase::Render, [] { Note("callback"); });
  Engine::SetTargetFrameRate(30);
  Engine::RequestQuit();
  Engine::Run(1.0f);
  TakeJournal();
  Engine::Reset();
  // The reset destroys live objects through their normal hooks, even with a routine still waiting
  // on one of them.
  EXPECT_EQ(TakeJournal(), (Lines{"Disable:A", "Destroy:A"}));
  EXPECT_EQ(Time::frameCount(), 0);
  EXPECT_EQ(Time::time(), 0.0f);
  EXPECT_EQ(Engine::targetFrameRate(), 60);
  EXPECT_FALSE(Engine::quitRequested());
  EXPECT_EQ(SceneManager::sceneCount(), 0);
  // An empty journal here shows that the Render callback went with the reset, as it would have
  // left a line in this frame.
  Engine::Frame(0.1f);
  EXPECT_TRUE(TakeJournal().empty());

  // An id from before the reset never names a callback added after it.
  Engine::AddFrameCallback(FramePhase::Render, [] { Note("fresh"); });
  Engine::RemoveFrameCallback(staleId);
  Engine::Frame(0.1f);
  EXPECT_EQ(TakeJournal(), (Lines{"fresh"}));
}

TEST_F(EngineTest, FrameHookRegistersOnceAndAgainAfterAReset) {
  static FrameHook hook{FramePhase::AfterUpdate, 0, [] { Note("step"); }, [] { Note("dropped"); }};
  hook.Ensure();
  // The second call must add nothing, or the frame below would note "step" twice.
  hook.Ensure();
  Engine::Frame(0.1f);
  EXPECT_EQ(TakeJournal(), (Lines{"step"}));

  // The reset drops the registration and calls the hook's last function, which is the place to let
  // go of state tied to the old engine. The hook stays unregistered until Ensure is called again.
  Engine::Reset();
  EXPECT_FALSE(hook.registered());
  EXPECT_EQ(TakeJournal(), (Lines{"dropped"}));
  Engine::Frame(0.1f);
  EXPECT_TRUE(TakeJournal().empty());

  hook.Ensure();
  Engine::Frame(0.1f);
  EXPECT_EQ(TakeJournal(), (Lines{"step"}));
  // The hook is static and outlives this test, so it is left unregistered and its "dropped" line
  // is discarded.
  Engine::Reset();
  TakeJournal();
}

TEST_F(EngineTest, AHookThatThrowsIsLoggedAndTheFrameGoesOn) {
  std::vector<std::string> exceptions;
  const auto id = Log::AddListener([&exceptions](const std::string& m, const std::string&, LogType t) {
    if (t == LogType::Exception) exceptions.push_back(m);
  });
  Recorder* bad = MakeRecorded("Bad");
  bad->onUpdate = [](Recorder&) { throw std::runtime_error("broken table"); };
  MakeRecorded("Good");
  Engine::Frame(0.1f);
  // The listener holds a reference to the local vector, so it has to go before the test returns.
  Log::RemoveListener(id);
  EXPECT_EQ(exceptions, (Lines{"Update of \"Bad\" threw: broken table"}));
  // The exception ends only that one call. Good still gets its Update in the same pass, and Bad
  // itself still gets its LateUpdate.
  EXPECT_EQ(TakeJournal(), (Lines{"Awake:Bad", "Enable:Bad", "Awake:Good", "Enable:Good", "Start:Bad", "Start:Good",
                                  "Update:Bad", "Update:Good", "Late:Bad", "Late:Good"}));
}

TEST_F(EngineTest, RunAdvancesWholeFramesAndStopsOnQuit) {
  // One second in steps of 0.1 s makes ten frames.
  Engine::Run(1.0f, 0.1f);
  EXPECT_EQ(Time::frameCount(), 10);
  Recorder* r = MakeRecorded("Q");
  r->recordFrameHooks = false;
  r->onUpdate = [](Recorder&) {
    // The count goes on from the first run, so this is the second frame of the next one. That run
    // stops at 12 instead of going on to 20.
    if (Time::frameCount() == 12) Engine::RequestQuit();
  };
  Engine::Run(1.0f, 0.1f);
  EXPECT_EQ(Time::frameCount(), 12);
}

}  // namespace
}  // namespace zoomix::test
