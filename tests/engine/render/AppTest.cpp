// App notifications in the order the game relies on, and a whole headless run: boot, frames, the
// screenshot of the last frame, then quit hooks.
#include <SDL.h>

#include <filesystem>

#include "engine/app/AppEvents.h"
#include "engine/render/PlaceholderSprites.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace zoomix::test {
namespace {

// One row of the table below. The test body turns each step word into a call on AppEvents, and the
// expected words are those its two callbacks write. A step word that matches no branch is skipped
// in silence.
struct NotifyCase {
  const char* name;
  std::vector<std::string> steps;     // lost, gained, background, foreground
  std::vector<std::string> expected;  // what the game hears
};

class AppEventsTest : public ::testing::TestWithParam<NotifyCase> {};

TEST_P(AppEventsTest, SendsPauseAndFocusInOrder) {
  std::vector<std::string> heard;
  // Both callbacks write to one list, so the comparison covers the order between pause and focus
  // messages, not just each kind by itself.
  AppEvents events([&](bool p) { heard.push_back(p ? "pause" : "resume"); },
                   [&](bool f) { heard.push_back(f ? "focus" : "unfocus"); });
  for (const std::string& s : GetParam().steps) {
    if (s == "lost") events.FocusLost();
    if (s == "gained") events.FocusGained();
    if (s == "background") events.EnteredBackground();
    if (s == "foreground") events.EnteredForeground();
  }
  EXPECT_EQ(heard, GetParam().expected);
}

// The rows take a new AppEvents as focused and running, so a first "gained" is no change. Going to
// the background without "lost" must still give "unfocus" before "pause". Focus gained in the
// background is held back until "resume" has been sent.
const NotifyCase kNotifyCases[] = {
    {"NothingAtLaunch", {"gained"}, {}},
    {"MinimiseLosesFocusFirst", {"background"}, {"unfocus", "pause"}},
    {"SystemOrderKept", {"lost", "background", "foreground", "gained"}, {"unfocus", "pause", "resume", "focus"}},
    {"FocusBackBeforeRestoreStillResumesFirst", {"background", "gained", "foreground"}, {"unfocus", "pause", "resume", "focus"}},
    {"AltTabOnlyFocus", {"lost", "gained", "lost"}, {"unfocus", "focus", "unfocus"}},
    {"RepeatsAreDropped", {"background", "background", "lost", "foreground", "foreground"}, {"unfocus", "pause", "resume"}},
};
// GoogleTest accepts only letters, digits and underscores here, and each name must be unique.
INSTANTIATE_TEST_SUITE_P(Order, AppEventsTest, ::testing::ValuesIn(kNotifyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The list outlives the scene, so what components write while being destroyed can still be read
// after the run returns.
std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

class QuitWatcher : public Component {
 public:
  void Update() override { ++updates; }
  void OnApplicationQuit() override { Journal().push_back("quit after " + std::to_string(updates) + " updates"); }
  void OnDestroy() override { Journal().push_back("destroy"); }
  int updates = 0;
};

TEST(ApplicationTest, HeadlessRunBootsStepsScreenshotsAndQuitsInOrder) {
  Log::SetEcho(false);
  Engine::Reset();
  SceneManager::Reset();
  Input::Reset();
  Journal().clear();
  const std::string shot = (std::filesystem::temp_directory_path() / "zoomix_app_test.png").string();
  // A picture left by an earlier run would otherwise satisfy the check that the file exists.
  std::filesystem::remove(shot);
  AppOptions o;
  o.headless = true;
  o.frames = 3;
  o.width = 90;
  o.height = 160;
  o.screenshotPath = shot;
  const int rc = Application::Run(o, [] {
    SceneManager::RegisterScene(0, "Boot", [](Scene&) {
      GameObject* cam = GameObject::Create("Main Camera");
      cam->transform().SetPosition(Vector3(0, 0, -10));
      cam->AddComponent<Camera>()->SetBackgroundColor(Color(0, 1, 0));
      GameObject::Create("Watcher")->AddComponent<QuitWatcher>();
    });
    SceneManager::LoadScene(0);
  });
  EXPECT_EQ(rc, 0);
  // Three frames must give three updates, and the quit hook must run while the component still
  // exists.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"quit after 3 updates", "destroy"}));
  ASSERT_TRUE(std::filesystem::exists(shot));
  // Only the file's presence and size are checked, not what the picture shows.
  EXPECT_GT(std::filesystem::file_size(shot), 0u);
  std::filesystem::remove(shot);
  Engine::Reset();
  SceneManager::Reset();
}

TEST(ApplicationTest, BadSizeFailsWithoutRunning) {
  Log::SetEcho(false);
  AppOptions o;
  o.headless = true;
  o.width = 0;
  // The flag shows that the size is refused before the boot callback is called, not after.
  bool booted = false;
  EXPECT_EQ(Application::Run(o, [&] { booted = true; }), 1);
  EXPECT_FALSE(booted);
}

}  // namespace
}  // namespace zoomix::test
