// Scene loads: replacing and additive loads, unloads, the persistent scene, async operations and
// the events around them.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/engine/core/Recorder.h"

namespace zoomix::test {
namespace {

using Lines = std::vector<std::string>;

// Registers three scenes, S0 to S2, whose builders each make one recorded object, and notes load
// and unload events in the same journal. The tests can then compare the order of object hooks and
// scene events directly.
class SceneManagerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    for (int i = 0; i < 3; ++i) {
      const std::string name = "S" + std::to_string(i);
      // The name is captured by copy because the builder runs at load time, long after this loop
      // variable is gone.
      SceneManager::RegisterScene(i, name, [name](Scene&) {
        MakeRecorded(name + "obj")->recordFrameHooks = false;
      });
    }
    SceneManager::sceneLoaded.AddListener([](Scene* s, LoadSceneMode mode) {
      Note("loaded " + s->name() + (mode == LoadSceneMode::Additive ? " additive" : ""));
    });
    SceneManager::sceneUnloaded.AddListener([](Scene* s) { Note("unloaded " + s->name()); });
  }
  // Asks for `fn` during the Update of the next frame and runs that frame.
  static void DuringFrame(std::function<void()> fn) {
    GameObject* go = GameObject::Create("asker");
    // A replacing load would otherwise destroy the asker together with the old scene, before the
    // Destroy call below uses the pointer.
    DontDestroyOnLoad(go);
    auto* r = go->AddComponent<Recorder>("asker");
    r->recordFrameHooks = false;
    r->onUpdate = [fn](Recorder& self) {
      fn();
      // Makes the request happen once, though another frame runs below. It must stay the last
      // statement, since it discards the closure that holds fn.
      self.onUpdate = nullptr;
    };
    Engine::Frame(0.1f);
    Destroy(go);
    // The second frame carries out the Destroy and also gives objects of a newly loaded scene
    // their Start.
    Engine::Frame(0.1f);
  }
};

TEST_F(SceneManagerTest, BootLoadBuildsAtOnceAndStartsBeforeTheFirstUpdate) {
  // Outside a frame the load is done inside the call, so the scene is active and its objects are
  // awake on return. Start still waits for the first frame.
  SceneManager::LoadScene(0);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "S0");
  EXPECT_EQ(TakeJournal(), (Lines{"Awake:S0obj", "Enable:S0obj", "loaded S0"}));
  Engine::Frame(0.1f);
  EXPECT_EQ(TakeJournal(), Lines{"Start:S0obj"});
}

TEST_F(SceneManagerTest, ReplacingLoadDuringAFrameWaitsForItsEndAndKeepsPersistentObjects) {
  SceneManager::LoadScene(0);
  Recorder* keeper = MakeRecorded("keeper");
  keeper->recordFrameHooks = false;
  DontDestroyOnLoad(&keeper->gameObject());
  Engine::Run(1.0f, 0.1f);
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 1.0f, 1e-4);
  TakeJournal();

  DuringFrame([] {
    SceneManager::LoadScene(1);
    Note("asked");
    // The old scene must still be active within the asking frame; the swap comes only after Update
    // is over.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "S0");
  });
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "S1");
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_NE(GameObject::Find("keeper"), nullptr);
  // The old scene is taken down completely, event included, before the new one is built. The
  // keeper is absent since none of its hooks ran, and "Start:S1obj" belongs to the second frame of
  // DuringFrame.
  EXPECT_EQ(TakeJournal(), (Lines{"Awake:asker", "Enable:asker", "Start:asker", "asked", "Disable:S0obj",
                                  "Destroy:S0obj", "unloaded S0", "Awake:S1obj", "Enable:S1obj", "loaded S1",
                                  "Start:S1obj", "Disable:asker", "Destroy:asker"}));
  // The clock restarted at the end of the first frame, so only the second one, 0.1 s, has been
  // counted.
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.1f, 1e-4);
}

TEST_F(SceneManagerTest, AdditiveLoadBuildsIntoItsOwnSceneAndUnloadsAlone) {
  SceneManager::LoadScene(0);
  SceneManager::LoadScene(2, LoadSceneMode::Additive);
  ASSERT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "S0");  // additive does not take over
  EXPECT_EQ(GameObject::Find("S2obj")->scene().name(), "S2");
  TakeJournal();

  auto op = SceneManager::UnloadSceneAsync(2);
  ASSERT_NE(op, nullptr);
  EXPECT_FALSE(op->isDone());
  Engine::Frame(0.1f);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(GameObject::Find("S2obj"), nullptr);
  EXPECT_NE(GameObject::Find("S0obj"), nullptr);
  // The unload is carried out late in the frame: both pending Starts still run, even for the
  // object about to be destroyed.
  EXPECT_EQ(TakeJournal(), (Lines{"Start:S0obj", "Start:S2obj", "Disable:S2obj", "Destroy:S2obj", "unloaded S2"}));
}

TEST_F(SceneManagerTest, AsyncLoadWaitsAtNinetyPercentUntilActivationIsAllowed) {
  SceneManager::LoadScene(0);
  auto op = SceneManager::LoadSceneAsync(1);
  ASSERT_NE(op, nullptr);
  int completions = 0;
  op->completed.AddListener([&completions] { ++completions; });
  // Must be set before the first frame, or the load could activate its scene there.
  op->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(op->progress(), 0.0f);
  Frames(3);
  // Progress holds at 0.9 for as long as activation is not allowed, however many frames pass; the
  // last step to 1.0 is the activation itself.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "S0");
  op->allowSceneActivation = true;
  Engine::Frame(0.1f);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "S1");
}

TEST_F(SceneManagerTest, UnknownScenesAreLoggedErrors) {
  int errors = 0;
  const auto id = Log::AddListener([&errors](const std::string&, const std::string&, LogType t) {
    errors += t == LogType::Error ? 1 : 0;
  });
  SceneManager::LoadScene(42);
  EXPECT_EQ(SceneManager::LoadSceneAsync(42), nullptr);
  EXPECT_EQ(SceneManager::UnloadSceneAsync(42), nullptr);
  Log::RemoveListener(id);
  // One error for each of the three calls. The async forms also return null, so callers must check
  // the operation before using it.
  EXPECT_EQ(errors, 3);
  EXPECT_EQ(SceneManager::sceneCount(), 0);
}

TEST_F(SceneManagerTest, ObjectsWithoutParentGoToTheActiveSceneAndUnloadAllEmptiesEverything) {
  SceneManager::LoadScene(0);
  SceneManager::LoadScene(1, LoadSceneMode::Additive);
  Scene* second = SceneManager::GetSceneByBuildIndex(1);
  ASSERT_TRUE(SceneManager::SetActiveScene(second));
  EXPECT_EQ(&GameObject::Create("loose")->scene(), second);
  DontDestroyOnLoad(GameObject::Create("kept"));
  TakeJournal();
  SceneManager::UnloadAll();
  EXPECT_EQ(SceneManager::sceneCount(), 0);
  EXPECT_EQ(SceneManager::GetActiveScene(), nullptr);
  EXPECT_EQ(GameObject::Find("kept"), nullptr);
  // S1, loaded last and active, goes before S0. "loose" and "kept" leave no lines because they
  // carry no Recorder.
  EXPECT_EQ(TakeJournal(), (Lines{"Disable:S1obj", "Destroy:S1obj", "unloaded S1", "Disable:S0obj",
                                  "Destroy:S0obj", "unloaded S0"}));
}

}  // namespace
}  // namespace zoomix::test
