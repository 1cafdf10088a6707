// Writes made off the frame: they land in the order of their last writes (a newer write of a path
// drops one still waiting), a read of a file through Files waits for that file's writes only, a
// failure keeps the old file, and each result is told on the main thread at the next frame (or at
// FlushAndReport).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/FileWriteQueue.h"
#include "engine/core/Files.h"

namespace zoomix {
namespace {
namespace fs = std::filesystem;

// The change observer runs on the writer thread after each write. It holds the writer at its first
// call until the test lets it go, so the next writes wait in the queue for certain, and records
// which of the two files exist after each later write.
struct WriterGate {
  std::atomic<bool> open{false};
  std::atomic<bool> heldOnce{false};
  std::mutex mutex;
  std::vector<std::string> seen;
  std::string a, b;
};
WriterGate* g_gate = nullptr;

void ObserveWrite() {
  WriterGate& g = *g_gate;
  if (!g.heldOnce.exchange(true)) {
    while (!g.open.load()) std::this_thread::yield();
    return;
  }
  std::lock_guard<std::mutex> lock(g.mutex);
  g.seen.push_back(std::string(fs::exists(g.a) ? "a" : "-") + (fs::exists(g.b) ? "b" : "-"));
}

class FileWriteQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zoomix-writes-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    FileWriteQueue::FlushAndReport();
    Files::SetChangeObserver(nullptr);
    Engine::Reset();
    fs::remove_all(dir);
  }
  std::string dir;
};

TEST_F(FileWriteQueueTest, WritesLandInTheOrderOfTheirLastWritesAndTellEachCallerAtTheNextFrame) {
  WriterGate gate;
  gate.a = dir + "/a.json";
  gate.b = dir + "/b.json";
  ASSERT_TRUE(Files::WriteAllText(dir + "/other.txt", "x"));
  g_gate = &gate;
  Files::SetChangeObserver(&ObserveWrite);

  std::vector<std::string> told;
  const auto tell = [&told](const std::string& name) {
    return [&told, name](const FileWriteResult& r) { told.push_back(name + (r.ok ? " ok" : " failed: " + r.error)); };
  };
  FileWriteQueue::WriteAtomically(dir + "/first.json", "0", false, tell("first"));  // the writer holds here
  while (!gate.heldOnce.load()) std::this_thread::yield();
  FileWriteQueue::WriteAtomically(gate.a, "a1", true, tell("a1"));
  FileWriteQueue::WriteAtomically(gate.b, "b1", true, tell("b1"));
  FileWriteQueue::WriteAtomically(gate.a, "a2", true, tell("a2"));  // drops a1 and goes behind b1
  FileWriteQueue::WriteAtomically(dir + "/no-such-folder/c.json", "c", false, tell("c"));
  EXPECT_FALSE(FileWriteQueue::idle());
  // A file no queued write touches is read at once, the writer still held (waiting would hang).
  EXPECT_EQ(Files::ReadAllText(dir + "/other.txt"), "x");
  gate.open = true;

  EXPECT_EQ(Files::ReadAllText(gate.a), "a2");  // a read waits for the writes of its file
  FileWriteQueue::Flush();
  EXPECT_TRUE(FileWriteQueue::idle());
  {
    std::lock_guard<std::mutex> lock(gate.mutex);
    EXPECT_EQ(gate.seen, (std::vector<std::string>{"-b", "ab"}));  // b1 landed first, a1 never
  }
  EXPECT_FALSE(fs::exists(gate.a + ".bak"));  // the dropped write left no backup of itself
  EXPECT_TRUE(told.empty()) << "results are told on the main thread, at the next frame";

  Engine::Frame(1.0f / 60.0f);
  ASSERT_EQ(told.size(), 5u);
  EXPECT_EQ(told[0], "first ok");
  EXPECT_EQ(told[1], "b1 ok");
  EXPECT_EQ(told[2], "a1 ok");  // told with the write that took its place
  EXPECT_EQ(told[3], "a2 ok");
  EXPECT_NE(told[4].find("c failed: cannot create"), std::string::npos) << told[4];
  EXPECT_FALSE(fs::exists(dir + "/no-such-folder"));
  g_gate = nullptr;
}

TEST_F(FileWriteQueueTest, AFailedWriteKeepsTheOldFileAndADirectWriteComesAfterEveryQueuedOne) {
  const std::string path = dir + "/save.json";
  ASSERT_TRUE(Files::WriteAtomically(path, "old", true));
  fs::create_directories(path + ".bak/in-the-way");  // no backup can be kept: the write still happens
  std::vector<FileWriteResult> told;
  FileWriteQueue::WriteAtomically(path, "queued", true, [&told](const FileWriteResult& r) { told.push_back(r); });
  ASSERT_TRUE(Files::WriteAtomically(path, "direct", false));  // must not be overwritten by the queue
  FileWriteQueue::FlushAndReport();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_TRUE(told[0].ok);
  EXPECT_FALSE(told[0].backupError.empty());
  EXPECT_EQ(Files::ReadAllText(path), "direct");

  // A folder where the file should be: the write fails and the old content stays.
  const std::string blocked = dir + "/blocked";
  ASSERT_TRUE(Files::WriteAtomically(blocked + ".json", "kept", false));
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  told.clear();
  FileWriteQueue::WriteAtomically(blocked + ".json", "lost", false, [&told](const FileWriteResult& r) { told.push_back(r); });
  FileWriteQueue::FlushAndReport();
  fs::permissions(dir, fs::perms::owner_all);
  ASSERT_EQ(told.size(), 1u);
  if (::geteuid() != 0) {  // root writes anyway
    EXPECT_FALSE(told[0].ok);
    EXPECT_NE(told[0].error.find("blocked.json"), std::string::npos) << told[0].error;
    EXPECT_EQ(Files::ReadAllText(blocked + ".json"), "kept");
  }
}

}  // namespace
}  // namespace zoomix
