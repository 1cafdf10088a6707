#include "server/SqliteCheckpointer.h"

#include <sqlite3.h>

#include "server/SqlDatabase.h"

namespace zoomix::cloud {

SqliteCheckpointer::SqliteCheckpointer(const std::string& path, int frames, std::mutex& writerMutex)
    : writerMutex_(writerMutex), frames_(frames), restartFrames_(8 * frames), nextFrames_(frames) {
  const int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    const std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    sqlite3_close(db_);
    throw SqlError("cannot open " + path + " for checkpoints: " + why);
  }
  sqlite3_busy_timeout(db_, 5000);
  // A connection checkpoints only once it has opened the log, which its first read does.
  char* error = nullptr;
  if (sqlite3_exec(db_, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string why = error ? error : "unknown";
    sqlite3_free(error);
    sqlite3_close(db_);
    throw SqlError("cannot read " + path + " for checkpoints: " + why);
  }
  thread_ = std::thread([this] { Run(); });
}

SqliteCheckpointer::~SqliteCheckpointer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
  sqlite3_close(db_);
}

void SqliteCheckpointer::Watch(sqlite3* writer) { sqlite3_wal_hook(writer, &SqliteCheckpointer::OnCommit, this); }

int SqliteCheckpointer::OnCommit(void* self, sqlite3*, const char*, int framesInLog) {
  auto* checkpointer = static_cast<SqliteCheckpointer*>(self);
  // A shorter log than at the last commit: the writer started it over, so the count starts again.
  if (framesInLog < checkpointer->lastFrames_) checkpointer->nextFrames_ = checkpointer->frames_;
  checkpointer->lastFrames_ = framesInLog;
  if (framesInLog < checkpointer->nextFrames_) return SQLITE_OK;
  checkpointer->nextFrames_ = framesInLog + checkpointer->frames_;
  {
    std::lock_guard lock(checkpointer->mutex_);
    checkpointer->due_ = true;
  }
  checkpointer->wake_.notify_one();
  return SQLITE_OK;
}

void SqliteCheckpointer::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return due_ || stopping_; });
    if (stopping_) return;
    due_ = false;
    lock.unlock();
    // Passive: copies what no reader still needs and leaves the rest for the next round. A failure
    // (the file busy for long) leaves the log as it is; the next commit past the limit tries again.
    int logFrames = 0;
    int copied = 0;
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
    // The writer starts the log again from its beginning only at a moment no reader is inside it,
    // which with look-ups always running may never come, and the log would grow without end. Past
    // a few rounds a restart checkpoint makes that moment: it holds the writer for as long as the
    // readers of the moment take to finish (the copying is done by then). SQLite's own wait for
    // the write lock polls with sleeps, and saves back to back leave it no gap to take the lock
    // in (the log then grew until the saves paused), so the writer is held here first.
    if (logFrames >= restartFrames_) {
      std::lock_guard writer(writerMutex_);
      sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
    }
    lock.lock();
  }
}

}  // namespace zoomix::cloud
