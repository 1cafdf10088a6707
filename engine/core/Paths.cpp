// The data, content and assets folders.
#include "engine/core/Paths.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace zoomix {
namespace fs = std::filesystem;
namespace {

// Each folder is worked out on first request and then kept; its flag tells whether the stored
// string can be returned as it is.
struct PathsState {
  std::string dataDirSet;
  std::string dataDir;  // resolved and created
  bool dataResolved = false;
  std::string contentDir;
  bool contentResolved = false;
  std::string assetsDir;
  bool assetsResolved = false;
};

PathsState& State() {
  static PathsState state;
  return state;
}

// Relies on the Linux /proc link. If it cannot be read the result is empty, and the callers leave
// out the places relative to the executable.
std::string ExecutableDir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

// The repository root, from this file's own path at build time (a development checkout).
std::string SourceRoot() {
  // If the compiler was given a relative path this root is relative too, possibly empty, and then
  // depends on the working directory.
  fs::path p(__FILE__);
  return p.parent_path().parent_path().parent_path().string();  // engine/core/Paths.cpp -> root
}

// The order of the candidates is their priority. The error_code overload makes a path that cannot
// be examined count as no directory instead of throwing, and the canonical form removes ".."
// parts.
std::string FirstDirectory(const std::vector<fs::path>& candidates) {
  std::error_code ec;
  for (const auto& c : candidates) {
    if (!c.empty() && fs::is_directory(c, ec)) return fs::weakly_canonical(c, ec).string();
  }
  return std::string();
}

std::string DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Only an absolute XDG_DATA_HOME is used; a relative one is ignored and HOME is tried next.
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/zoomix";
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return std::string(home) + "/.local/share/zoomix";
  return "zoomix-data";
}

}  // namespace

const std::string& Paths::DataDir() {
  PathsState& s = State();
  if (!s.dataResolved) {
    s.dataDir = s.dataDirSet.empty() ? DefaultDataDir() : s.dataDirSet;
    while (s.dataDir.size() > 1 && s.dataDir.back() == '/') s.dataDir.pop_back();
    // A failure is only logged. The path is still kept, so creation is not tried again until
    // SetDataDir clears the flag.
    if (!Files::CreateDirectories(s.dataDir)) Log::Error("Cannot create the data folder " + s.dataDir);
    s.dataResolved = true;
  }
  return s.dataDir;
}

void Paths::SetDataDir(std::string dir) {
  // Nothing is created here; the next DataDir call does that. An empty dir brings back the
  // default.
  State().dataDirSet = std::move(dir);
  State().dataResolved = false;
}

const std::string& Paths::ContentDir() {
  PathsState& s = State();
  if (!s.contentResolved) {
    const fs::path exeDir = ExecutableDir();
    s.contentDir = FirstDirectory({exeDir.empty() ? fs::path() : exeDir / "content",
                                   exeDir.empty() ? fs::path() : exeDir / "../share/zoomix/content",
                                   fs::path(SourceRoot()) / "content"});
    if (s.contentDir.empty()) s.contentDir = "content";
    s.contentResolved = true;
  }
  return s.contentDir;
}

void Paths::SetContentDir(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  State().contentDir = std::move(dir);
  // An empty dir leaves the flag false, so the next ContentDir call searches again.
  State().contentResolved = !State().contentDir.empty();
}

const std::string& Paths::AssetsDir() {
  PathsState& s = State();
  if (!s.assetsResolved) {
    const fs::path exeDir = ExecutableDir();
    std::vector<fs::path> candidates;
    if (!exeDir.empty()) {
      candidates = {exeDir / "assets", exeDir / "../assets", exeDir / "../../assets", exeDir / "../share/zoomix/assets"};
    }
    candidates.push_back(fs::path(SourceRoot()) / "assets");
    s.assetsDir = FirstDirectory(candidates);
    // With no candidate found, the fallback is relative to the working directory and is not
    // checked for existence.
    if (s.assetsDir.empty()) s.assetsDir = "assets";
    s.assetsResolved = true;
  }
  return s.assetsDir;
}

void Paths::SetAssetsDir(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  State().assetsDir = std::move(dir);
  State().assetsResolved = !State().assetsDir.empty();
}

// Goes through DataDir, so the first call also creates the folder. fileName is appended as it is.
std::string Paths::InData(const std::string& fileName) { return DataDir() + "/" + fileName; }

}  // namespace zoomix
