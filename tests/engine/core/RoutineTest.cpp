// Routine lifetime and timing: start at once, waits of each kind, nesting, overlap, and every way a
// routine ends (stop by handle, stop all, deactivation, destruction, its own object destroyed).
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Time.h"
#include "tests/engine/core/Recorder.h"

namespace zoomix::test {
namespace {

using Lines = std::vector<std::string>;

// Counts live coroutine frames through a local that every routine below holds.
int& LiveFrames() {
  static int live = 0;
  return live;
}
// A token is a local in a coroutine body, so it is built when the body starts and destroyed when
// the body ends or when the suspended frame is destroyed. Copying is deleted because a copy would
// run the destructor without the matching increment and unbalance the count.
struct FrameToken {
  FrameToken() { ++LiveFrames(); }
  ~FrameToken() { --LiveFrames(); }
  FrameToken(const FrameToken&) = delete;
  FrameToken& operator=(const FrameToken&) = delete;
};

// Takes the name by value because parameters are copied into the coroutine frame; a reference to
// the caller's temporary would dangle after the first wait. With steps = 2 it notes 0 at once, 1
// after one frame and "end" after two.
Routine Ticker(std::string name, int steps) {
  FrameToken token;
  for (int i = 0; i < steps; ++i) {
    Note(name + ":" + std::to_string(i));
    co_await NextFrame{};
  }
  Note(name + ":end");
}

// `depth` levels of awaited routines; the innermost waits `frames` frames.
Routine Nested(int depth, int* reached, int frames = 1) {
  FrameToken token;
  if (depth == 0) {
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    *reached += 1;
    co_return;
  }
  // The count rises on the way back out, so a call with depth 3 leaves 4 in reached once the whole
  // chain has ended, and 0 while the innermost level still waits.
  co_await Nested(depth - 1, reached, frames);
  *reached += 1;
}

Routine WaitSeconds(float seconds) {
  FrameToken token;
  co_await WaitForSeconds{seconds};
  Note("waited at frame " + std::to_string(Time::frameCount()));
}

// Gives each test an active owner whose Awake, Enable and Start are already past, so the journal
// holds just what the test causes.
class RoutineTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    owner = MakeRecorded("O");
    owner->recordFrameHooks = false;
    // This is frame 1. It gets Start out of the way, and later frame numbers are counted from it.
    Engine::Frame(0.1f);
    TakeJournal();
  }
  void TearDown() override {
    // The base teardown resets the engine first, which has to release routines that are still
    // suspended; only then must the token count be back to zero.
    EngineTest::TearDown();
    EXPECT_EQ(LiveFrames(), 0) << "a routine frame leaked";
  }
  Recorder* owner = nullptr;
};

TEST_F(RoutineTest, RunsAtOnceToFirstWaitThenOncePerFrameAfterUpdate) {
  owner->onUpdate = [](Recorder&) { Note("Update"); };
  owner->StartCoroutine(Ticker("t", 2));
  Note("started");
  Frames(3);
  // "t:0" precedes "started" because StartCoroutine runs the body up to its first wait before it
  // returns. In each later frame the resumed step comes after Update, and the third frame has
  // nothing left to resume.
  EXPECT_EQ(TakeJournal(), (Lines{"t:0", "started", "Update", "t:1", "Update", "t:end", "Update"}));
}

TEST_F(RoutineTest, TwoRoutinesOfOneObjectOverlap) {
  owner->StartCoroutine(Ticker("a", 2));
  owner->StartCoroutine(Ticker("b", 1));
  Frames(2);
  EXPECT_EQ(TakeJournal(), (Lines{"a:0", "b:0", "a:1", "b:end", "a:end"}));
}

TEST_F(RoutineTest, AwaitedRoutinesRunToTheirEndManyLevelsDeep) {
  int reached = 0;
  bool done = false;
  // The pointers are passed as parameters, not captured: the lambda is a temporary that dies at
  // the end of this statement, while parameters live on in the coroutine frame.
  owner->StartCoroutine([](int* r, bool* d) -> Routine {
    co_await Nested(40, r);
    *d = true;
  }(&reached, &done));
  EXPECT_EQ(reached, 0);
  // One frame is enough for all levels: the innermost wait ends and each finished routine resumes
  // its awaiter in the same frame, giving 40 + 1 increments.
  Frames(1);
  EXPECT_EQ(reached, 41);
  EXPECT_TRUE(done);
}

TEST_F(RoutineTest, WaitForSecondsCountsGameTimeAndZeroStillYieldsOneFrame) {
  struct Case {
    float seconds;
    float dt;
    std::int64_t resumeFrame;  // the owner's setup ran frame 1
  };
  // The wait starts in frame 1 and ends in the first frame where the summed dt reaches it. For
  // 0.25 s at 0.1 the sums are 0.1, 0.2 and 0.3 in frames 2, 3 and 4, so it resumes in frame 4.
  // Zero seconds still resumes in frame 2.
  for (const Case c : {Case{0.0f, 0.1f, 2}, Case{0.3f, 0.1f, 4}, Case{0.25f, 0.1f, 4}, Case{0.5f, 0.25f, 3}}) {
    // Restarts the frame count for each case. It also destroys the previous owner, so a new one
    // must be made before anything uses the pointer.
    Engine::Reset();
    owner = MakeRecorded("O");
    owner->recordFrameHooks = false;
    Engine::Frame(c.dt);
    TakeJournal();
    owner->StartCoroutine(WaitSeconds(c.seconds));
    Frames(4, c.dt);
    EXPECT_EQ(TakeJournal(), (Lines{"waited at frame " + std::to_string(c.resumeFrame)}))
        << c.seconds << " s at dt " << c.dt;
  }
}

TEST_F(RoutineTest, WaitUntilIsTestedOncePerFrameFromTheNextFrame) {
  int tests = 0;
  int counter = 0;
  owner->StartCoroutine([](int* t, int* c) -> Routine {
    co_await WaitUntil{[t, c] {
      ++*t;
      return *c >= 3;
    }};
    Note("condition met");
  }(&tests, &counter));
  EXPECT_EQ(tests, 0);
  for (int i = 0; i < 5; ++i) {
    ++counter;
    Engine::Frame(0.1f);
  }
  // The counter is raised before each frame, so the tests see 1, 2 and 3. The third succeeds, and
  // frames 4 and 5 test nothing more.
  EXPECT_EQ(tests, 3);
  EXPECT_EQ(TakeJournal(), Lines{"condition met"});
}

TEST_F(RoutineTest, FixedAndEndOfFrameWaits) {
  Engine::AddFrameCallback(FramePhase::Render, [] { Note("Render"); });
  owner->recordFixed = true;
  owner->StartCoroutine([]() -> Routine {
    co_await WaitForFixedUpdate{};
    Note("after fixed");
    co_await WaitForEndOfFrame{};
    Note("end of frame");
  }());
  Engine::Frame(0.01f);  // no fixed step yet
  Engine::Frame(0.01f);  // one step
  // The first frame has no fixed step, so it only renders. In the second, the fixed wait resumes
  // after the FixedUpdate hooks, and the end-of-frame wait begun there is met in the same frame,
  // after Render.
  EXPECT_EQ(TakeJournal(), (Lines{"Render", "Fixed:O", "after fixed", "Render", "end of frame"}));
}

// Each way of ending a routine: none runs more of its code, every frame is freed.
struct StopCase {
  const char* name;
  std::function<void(Recorder& owner, RoutineHandle handle)> stop;
};

class RoutineStopTest : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStopTest, EndsWithoutRunningMoreCode) {
  GameObject* child = GameObject::Create("child", &owner->transform());
  auto* childRecorder = child->AddComponent<Recorder>("c");
  childRecorder->recordFrameHooks = false;
  int reached = 0;
  const RoutineHandle handle = owner->StartCoroutine([](int* r) -> Routine {
    FrameToken token;
    // Ten frames of waiting outlast the few frames this test runs, so a handle that no longer runs
    // was ended by the stop and not by finishing.
    co_await Nested(3, r, 10);  // suspended four levels down
    Note("outer resumed");
  }(&reached));
  // A second routine on a child object. Some ways of stopping leave it running, so the journal
  // check below looks only for the outer routine's line; teardown still checks that its frame is
  // freed.
  childRecorder->StartCoroutine(Ticker("child", 5));
  ASSERT_TRUE(handle.IsRunning());
  GetParam().stop(*owner, handle);
  // Destroy does its work during a frame and not inside the call, so the handle is checked after
  // frames have run.
  Frames(3);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(reached, 0);
  for (const std::string& line : TakeJournal()) EXPECT_NE(line, "outer resumed");
}

const StopCase kStopCases[] = {
    {"StopCoroutineByHandle", [](Recorder& o, RoutineHandle h) { o.StopCoroutine(h); }},
    {"StopAllCoroutines", [](Recorder& o, RoutineHandle) { o.StopAllCoroutines(); }},
    {"DeactivateObject", [](Recorder& o, RoutineHandle) { o.gameObject().SetActive(false); }},
    {"DestroyObject", [](Recorder& o, RoutineHandle) { Destroy(&o.gameObject()); }},
    {"DestroyComponent", [](Recorder& o, RoutineHandle) { Destroy(&o); }},
    {"DestroyAfterOneFrame",
     [](Recorder& o, RoutineHandle) {
       // Lets the innermost level resume once and suspend again, so the stop meets a chain that
       // has already been resumed by the frame loop.
       Engine::Frame(0.1f);
       Destroy(&o);
     }},
};

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Ways, RoutineStopTest, ::testing::ValuesIn(kStopCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, DeactivatingTheParentEndsTheChildrensRoutines) {
  GameObject* child = GameObject::Create("child", &owner->transform());
  auto* childRecorder = child->AddComponent<Recorder>("c");
  childRecorder->recordFrameHooks = false;
  const RoutineHandle h = childRecorder->StartCoroutine(Ticker("child", 5));
  owner->gameObject().SetActive(false);
  EXPECT_FALSE(h.IsRunning());
  owner->gameObject().SetActive(true);  // reactivation does not bring it back
  Frames(2);
  // "Start:c" comes last and once: the child was created, disabled and enabled again before any
  // frame ran, and Start waits for the first frame.
  EXPECT_EQ(TakeJournal(), (Lines{"Awake:c", "Enable:c", "child:0", "Disable:O", "Disable:c", "Enable:O", "Enable:c", "Start:c"}));
}

TEST_F(RoutineTest, DisablingOnlyTheComponentKeepsItsRoutines) {
  owner->StartCoroutine(Ticker("t", 2));
  owner->SetEnabled(false);
  Frames(2);
  // The routine belongs to the component but does not depend on its enabled flag; compare the
  // deactivated object above, where the routine ends.
  EXPECT_EQ(TakeJournal(), (Lines{"t:0", "Disable:O", "t:1", "t:end"}));
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnObjectStopsAtItsNextWait) {
  owner->StartCoroutine([](Recorder* self) -> Routine {
    FrameToken token;
    co_await NextFrame{};
    // Destruction is deferred, so self stays valid for the rest of this step and the disable and
    // destroy hooks are noted after it.
    Destroy(&self->gameObject());
    Note("same step goes on");
    co_await NextFrame{};
    Note("never");
  }(owner));
  Frames(3);
  EXPECT_EQ(TakeJournal(), (Lines{"same step goes on", "Disable:O", "Destroy:O"}));
}

TEST_F(RoutineTest, StopByHandleFromInsideItselfAndStaleHandlesAreHarmless) {
  RoutineHandle self;
  // The routine gets the address of the handle because its first step runs before StartCoroutine
  // has returned one. It reads the handle only after a wait, when the assignment is done.
  self = owner->StartCoroutine([](Recorder* o, RoutineHandle* h) -> Routine {
    FrameToken token;
    co_await NextFrame{};
    // Stopping the routine that is now executing cannot free its frame at once; it runs on to the
    // next wait and ends there.
    o->StopCoroutine(*h);
    Note("finishes the step");
    co_await NextFrame{};
    Note("never");
  }(owner, &self));
  Frames(2);
  owner->StopCoroutine(self);  // stale: nothing happens
  owner->StopCoroutine(RoutineHandle{});
  EXPECT_EQ(TakeJournal(), Lines{"finishes the step"});
}

TEST_F(RoutineTest, ExceptionIsLoggedAndEndsTheChain) {
  std::vector<std::string> errors;
  const auto id = Log::AddListener([&errors](const std::string& m, const std::string&, LogType type) {
    if (type == LogType::Exception) errors.push_back(m);
  });
  owner->StartCoroutine([]() -> Routine {
    FrameToken token;
    // The inner routine throws after a wait, so the exception arises in a later frame, not inside
    // StartCoroutine. It is logged once for the whole chain, and the awaiting routine does not
    // continue.
    co_await []() -> Routine {
      co_await NextFrame{};
      throw std::runtime_error("boom");
    }();
    Note("never");
  }());
  Frames(2);
  Log::RemoveListener(id);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("boom"), std::string::npos);
  EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(RoutineTest, InactiveObjectStartsNoRoutine) {
  owner->gameObject().SetActive(false);
  const RoutineHandle h = owner->StartCoroutine(Ticker("t", 1));
  EXPECT_FALSE(h.IsRunning());
  // No "t:0" line: the first step, which otherwise runs inside StartCoroutine, is skipped too, and
  // the returned handle is not running.
  EXPECT_EQ(TakeJournal(), Lines{"Disable:O"});
}

}  // namespace
}  // namespace zoomix::test
