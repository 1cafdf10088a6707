// Saves that share a commit: each caller gets the result its batch gave it, only after that batch
// was written, every save is written exactly once and in the order it queued, and a batch whose
// write fails fails every save in it (none of them may be reported as saved).
#include "server/GroupCommit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace zoomix::cloud {
namespace {

TEST(GroupCommitTest, EverySaveIsWrittenOnceInOrderAndReturnsOnlyAfterItsBatch) {
  std::mutex mutex;
  std::map<std::string, std::vector<std::string>> written;  // user -> data, in writing order
  std::atomic<int> batches{0};
  std::atomic<int> largest{0};
  std::int64_t nextVersion = 0;  // only the batch writer touches it, one batch at a time
  std::atomic<bool> writing{false};
  GroupCommit commit(
      [&](const std::vector<PendingSave*>& batch) {
        EXPECT_FALSE(writing.exchange(true)) << "two batches written at once";
        // Slow enough that callers queue up behind a batch.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        for (PendingSave* s : batch) {
          std::lock_guard lock(mutex);
          written[s->userId].push_back(s->data);
          s->version = ++nextVersion;
        }
        ++batches;
        largest = std::max<int>(largest, static_cast<int>(batch.size()));
        writing = false;
      },
      4);

  constexpr int kThreads = 12;
  constexpr int kSaves = 20;
  std::vector<std::thread> threads;
  std::vector<std::vector<std::int64_t>> versions(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      const std::string user = "user" + std::to_string(t);
      for (int i = 0; i < kSaves; ++i) {
        const std::string data = std::to_string(i);
        const std::int64_t version = commit.Save(user, data, 1, 20);
        // The batch holding this save has been written by the time it returns.
        std::lock_guard lock(mutex);
        ASSERT_EQ(written[user].size(), static_cast<std::size_t>(i + 1));
        EXPECT_EQ(written[user].back(), data);
        versions[t].push_back(version);
      }
    });
  }
  for (std::thread& th : threads) th.join();

  std::vector<std::int64_t> all;
  for (const auto& v : versions) all.insert(all.end(), v.begin(), v.end());
  std::sort(all.begin(), all.end());
  ASSERT_EQ(all.size(), static_cast<std::size_t>(kThreads * kSaves));
  for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i], static_cast<std::int64_t>(i + 1));
  EXPECT_LE(largest.load(), 4) << "a batch larger than its limit";
  EXPECT_LT(batches.load(), kThreads * kSaves) << "no save shared a commit";
}

TEST(GroupCommitTest, ABatchThatFailsFailsEverySaveInItAndTheNextBatchesGoOn) {
  std::atomic<int> failing{0};
  std::atomic<int> saved{0};
  std::atomic<int> refused{0};
  GroupCommit commit(
      [&](const std::vector<PendingSave*>& batch) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        // A version handed out before the commit failed must not reach its caller.
        for (PendingSave* s : batch) s->version = 7;
        if (failing++ % 2 == 0) throw std::runtime_error("disk full");
      },
      64);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 10; ++i) {
        try {
          EXPECT_EQ(commit.Save("user" + std::to_string(t), "{}", 1, 20), 7);
          ++saved;
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "disk full");
          ++refused;
        }
      }
    });
  }
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(saved + refused, 80);
  EXPECT_GT(saved.load(), 0);
  EXPECT_GT(refused.load(), 0);
}

}  // namespace
}  // namespace zoomix::cloud
