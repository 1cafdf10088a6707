// Whole-file UTF-8 reads and writes, and the safe replacement of a file that must never be lost:
// WriteAtomically writes a temporary file in the same folder, flushes it to disk, keeps the old file
// as "<path>.bak" when asked, and renames the new one over the old. The backup is made by a hard
// link (or a copy) so `path` is never missing, even if the process dies between the steps.
// Delete returns true only when a file was removed. No function throws.
#pragma once
#include <optional>
#include <string>

namespace zoomix {

class Files {
 public:
  static std::optional<std::string> ReadAllText(const std::string& path);
  static bool WriteAllText(const std::string& path, const std::string& text);
  // False (and the old file untouched) when any step fails; `error` says which.
  static bool WriteAtomically(const std::string& path, const std::string& text, bool keepBackup,
                              std::string* error = nullptr);
  static bool Exists(const std::string& path);
  static bool Delete(const std::string& path);
  static bool Rename(const std::string& from, const std::string& to);
  static bool CreateDirectories(const std::string& dir);
};

}  // namespace zoomix
