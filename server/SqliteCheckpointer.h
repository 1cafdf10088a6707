// SqliteCheckpointer: copies the write-ahead log back into the SQLite file on a thread of its own.
// SQLite does this inside the commit that fills the log past its limit, which stalls that save
// (and every save queued behind it) for the whole copy and its flush to disk. Here the writer's
// commits only report how long the log is; past the limit this thread runs a passive checkpoint,
// which never blocks the writer or the readers, and now and then a restart checkpoint so the log
// does not grow without end. Commits keep the durability they had: they are in the log when
// answered, and the log is flushed before its pages are copied.
#pragma once
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace zoomix::cloud {

class SqliteCheckpointer {
 public:
  // Checkpoints the database at `path` once a commit reports at least `frames` pages in the log.
  // `writerMutex` is the one the writing connection is used under: a restart checkpoint holds it,
  // so the writer waits for the restart instead of the restart polling for a gap between commits.
  SqliteCheckpointer(const std::string& path, int frames, std::mutex& writerMutex);
  ~SqliteCheckpointer();
  SqliteCheckpointer(const SqliteCheckpointer&) = delete;
  SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;

  // Makes the writing connection report its commits here instead of checkpointing itself.
  void Watch(sqlite3* writer);

 private:
  static int OnCommit(void* self, sqlite3* db, const char* name, int framesInLog);
  void Run();

  sqlite3* db_ = nullptr;
  std::mutex& writerMutex_;
  int frames_;
  int restartFrames_;
  // The log length that calls for the next checkpoint. A round that could not copy everything
  // (readers still in the log) leaves the log long: the next round waits until it has grown by
  // `frames_` again instead of running at every commit. Both are the writer's (its commits).
  int nextFrames_;
  int lastFrames_ = 0;  // the log length at the last commit
  std::mutex mutex_;
  std::condition_variable wake_;
  bool due_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace zoomix::cloud
