// GroupCommit: saves that arrive while another batch of saves is being written wait for it, and
// then all of them are written together, in one transaction. There is no writer thread: the first
// caller that finds no batch being written writes the queue itself (its own save among it), so a
// save alone costs no hand-over, and a save that waited costs one wake-up, as waiting for a lock
// would. A caller returns only once the transaction holding its save has committed (or failed), so
// an answer of success means the copy is as durable as a save of its own would be; what is shared
// is the commit, the dearest part: on SQLite the pages of the log, its locks and its index.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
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
  std::condition_variable wake;
};

class GroupCommit {
 public:
  // Writes the saves of the batch, in order, in one transaction, and sets each one's version or
  // error. When it throws, the transaction did not commit, and every save of the batch fails with
  // that exception (a version handed out inside it does not exist).
  using WriteBatch = std::function<void(const std::vector<PendingSave*>& batch)>;

  GroupCommit(WriteBatch write, std::size_t maxBatch);
  GroupCommit(const GroupCommit&) = delete;
  GroupCommit& operator=(const GroupCommit&) = delete;

  // The new version once committed; rethrows the batch writer's error for this save.
  std::int64_t Save(const std::string& userId, const std::string& data, std::int64_t now, int keep);

 private:
  // Writes up to maxBatch_ of the queue, oldest first. Called and returns under mutex_, which it
  // lets go of while writing.
  void WriteQueued(std::unique_lock<std::mutex>& lock);

  WriteBatch write_;
  std::size_t maxBatch_;
  std::mutex mutex_;
  std::deque<PendingSave*> queue_;
  bool writing_ = false;
};

}  // namespace zoomix::cloud
