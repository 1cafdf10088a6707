// Shared helpers of the catalogue tests: the small valid content set in tests/fixtures/catalog/valid,
// and a scene fixture that points the content and data folders at test folders.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"

namespace zoomix::testing {

inline std::string ValidContentDir() { return std::string(ZOOMIX_FIXTURES_DIR) + "/catalog/valid"; }

inline std::string ReadValid(const std::string& file) {
  auto text = Files::ReadAllText(ValidContentDir() + "/" + file);
  EXPECT_TRUE(text.has_value()) << file;
  return text.value_or("");
}

// A fresh temporary folder, removed with the object.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zoomix-catalog-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// An empty active scene with the valid content set and a temporary data folder.
class CatalogScene : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Engine::Reset();
    SceneManager::Reset();
    Paths::SetContentDir(ValidContentDir());
    Paths::SetDataDir(data_.path());
    Prefs::Reload();
    SceneManager::RegisterScene(0, "catalog-test", [](Scene&) {});
    SceneManager::LoadScene(0);
  }
  void TearDown() override {
    SceneManager::UnloadAll();
    SceneManager::Reset();
    Engine::Reset();
    Log::SetEcho(true);
  }
  TempDir data_;
};

}  // namespace zoomix::testing
