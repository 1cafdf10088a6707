// Whole-file reads and writes, and the crash-safe replacement of a file.
#include "engine/core/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/FileWriteQueue.h"

namespace zoomix {
namespace fs = std::filesystem;
namespace {

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// Reads errno as it stands, so the callers below build their message before the close or unlink
// that could overwrite it.
std::string ErrnoText(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// write may take only part of the data, so the loop goes on from where it stopped: if 4 of 10
// bytes are taken, the next call offers 6 from offset 4. Empty text succeeds without a call.
bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      // A signal interrupted the call before any byte was taken, so the same range is tried again.
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A rename is recorded in the directory, which fsync on the file itself doesn't cover. Failures
// here are not reported. An empty dir comes from a bare file name and means the current directory.
void SyncDirectory(const fs::path& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Makes "<path>.bak" a copy of the current file without ever leaving `path` missing: a hard link
// when the file system has them, else a copy; either goes through a temporary name.
bool KeepBackup(const fs::path& path, std::string* error) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return true;
  const fs::path bak = path.string() + ".bak";
  const fs::path bakTmp = path.string() + ".bak.tmp";
  // link refuses a name that exists, so a temporary left by an interrupted run has to go first.
  fs::remove(bakTmp, ec);
  // The link shares the old contents without copying them. They survive as the backup because
  // WriteAtomically then renames a new file into place instead of writing into this one.
  if (::link(path.c_str(), bakTmp.c_str()) != 0) {
    ec.clear();
    fs::copy_file(path, bakTmp, fs::copy_options::overwrite_existing, ec);
    if (ec) {
      SetError(error, "cannot copy " + path.string() + " to " + bakTmp.string() + ": " + ec.message());
      return false;
    }
  }
  // Replaces the previous backup in one step, so it stays in place until the new one is complete.
  fs::rename(bakTmp, bak, ec);
  if (ec) {
    SetError(error, "cannot rename " + bakTmp.string() + " to " + bak.string() + ": " + ec.message());
    fs::remove(bakTmp, ec);
    return false;
  }
  return true;
}

// Called on whichever thread made the change, which for queued writes is the FileWriteQueue writer
// thread.
Files::ChangeObserver g_changeObserver = nullptr;

// Passes `changed` through, telling the observer when it is true.
bool Changed(bool changed) {
  if (changed && g_changeObserver) g_changeObserver();
  return changed;
}

}  // namespace

void Files::SetChangeObserver(ChangeObserver observer) { g_changeObserver = observer; }

std::optional<std::string> Files::ReadAllText(const std::string& path) {
  FileWriteQueue::FlushWritesOf(path);
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  // Only the input stream is checked: inserting an empty file sets the fail bit on `out`, yet the
  // result is rightly an empty string, distinct from nullopt.
  if (in.bad()) return std::nullopt;
  return out.str();
}

bool Files::WriteAllText(const std::string& path, const std::string& text) {
  FileWriteQueue::FlushWritesOf(path);
  // Truncation discards the old contents at once, so a crash before the write ends can leave a
  // short file; WriteAtomically avoids that.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Pushes buffered bytes out now, so that a failed write shows in the stream state tested next.
  out.flush();
  return Changed(static_cast<bool>(out));
}

bool Files::WriteAtomically(const std::string& path, const std::string& text, bool keepBackup, std::string* error,
                            std::string* backupError) {
  // The queue's writer thread also comes through here, while its own job is marked as being
  // written; Flush returns at once on that thread, or it would wait for itself.
  FileWriteQueue::Flush();  // after every queued write, so files still land in the order written
  static std::atomic<unsigned> counter{0};
  const fs::path target(path);
  // Process id and counter keep concurrent writers apart, as in "a.json.tmp-812-3". Being beside
  // the target keeps the rename within one directory.
  const std::string tmp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    SetError(error, ErrnoText("cannot create", tmp));
    return false;
  }
  if (!WriteAll(fd, text)) {
    SetError(error, ErrnoText("cannot write", tmp));
    ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  }
  // The data must reach the disk before the rename does, or a crash could leave the final name on
  // an incomplete file.
  if (::fsync(fd) != 0) {
    SetError(error, ErrnoText("cannot flush", tmp));
    ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  }
  if (::close(fd) != 0) {
    SetError(error, ErrnoText("cannot close", tmp));
    ::unlink(tmp.c_str());
    return false;
  }
  // The new text is safe on disk by now; refusing to write it because the old copy could not be
  // kept would lose it instead.
  if (backupError) backupError->clear();
  if (keepBackup) {
    std::string why;
    if (!KeepBackup(target, &why) && backupError) *backupError = why;
  }
  // Readers find either the whole old file or the whole new one. Every failure return up to and
  // including this one leaves the target's contents as they were.
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    SetError(error, ErrnoText("cannot rename " + tmp + " to", path));
    ::unlink(tmp.c_str());
    return false;
  }
  SyncDirectory(target.parent_path());
  return Changed(true);
}

bool Files::Exists(const std::string& path) {
  FileWriteQueue::FlushWritesOf(path);
  std::error_code ec;
  return fs::exists(path, ec);
}

bool Files::Delete(const std::string& path) {
  FileWriteQueue::FlushWritesOf(path);
  std::error_code ec;
  return Changed(fs::remove(path, ec));
}

// Waits for both names: a write still queued for `from` would recreate it after the move, and one
// for `to` would replace the moved file.
bool Files::Rename(const std::string& from, const std::string& to) {
  FileWriteQueue::FlushWritesOf(from);
  FileWriteQueue::FlushWritesOf(to);
  std::error_code ec;
  fs::rename(from, to, ec);
  return Changed(!ec);
}

bool Files::CreateDirectories(const std::string& dir) {
  if (dir.empty()) return false;
  std::error_code ec;
  fs::create_directories(dir, ec);
  // Asks for the end state because create_directories returns false for a directory that already
  // exists, which counts as success here.
  return fs::is_directory(dir, ec);
}

}  // namespace zoomix
