// Shared set-up of the state tests: a fresh data folder per test, the fixture content folder, a
// fixed wall clock, quiet logs and a blank engine; undone after each test.
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"

namespace zoomix::test {

// Gives each state test its own data folder and puts the process-wide engine services into a known
// state around it. SetUp redirects paths, preferences, clock and log before the test body runs,
// and TearDown undoes this in the same process. Log messages are collected meanwhile, so tests can
// ask what was reported.
inline std::string StateFixture(const std::string& name) {
  return std::string(ZOOMIX_FIXTURES_DIR) + "/state/" + name;
}

class StateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id separates test programs running in parallel, the counter separates tests
    // within one.
    dataDir_ = std::filesystem::temp_directory_path() /
               ("zoomix-state-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + info->name());
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    Paths::SetDataDir(dataDir_.string());
    Paths::SetContentDir(StateFixture("content"));
    // Must follow SetDataDir, so that preferences come from the new folder.
    Prefs::Reload();
    Clock::SetFixed(Clock::FromCivil(2024, 5, 17, 12, 30, 0));
    Log::SetEcho(false);
    // The listener captures this, so TearDown must remove it before the fixture is destroyed.
    logId_ = Log::AddListener([this](const std::string& message, const std::string&, LogType) {
      logLines_.push_back(message);
    });
  }

  void TearDown() override {
    Log::RemoveListener(logId_);
    Log::SetEcho(true);
    SceneManager::UnloadAll();
    Engine::Reset();
    Clock::SetSource(nullptr);
    Clock::SetOffsetSeconds(0);
    Prefs::DeleteAll();
    // Comes last, after the calls that may still touch the folder.
    std::filesystem::remove_all(dataDir_);
  }

  std::string DataPath(const std::string& name) const { return (dataDir_ / name).string(); }

  // Searches everything logged since SetUp, so a match may stem from an earlier call in the same
  // test.
  bool Logged(const std::string& part) const {
    for (const auto& line : logLines_) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

  std::filesystem::path dataDir_;
  std::vector<std::string> logLines_;
  std::uint64_t logId_ = 0;
};

}  // namespace zoomix::test
