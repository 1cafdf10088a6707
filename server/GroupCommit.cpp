#include "server/GroupCommit.h"

#include <algorithm>

namespace zoomix::cloud {

GroupCommit::GroupCommit(WriteBatch write, int writers, std::size_t maxBatch)
    : write_(std::move(write)), maxBatch_(std::max<std::size_t>(1, maxBatch)) {
  for (int i = 0; i < std::max(1, writers); ++i) writers_.emplace_back([this] { RunWriter(); });
}

GroupCommit::~GroupCommit() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  queued_.notify_all();
  for (std::thread& writer : writers_) writer.join();
}

std::int64_t GroupCommit::Save(const std::string& userId, const std::string& data, std::int64_t now, int keep) {
  PendingSave save(userId, data, now, keep);
  {
    std::unique_lock lock(mutex_);
    queue_.push_back(&save);
    queued_.notify_one();
    save.finished.wait(lock, [&] { return save.done; });
  }
  if (save.error) std::rethrow_exception(save.error);
  return save.version;
}

std::vector<PendingSave*> GroupCommit::TakeBatch() {
  std::vector<PendingSave*> batch;
  for (auto it = queue_.begin(); it != queue_.end() && batch.size() < maxBatch_;) {
    const bool userTaken = std::any_of(batch.begin(), batch.end(),
                                       [&](const PendingSave* s) { return s->userId == (*it)->userId; });
    if (userTaken) {
      ++it;
    } else {
      batch.push_back(*it);
      it = queue_.erase(it);
    }
  }
  return batch;
}

void GroupCommit::RunWriter() {
  for (;;) {
    std::vector<PendingSave*> batch;
    {
      std::unique_lock lock(mutex_);
      queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, and nothing left to write
      batch = TakeBatch();
      // More of the queue than this batch took: another writer may start on it now.
      if (!queue_.empty()) queued_.notify_one();
    }
    try {
      write_(batch);
    } catch (...) {
      const std::exception_ptr error = std::current_exception();
      // The transaction did not commit: a version handed out inside it does not exist.
      for (PendingSave* s : batch) {
        if (!s->error) s->error = error;
      }
    }
    std::lock_guard lock(mutex_);
    for (PendingSave* s : batch) {
      s->done = true;
      s->finished.notify_one();
    }
  }
}

}  // namespace zoomix::cloud
