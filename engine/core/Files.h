// Whole-file UTF-8 reads and writes, and the safe replacement of a file that must never be lost:
// WriteAtomically writes a temporary file in the same folder, flushes it to disk, keeps the old file
// as "<path>.bak" when asked, and renames the new one over the old. The backup is made by a hard
// link (or a copy) so `path` is never missing, even if the process dies between the steps. The
// backup is a second line of defence, never a gate: when it cannot be made the write still happens.
// Delete returns true only when a file was removed. No function throws. Each function but
// CreateDirectories first waits for the queued writes (FileWriteQueue) of its file, so it never
// sees a file older than a write already asked for; WriteAtomically waits for all of them.
// A change observer (the browser build's, which copies the files to the browser's storage) hears
// every write, rename and removal that succeeded.
#pragma once
#include <optional>
#include <string>

namespace zoomix {

class Files {
 public:
  static std::optional<std::string> ReadAllText(const std::string& path);
  static bool WriteAllText(const std::string& path, const std::string& text);
  // False (and the old file untouched) when any step of the write fails; `error` says which. A
  // backup that cannot be made does not stop the write: the file is still replaced, true is
  // returned and `backupError` (when given) says why there is no fresh backup.
  static bool WriteAtomically(const std::string& path, const std::string& text, bool keepBackup,
                              std::string* error = nullptr, std::string* backupError = nullptr);
  static bool Exists(const std::string& path);
  static bool Delete(const std::string& path);
  static bool Rename(const std::string& from, const std::string& to);
  static bool CreateDirectories(const std::string& dir);

  using ChangeObserver = void (*)();
  // Called after each change that succeeded; nullptr (the default) for none.
  static void SetChangeObserver(ChangeObserver observer);
};

}  // namespace zoomix
