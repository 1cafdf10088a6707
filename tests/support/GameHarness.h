// GameHarness: boots the real gameplay scene headless for a test, with a fixed seed, a fixed wall
// clock, a temporary data folder (removed afterwards) and the content folder given (fixture or
// real tables). Step and RunUntil drive the frame loop on the game clock; SetUtcNow moves the wall
// clock; Pause/Focus send the app notifications; Quit ends the scene as the app's quit does (its
// destruction hooks run, the game saves); Restart quits and boots again on the same data folder.
//
//   GameHarness game(ZOOMIX_FIXTURES_DIR "/scene/content");
//   game.Boot();
//   game.Step(2.0f);
//   EXPECT_EQ(PlayerManager::Instance()->Player().Playtime, 2);
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace zoomix {

struct GameHarnessOptions {
  std::string contentDir;                            // required
  std::string dataDir;                               // empty: a fresh temporary folder
  std::string assetsDir;                             // empty: none, every picture a placeholder
  std::uint32_t seed = 12345;
  std::int64_t utcNow = 638'461'440'000'000'000LL;   // 2024-03-14 10:00:00 UTC
  bool echoLog = false;                              // also write the game log to stderr
};

class GameHarness {
 public:
  explicit GameHarness(GameHarnessOptions options);
  // The defaults with this content folder.
  explicit GameHarness(const std::string& contentDir) : GameHarness(WithContent(contentDir)) {}
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  // Registers and loads the gameplay scene and runs its first frame (creation, then start steps).
  void Boot();
  // Frames of `frame` seconds until `seconds` of game time have passed.
  void Step(float seconds, float frame = 1.0f / 60.0f);
  // Frames until pred holds or `limitSeconds` of game time passed; whether it held.
  bool RunUntil(const std::function<bool()>& pred, float limitSeconds, float frame = 1.0f / 60.0f);
  void SetUtcNow(std::int64_t ticks);
  std::int64_t utcNow() const { return options_.utcNow; }
  void Pause(bool paused);
  void Focus(bool focused);
  // The app quits: every scene ends (the game saves).
  void Quit();
  // Quit, a blank engine, and Boot again on the same data folder and clock.
  void Restart();

  const std::string& dataDir() const { return options_.dataDir; }
  std::string DataFile(const std::string& name) const { return options_.dataDir + "/" + name; }
  // Every line the game logged since the harness was made.
  const std::vector<std::string>& logLines() const { return logLines_; }
  bool LogContains(const std::string& text) const;

  // The first component of that type in any loaded scene, inactive objects included.
  template <class T>
  T* Find() const {
    for (int i = 0; i < SceneManager::sceneCount(); ++i) {
      Scene* scene = SceneManager::GetSceneAt(i);
      if (!scene) continue;
      for (GameObject* root : scene->GetRootGameObjects()) {
        if (T* found = root->GetComponentInChildren<T>(true)) return found;
      }
    }
    for (GameObject* root : SceneManager::PersistentScene().GetRootGameObjects()) {
      if (T* found = root->GetComponentInChildren<T>(true)) return found;
    }
    return nullptr;
  }

 private:
  static GameHarnessOptions WithContent(const std::string& contentDir) {
    GameHarnessOptions options;
    options.contentDir = contentDir;
    return options;
  }
  void Prepare();

  GameHarnessOptions options_;
  bool ownsDataDir_ = false;
  bool running_ = false;
  std::uint64_t logListener_ = 0;
  std::vector<std::string> logLines_;
};

}  // namespace zoomix
