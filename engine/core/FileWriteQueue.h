// FileWriteQueue: crash-safe replacements of files (Files::WriteAtomically) made on a writer thread,
// so a frame never waits for the disk to flush a save (a phone's flash can take tens of
// milliseconds). Writes land in the order they were queued. A write queued while an earlier one
// of the same path still waits drops that one (the file would only be replaced twice in a row)
// and goes to the back, so files still reach the disk in the order of their last writes. Each
// write's result reaches its `done` on the main thread at the start of the next frame (or in
// FlushAndReport), so a failure is still logged and told where the caller can act on it.
//
// Nothing sees a file older than a write already queued: every Files call that reads or changes a
// file first waits for the queued writes of that file and of the files named after it, and a
// direct Files::WriteAtomically waits for all of them. The engine flushes the queue when the game
// goes to the background, at quit and at reset. A write that must be on disk before the caller
// goes on (a paid purchase, a payout the server has marked as taken) uses Files::WriteAtomically.
//
// The browser build has no threads: there the write is made in the call; `done` still runs later.
//
//   FileWriteQueue::WriteAtomically(path, text, true, [](const FileWriteResult& r) {
//     if (!r.ok) Log::Error("cannot save: " + r.error);
//   });
#pragma once
#include <functional>
#include <string>

namespace zoomix {

struct FileWriteResult {
  bool ok = false;
  std::string error;        // why the file was not replaced (empty when ok)
  std::string backupError;  // why no fresh "<path>.bak" was kept, when one was asked for
};

class FileWriteQueue {
 public:
  using Done = std::function<void(const FileWriteResult&)>;

  // Call on the main thread.
  static void WriteAtomically(const std::string& path, std::string text, bool keepBackup, Done done = {});
  // Waits until every queued write is on disk; their `done` still run at the next frame. Returns at
  // once on the writer thread itself.
  static void Flush();
  // Waits only for the writes of `path` and of files named after it ("<path>.bak" and the like).
  static void FlushWritesOf(const std::string& path);
  // Flush, then runs every `done` waiting, here (call on the main thread).
  static void FlushAndReport();
  // Writes queued or being made.
  static bool idle();
};

}  // namespace zoomix
