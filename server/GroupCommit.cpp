#include "server/GroupCommit.h"

#include <algorithm>

namespace zoomix::cloud {
namespace {

// Batches a caller writes after its own before it hands the writing on.
constexpr int kExtraRounds = 8;

}  // namespace

GroupCommit::GroupCommit(WriteBatch write, std::size_t maxBatch)
    : write_(std::move(write)), maxBatch_(std::max<std::size_t>(1, maxBatch)) {}

std::int64_t GroupCommit::Save(const std::string& userId, const std::string& data, std::int64_t now, int keep) {
  PendingSave save(userId, data, now, keep);
  {
    std::unique_lock lock(mutex_);
    queue_.push_back(&save);
    while (!save.done) {
      if (!writing_) {
        // Writes this save too unless the queue ahead of it fills the batch. Saves that queued
        // meanwhile are written next by the same caller, for a few rounds: handing the writing to
        // a waiting caller would put its wake-up between two commits.
        int rounds = 0;
        do {
          WriteQueued(lock);
        } while (!queue_.empty() && (!save.done || ++rounds < kExtraRounds));
        // The oldest waiting save's caller writes the next batch, unless a newcomer gets there
        // first (and takes that save along).
        if (!queue_.empty()) queue_.front()->wake.notify_one();
      } else {
        save.wake.wait(lock, [&] { return save.done || !writing_; });
      }
    }
  }
  if (save.error) std::rethrow_exception(save.error);
  return save.version;
}

void GroupCommit::WriteQueued(std::unique_lock<std::mutex>& lock) {
  const std::size_t count = std::min(maxBatch_, queue_.size());
  std::vector<PendingSave*> batch(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(count));
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(count));
  writing_ = true;
  lock.unlock();
  try {
    write_(batch);
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    for (PendingSave* s : batch) s->error = error;
  }
  lock.lock();
  writing_ = false;
  for (PendingSave* s : batch) {
    s->done = true;
    s->wake.notify_one();
  }
}

}  // namespace zoomix::cloud
