/*
 * Runs the game's scenes for a test on top of engine state that the whole process shares: folders,
 * prefs, random numbers, clock and log. The constructor settles the folders and starts listening
 * to the log, then Prepare resets that state; Boot or BootSplash loads a scene and marks the
 * harness as running. Step and RunUntil advance it by whole frames, and the finger methods inject
 * pointer events and run a frame after each. Quit does nothing unless a scene was booted, so
 * Restart and the destructor can call it at any time. Two harnesses alive together would overwrite
 * each other's settings.
 */
#include "tests/support/GameHarness.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/GameplayScene.h"
#include "game/state/MessagePanel.h"

namespace zoomix {
namespace {

std::string MakeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zoomix-test-XXXXXX").string();
  // mkdtemp replaces the six X's inside the string's own buffer, so the pattern itself becomes the
  // path of the new folder.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("GameHarness: cannot create a temporary folder");
  return pattern;
}

// A copy of the content folder whose default record has every tutorial lesson finished; empty
// when the folder has no default record to change (it is then used as it is).
std::string ContentWithTutorialFinished(const std::string& contentDir) {
  const std::filesystem::path source(contentDir);
  if (!std::filesystem::exists(source / "PlayerData_default.json")) return "";
  const std::string copy = MakeTempDir();
  std::filesystem::copy(source, copy, std::filesystem::copy_options::recursive);
  const std::filesystem::path record = std::filesystem::path(copy) / "PlayerData_default.json";
  std::ifstream in(record);
  nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  // Closed before the same path is opened for writing, which empties the file.
  in.close();
  if (json.is_discarded() || !json.is_object()) return copy;  // a broken fixture stays broken
  json["TutorialSaveData"] = {{"TUTORIAL_PART1", 1}, {"TUTORIAL_PART2", 1}, {"TUTORIAL_PART3", 1},
                              {"TUTORIAL_PART4", 1}, {"TUTORIAL_PART5", 1}, {"TUTORIAL_PART6", 1}};
  std::ofstream(record) << json.dump(2);
  return copy;
}

}  // namespace

GameHarness::GameHarness(GameHarnessOptions options) : options_(std::move(options)) {
  if (options_.contentDir.empty()) throw std::invalid_argument("GameHarness: contentDir is required");
  if (options_.dataDir.empty()) {
    options_.dataDir = MakeTempDir();
    // Marks the folder as the harness's own. A folder given by the caller is left in place by the
    // destructor.
    ownsDataDir_ = true;
  }
  if (options_.finishedTutorial) {
    contentCopy_ = ContentWithTutorialFinished(options_.contentDir);
    if (!contentCopy_.empty()) options_.contentDir = contentCopy_;
  }
  Log::SetEcho(options_.echoLog);
  // Registered before Prepare so that lines logged during it are kept too. The listener holds
  // `this`, so the destructor has to remove it.
  logListener_ = Log::AddListener([this](const std::string& message, const std::string&, LogType) {
    logLines_.push_back(message);
  });
  Prepare();
}

GameHarness::~GameHarness() {
  // The quit comes first, while the folders, the fixed clock and the log listener are still in
  // place for whatever the game saves or logs. The folders are removed last.
  Quit();
  Engine::Reset();
  Log::RemoveListener(logListener_);
  Log::SetEcho(true);
  Clock::SetSource(nullptr);
  Clock::SetOffsetSeconds(0.0);
  // With an error code remove_all reports a failure without throwing, which a destructor must not
  // do.
  std::error_code ec;
  if (ownsDataDir_) std::filesystem::remove_all(options_.dataDir, ec);
  if (!contentCopy_.empty()) std::filesystem::remove_all(contentCopy_, ec);
}

void GameHarness::Prepare() {
  Engine::Reset();
  MessagePanel::Reset();
  Paths::SetDataDir(options_.dataDir);
  Paths::SetContentDir(options_.contentDir);
  // Without baked assets the frames never depend on what the build baked.
  Paths::SetAssetsDir(options_.assetsDir.empty() ? options_.dataDir + "/no-assets" : options_.assetsDir);
  // Reloaded after the folders are set, so that it meets this harness's paths and not those of an
  // earlier one.
  Prefs::Reload();
  Random::InitState(options_.seed);
  Clock::SetOffsetSeconds(0.0);
  Clock::SetFixed(options_.utcNow);
}

void GameHarness::Boot() {
  RegisterGameplayScene();
  SceneManager::LoadScene(kGameplaySceneBuildIndex);
  // Set before the first frame, so that Quit still ends the scene if that frame throws.
  running_ = true;
  Engine::Frame(1.0f / 60.0f);
}

void GameHarness::BootSplash() {
  RegisterGameplayScene();
  SceneManager::LoadScene(0);
  running_ = true;
  Engine::Frame(1.0f / 60.0f);
}

void GameHarness::Step(float seconds, float frame) {
  // Whole frames: the count is rounded so that float steps do not add a stray frame.
  const long frames = std::lround(static_cast<double>(seconds) / static_cast<double>(frame));
  // Two seconds at 1/60 give 120 frames. A time below half a frame rounds to 0 and runs none.
  for (long i = 0; i < frames; ++i) Engine::Frame(frame);
}

bool GameHarness::RunUntil(const std::function<bool()>& pred, float limitSeconds, float frame) {
  const long frames = std::lround(static_cast<double>(limitSeconds) / static_cast<double>(frame));
  for (long i = 0; i < frames; ++i) {
    // The condition is tested before each frame and once more after the last, so one that already
    // holds runs no frame at all.
    if (pred()) return true;
    Engine::Frame(frame);
  }
  return pred();
}

void GameHarness::SetUtcNow(std::int64_t ticks) {
  // Kept in the options as well, because Prepare sets the clock from them and a Restart would
  // otherwise fall back to the earlier time.
  options_.utcNow = ticks;
  Clock::SetFixed(ticks);
}

void GameHarness::Pause(bool paused) { Engine::SendApplicationPause(paused); }

void GameHarness::Focus(bool focused) { Engine::SendApplicationFocus(focused); }

void GameHarness::Quit() {
  if (!running_) return;
  // Cleared before the notification, so a second call, even one made while the game is quitting,
  // sends nothing.
  running_ = false;
  Engine::SendApplicationQuit();
}

void GameHarness::Restart() {
  // The order matters: the game saves before Prepare resets the engine. Log lines from before the
  // restart are kept, and the random numbers start again from the seed.
  Quit();
  Prepare();
  Boot();
}

Vector2 GameHarness::ScreenOfWorld(Vector3 world) const {
  const Camera* camera = Camera::main();
  if (!camera) return {};
  const Vector3 screen = camera->WorldToScreenPoint(world);
  return {screen.x, screen.y};
}

std::optional<Vector2> GameHarness::ScreenOfUi(const std::string& name) const {
  GameObject* object = GameObject::Find(name);
  RectTransform* rect = object ? RectTransform::Of(*object) : nullptr;
  if (!rect) return std::nullopt;
  return rect->worldRect().center();
}

void GameHarness::Press(Vector2 screen) {
  Input::InjectPointerDown(screen);
  Step(fingerFrame, fingerFrame);
}

void GameHarness::MoveFinger(Vector2 from, Vector2 to, int steps) {
  // Starts at 1 because the press already put the finger at `from`. With 6 steps the moves go to
  // 1/6, 2/6 and so on, and the last lands exactly on `to`.
  for (int i = 1; i <= steps; ++i) {
    Input::InjectPointerMove(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    Step(fingerFrame, fingerFrame);
  }
}

void GameHarness::Release(Vector2 screen) {
  Input::InjectPointerUp(screen);
  Step(fingerFrame, fingerFrame);
}

void GameHarness::Tap(Vector2 screen) {
  Press(screen);
  Release(screen);
}

void GameHarness::TapWorld(Vector3 world) { Tap(ScreenOfWorld(world)); }

void GameHarness::Drag(Vector2 from, Vector2 to, int steps) {
  // With the default 6 steps a drag takes 1 + 6 + 1 = 8 frames.
  Press(from);
  MoveFinger(from, to, steps);
  Release(to);
}

bool GameHarness::TapUi(const std::string& name) {
  const std::optional<Vector2> at = ScreenOfUi(name);
  if (!at) return false;
  Tap(*at);
  return true;
}

bool GameHarness::LogContains(const std::string& text) const {
  for (const std::string& line : logLines_) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace zoomix
