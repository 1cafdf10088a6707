// Text resources by name from the content folder.
#include "engine/core/Resources.h"

#include <filesystem>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace zoomix {
namespace fs = std::filesystem;
namespace {

// A resource name stays inside the content folder: relative, no ".." step, no NUL.
bool IsSafeName(const std::string& name) {
  // The empty test comes first because front() needs at least one character.
  if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos) return false;
  // Compared step by step, so "a/../b" is refused while "a..b" passes.
  for (const auto& part : fs::path(name)) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

std::string Resources::TextPath(const std::string& name) {
  if (!IsSafeName(name)) {
    Log::Error("Resources: refusing the resource name \"" + name + "\" (absolute or with \"..\")");
    return std::string();
  }
  const std::string base = Paths::ContentDir() + "/" + name;
  std::error_code ec;
  // The bare name goes first: "animalData.json" is found as it stands, while "animalData" moves on
  // to ".json" when no regular file has the bare name.
  for (const char* ext : {"", ".json", ".txt", ".tsv"}) {
    const std::string candidate = base + ext;
    // With ec, a file system error counts as not found instead of throwing; a folder of that name
    // is passed over.
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  return std::string();
}

bool Resources::TextExists(const std::string& name) { return !TextPath(name).empty(); }

std::optional<std::string> Resources::LoadText(const std::string& name) {
  const std::string path = TextPath(name);
  if (path.empty()) return std::nullopt;
  return Files::ReadAllText(path);
}

}  // namespace zoomix
