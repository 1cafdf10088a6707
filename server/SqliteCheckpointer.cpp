#include "server/SqliteCheckpointer.h"

#include <sqlite3.h>

#include "server/SqlDatabase.h"

namespace zoomix::cloud {

SqliteCheckpointer::SqliteCheckpointer(const std::string& path, int frames) : frames_(frames) {
  const int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    const std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    sqlite3_close(db_);
    throw SqlError("cannot open " + path + " for checkpoints: " + why);
  }
  sqlite3_busy_timeout(db_, 5000);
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
  if (framesInLog < checkpointer->frames_) return SQLITE_OK;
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
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    lock.lock();
  }
}

}  // namespace zoomix::cloud
