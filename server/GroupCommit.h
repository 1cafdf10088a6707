// GroupCommit: saves that arrive at the same time are written together, in one transaction, by a
// writer thread. A caller blocks in Save until the transaction holding its save has committed, so
// an answer of success still means the copy is as durable as a save of its own would be; only the
// commit (the expensive part on both databases) is shared. A batch holds each user at most once,
// so a batch writer may treat its saves as independent rows; a user's further saves wait for a
// later batch.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zoomix::cloud {

struct PendingSave {
  PendingSave(const std::string& user, const std::string& copy, std::int64_t time, int kept)
      : userId(user), data(copy), now(time), keep(kept) {}

  const std::string& userId;
  const std::string& data;
  std::int64_t now;
  int keep;
  // Set by the batch writer: the new version, or why this save failed.
  std::int64_t version = 0;
  std::exception_ptr error;
  bool done = false;  // under the queue's mutex
  std::condition_variable finished;
};

class GroupCommit {
 public:
  // Writes every save of the batch in one transaction and sets each one's version or error. When
  // it throws, every save of the batch without a result fails with that exception.
  using WriteBatch = std::function<void(const std::vector<PendingSave*>& batch)>;

  GroupCommit(WriteBatch write, int writers, std::size_t maxBatch);
  // Writes what is queued, then stops the writers.
  ~GroupCommit();
  GroupCommit(const GroupCommit&) = delete;
  GroupCommit& operator=(const GroupCommit&) = delete;

  // The new version once committed; rethrows the batch writer's error for this save.
  std::int64_t Save(const std::string& userId, const std::string& data, std::int64_t now, int keep);

 private:
  void RunWriter();
  // Takes up to maxBatch_ queued saves of distinct users, oldest first. Called under mutex_.
  std::vector<PendingSave*> TakeBatch();

  WriteBatch write_;
  std::size_t maxBatch_;
  std::mutex mutex_;
  std::condition_variable queued_;
  std::deque<PendingSave*> queue_;
  bool stopping_ = false;
  std::vector<std::thread> writers_;
};

}  // namespace zoomix::cloud
