// The main-thread queue: work runs at the start of the next frame (before the frame's Update), in
// the order posted, never inside Post; work posted while the queue runs waits a frame; work from
// another thread arrives the same way; a blank reset throws queued work away.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "tests/engine/core/Recorder.h"

namespace zoomix::test {
namespace {

using Lines = std::vector<std::string>;

TEST_F(EngineTest, QueuedWorkRunsAtTheStartOfTheNextFrameInOrder) {
  Recorder* r = MakeRecorded("R");
  r->recordFrameHooks = false;
  r->onUpdate = [](Recorder&) { Note("Update"); };
  Frames(1);
  TakeJournal();

  MainThreadQueue::Post([] { Note("first"); });
  MainThreadQueue::Post([] {
    Note("second");
    MainThreadQueue::Post([] { Note("posted while running"); });
  });
  EXPECT_TRUE(TakeJournal().empty()) << "nothing runs inside Post";
  EXPECT_EQ(MainThreadQueue::pendingCount(), 2u);

  Frames(1);
  EXPECT_EQ(TakeJournal(), (Lines{"first", "second", "Update"}));
  Frames(1);
  EXPECT_EQ(TakeJournal(), (Lines{"posted while running", "Update"}));
  Frames(1);
  EXPECT_EQ(TakeJournal(), (Lines{"Update"}));
}

TEST_F(EngineTest, QueuedWorkFromAnotherThreadRunsOnTheMainThread) {
  MainThreadQueue::Attach();
  const std::thread::id mainThread = std::this_thread::get_id();
  std::thread::id ranOn{};
  std::thread worker([&ranOn] { MainThreadQueue::Post([&ranOn] { ranOn = std::this_thread::get_id(); }); });
  worker.join();
  EXPECT_EQ(ranOn, std::thread::id{});
  Frames(1);
  EXPECT_EQ(ranOn, mainThread);
}

TEST_F(EngineTest, QueuedWorkThatThrowsIsLoggedAndTheRestStillRuns) {
  MainThreadQueue::Post([] { throw std::runtime_error("boom"); });
  MainThreadQueue::Post([] { Note("after"); });
  Frames(1);
  EXPECT_EQ(TakeJournal(), (Lines{"after"}));
}

TEST_F(EngineTest, BlankResetDropsQueuedWorkAndTheQueueWorksAfterIt) {
  MainThreadQueue::Post([] { Note("old game"); });
  Engine::Reset();
  EXPECT_EQ(MainThreadQueue::pendingCount(), 0u);
  MainThreadQueue::Post([] { Note("new game"); });
  Frames(2);
  EXPECT_EQ(TakeJournal(), (Lines{"new game"}));
}

}  // namespace
}  // namespace zoomix::test
