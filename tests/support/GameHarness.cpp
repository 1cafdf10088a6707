#include "tests/support/GameHarness.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "game/GameplayScene.h"

namespace zoomix {
namespace {

std::string MakeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zoomix-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("GameHarness: cannot create a temporary folder");
  return pattern;
}

}  // namespace

GameHarness::GameHarness(GameHarnessOptions options) : options_(std::move(options)) {
  if (options_.contentDir.empty()) throw std::invalid_argument("GameHarness: contentDir is required");
  if (options_.dataDir.empty()) {
    options_.dataDir = MakeTempDir();
    ownsDataDir_ = true;
  }
  Log::SetEcho(options_.echoLog);
  logListener_ = Log::AddListener([this](const std::string& message, const std::string&, LogType) {
    logLines_.push_back(message);
  });
  Prepare();
}

GameHarness::~GameHarness() {
  Quit();
  Engine::Reset();
  Log::RemoveListener(logListener_);
  Log::SetEcho(true);
  Clock::SetSource(nullptr);
  Clock::SetOffsetSeconds(0.0);
  if (ownsDataDir_) {
    std::error_code ec;
    std::filesystem::remove_all(options_.dataDir, ec);
  }
}

void GameHarness::Prepare() {
  Engine::Reset();
  Paths::SetDataDir(options_.dataDir);
  Paths::SetContentDir(options_.contentDir);
  // Without baked assets the frames never depend on what the build baked.
  Paths::SetAssetsDir(options_.assetsDir.empty() ? options_.dataDir + "/no-assets" : options_.assetsDir);
  Prefs::Reload();
  Random::InitState(options_.seed);
  Clock::SetOffsetSeconds(0.0);
  Clock::SetFixed(options_.utcNow);
}

void GameHarness::Boot() {
  RegisterGameplayScene();
  SceneManager::LoadScene(kGameplaySceneBuildIndex);
  running_ = true;
  Engine::Frame(1.0f / 60.0f);
}

void GameHarness::Step(float seconds, float frame) {
  // Whole frames: the count is rounded so that float steps do not add a stray frame.
  const long frames = std::lround(static_cast<double>(seconds) / static_cast<double>(frame));
  for (long i = 0; i < frames; ++i) Engine::Frame(frame);
}

bool GameHarness::RunUntil(const std::function<bool()>& pred, float limitSeconds, float frame) {
  const long frames = std::lround(static_cast<double>(limitSeconds) / static_cast<double>(frame));
  for (long i = 0; i < frames; ++i) {
    if (pred()) return true;
    Engine::Frame(frame);
  }
  return pred();
}

void GameHarness::SetUtcNow(std::int64_t ticks) {
  options_.utcNow = ticks;
  Clock::SetFixed(ticks);
}

void GameHarness::Pause(bool paused) { Engine::SendApplicationPause(paused); }

void GameHarness::Focus(bool focused) { Engine::SendApplicationFocus(focused); }

void GameHarness::Quit() {
  if (!running_) return;
  running_ = false;
  Engine::SendApplicationQuit();
}

void GameHarness::Restart() {
  Quit();
  Prepare();
  Boot();
}

bool GameHarness::LogContains(const std::string& text) const {
  for (const std::string& line : logLines_) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace zoomix
