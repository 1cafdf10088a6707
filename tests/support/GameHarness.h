// GameHarness: boots the real gameplay scene headless for a test, with a fixed seed, a fixed wall
// clock, a temporary data folder (removed afterwards) and the content folder given (fixture or
// real tables). Step and RunUntil drive the frame loop on the game clock; SetUtcNow moves the wall
// clock; Pause/Focus send the app notifications; Quit ends the scene as the app's quit does (its
// destruction hooks run, the game saves); Restart quits and boots again on the same data folder.
//
// A player's finger: TapWorld, Drag and TapUi (and the single steps Press, MoveFinger, Release)
// inject pointer events the way a touch screen sends them, one frame each, so a scenario plays
// through the input system as a person would. They need the input system installed (a scenario
// with a screen calls Application::InstallSystems before Boot); world points go through the main
// camera.
//
//   GameHarness game(ZOOMIX_FIXTURES_DIR "/scene/content");
//   game.Boot();
//   game.Step(2.0f);
//   EXPECT_EQ(PlayerManager::Instance()->Player().Playtime, 2);
//   game.TapUi("ZoneButton");
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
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
  // A new game starts with the six tutorial lessons finished (a copy of the content folder whose
  // default record says so), so a scenario of another part meets the full main screen at once.
  // Tutorial scenarios set it false.
  bool finishedTutorial = true;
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
  // Registers every scene and starts at the splash, as the app does; runs the first frame.
  void BootSplash();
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

  // ---- a player's finger; every step runs one frame of `fingerFrame` seconds ----
  static constexpr float fingerFrame = 1.0f / 60.0f;
  // Screen point (pixels) of a world point seen by the main camera; (0, 0) without a camera.
  Vector2 ScreenOfWorld(Vector3 world) const;
  // Screen centre of the UI element of that name (an active object); none when there is none.
  std::optional<Vector2> ScreenOfUi(const std::string& name) const;
  void Press(Vector2 screen);
  // `steps` moves of a pressed finger from `from` to `to`, one frame each.
  void MoveFinger(Vector2 from, Vector2 to, int steps = 6);
  void Release(Vector2 screen);
  void Tap(Vector2 screen);
  void TapWorld(Vector3 world);
  // Press at `from`, move to `to`, release there.
  void Drag(Vector2 from, Vector2 to, int steps = 6);
  // Taps the centre of the UI element of that name; false (and no tap) when there is none.
  bool TapUi(const std::string& name);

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
  std::string contentCopy_;  // the content copy made for finishedTutorial, removed afterwards
  bool running_ = false;
  std::uint64_t logListener_ = 0;
  std::vector<std::string> logLines_;
};

}  // namespace zoomix
