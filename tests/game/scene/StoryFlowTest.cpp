// The start of the game as a phone plays it: splash, loading scene, the intro story in landscape on
// the first start only, then the gameplay scene in portrait; the story's taps, typing, end event and
// skip; a zone's cut scene played over the running gameplay scene; the loading scene's paws.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameplayScene.h"
#include "game/catalog/ZoneManager.h"
#include "game/screens/LoadingScene.h"
#include "game/screens/SplashScene.h"
#include "game/screens/StoryCanvasController.h"
#include "game/screens/SwitchSceneManager.h"
#include "game/state/PlayerManager.h"
#include "game/state/PlayerPrefsManager.h"
#include "tests/support/GameHarness.h"

namespace zoomix {
namespace {

// Drives the game from scene to scene through GameHarness and checks which scenes load, in what
// order and in which orientation. SceneLog listens to SceneManager::sceneLoaded and keeps one
// LoadedScene per load, while Loaded and Story look at the scenes present at the moment of the
// call. Story pointers belong to their scene, so a test that crosses a scene change looks the
// controller up again or checks that the scene is still loaded. A log must be created after its
// harness, because the harness's engine reset drops the listeners added before it.
struct LoadedScene {
  int index;
  LoadSceneMode mode;
  bool landscape;
};

// Records every scene load with the orientation the screen has once the scene is built.
class SceneLog {
 public:
  SceneLog() {
    // The listener captures this, so a log must stay where it was built: a copy would share the
    // id, and its destructor would remove the listener of the first. The orientation is read
    // during the event, as a later scene may turn the screen again.
    id_ = SceneManager::sceneLoaded.AddListener([this](Scene* scene, LoadSceneMode mode) {
      loads.push_back({scene->buildIndex(), mode, Screen::IsLandscape(Screen::orientation())});
    });
  }
  ~SceneLog() { SceneManager::sceneLoaded.RemoveListener(id_); }
  std::vector<int> Order() const {
    std::vector<int> order;
    for (const LoadedScene& l : loads) order.push_back(l.index);
    return order;
  }
  std::vector<LoadedScene> loads;

 private:
  ListenerId id_ = 0;
};

// True as well for a scene that lies under another one, so two scenes can be loaded at once.
bool Loaded(SceneIndex index) { return SceneManager::GetSceneByBuildIndex(static_cast<int>(index)) != nullptr; }

StoryCanvasController* Story(GameHarness& game) { return game.Find<StoryCanvasController>(); }

void ClickButton(const char* name) {
  GameObject* object = GameObject::Find(name);
  // A failed ASSERT leaves only this helper; the calling test is marked as failed but goes on.
  ASSERT_NE(object, nullptr) << name;
  object->GetComponent<Button>()->Click();
}

TEST(StoryFlowTest, FirstStartPlaysTheIntroInLandscapeAndASecondStartGoesStraightToGameplay) {
  GameHarness game(ZOOMIX_CONTENT_DIR);
  SceneLog log;
  game.BootSplash();
  ASSERT_TRUE(game.RunUntil([] { return Loaded(SceneIndex::IntroStory); }, 10.0f));
  StoryCanvasController* story = Story(game);
  ASSERT_NE(story, nullptr);
  EXPECT_TRUE(Screen::IsLandscape(Screen::orientation()));
  EXPECT_FALSE(Screen::autorotate(ScreenOrientation::Portrait));
  // Tap through every line: the first tap of a node completes its typing, the second moves on.
  ASSERT_TRUE(game.RunUntil([&] {
    if (Loaded(SceneIndex::Gameplay)) return true;
    // The controller is looked up at every check, because there is none while the loading scene
    // stands between the story and gameplay.
    if (StoryCanvasController* s = Story(game)) s->GoToNextNode();
    return false;
  }, 30.0f));
  game.Step(0.1f);
  // Splash 0, loading 3, intro 1, loading again 3, gameplay 2: the loading scene comes before each
  // full scene. Entries 2 and 4, read below, are therefore the intro and gameplay.
  EXPECT_EQ(log.Order(), (std::vector<int>{0, 3, 1, 3, 2}));
  ASSERT_EQ(log.loads.size(), 5u);
  EXPECT_TRUE(log.loads[2].landscape);
  EXPECT_FALSE(log.loads[4].landscape);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
  EXPECT_TRUE(Screen::autorotate(ScreenOrientation::Portrait));
  ASSERT_NE(PlayerManager::Instance(), nullptr);
  EXPECT_TRUE(PlayerManager::Instance()->galleryStatus()[0]) << "the intro's gallery cell is reached";
  EXPECT_EQ(PlayerPrefsManager::FIRST_PLAY(), 0);

  game.Quit();
  log.loads.clear();
  GameHarnessOptions again;
  again.contentDir = ZOOMIX_CONTENT_DIR;
  // The same data folder makes this a second start: it finds what the first run saved, so the
  // intro is left out of the order.
  again.dataDir = game.dataDir();
  GameHarness second(again);
  SceneLog secondLog;  // the harness's engine reset drops earlier listeners
  second.BootSplash();
  ASSERT_TRUE(second.RunUntil([] { return Loaded(SceneIndex::Gameplay); }, 10.0f));
  EXPECT_EQ(secondLog.Order(), (std::vector<int>{0, 3, 2}));
  second.Quit();
}

TEST(StoryFlowTest, ATapAdvancesOneNodeTheEndFiresOnceAndSkipEndsAtOnce) {
  GameHarness game(ZOOMIX_CONTENT_DIR);
  PlayerPrefsManager::SetNEXT_SCENE_BUILD_INDEX(static_cast<int>(SceneIndex::IntroStory));
  game.BootSplash();
  ASSERT_TRUE(game.RunUntil([] { return Loaded(SceneIndex::IntroStory); }, 10.0f));
  game.Step(1.0f / 60.0f);  // the story's start step
  StoryCanvasController* story = Story(game);
  ASSERT_NE(story, nullptr);
  int ends = 0;
  // The listener holds a reference to the local counter, so the story must not fire it after the
  // test has returned.
  story->OnStoryEnd.AddListener([&ends] { ++ends; });
  const BaseNode* root = story->graph.GetRoot();
  ASSERT_EQ(story->curNode, root);
  EXPECT_TRUE(story->textTyping());
  EXPECT_FALSE(story->arrow->gameObject().activeSelf());

  story->GoToNextNode();  // completes the line, stays on the node
  EXPECT_EQ(story->curNode, root);
  EXPECT_FALSE(story->textTyping());
  EXPECT_TRUE(story->arrow->gameObject().activeSelf());
  EXPECT_EQ(story->dialogText->text(), StoryCanvasController::GetDialog(*root));

  story->GoToNextNode();  // moves on by exactly one node
  EXPECT_EQ(story->curNode, story->graph.GetNextNode(root));

  story->SetLockInteraction(1);
  // The node was entered just above and its line is still being typed, so an accepted tap would
  // complete it. Typing still going on is the proof that the tap was ignored.
  story->GoToNextNode();
  EXPECT_TRUE(story->textTyping()) << "taps are ignored while the graph is locked, also during typing";
  story->SetLockInteraction(0);

  // Typing runs at 70 letters a second: a few frames show part of the line, then the whole.
  game.Step(0.1f);
  // At 70 letters a second, 0.1 s shows about 7 letters, so this node's line must be longer than
  // that for the check to hold. The reference follows the node that is current now, not the one
  // after the next tap.
  const std::string& line = StoryCanvasController::GetDialog(*story->curNode);
  EXPECT_LT(story->dialogText->text().size(), line.size());
  ASSERT_TRUE(game.RunUntil([&] { return !story->textTyping(); }, 5.0f));
  EXPECT_EQ(story->dialogText->text(), line);

  // The storm is narrated (no portrait); the letter that follows is read by the keeper.
  EXPECT_FALSE(story->LChar_Avatar->gameObject().activeSelf());
  // One tap is enough here, since the typing has already run to its end.
  story->GoToNextNode();
  ASSERT_NE(story->curNode, nullptr);
  EXPECT_EQ(story->curNode->id, "letter");
  EXPECT_TRUE(story->LChar_Avatar->gameObject().activeSelf());

  ClickButton("SkipButton");
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(story->curNode, nullptr);
  // No frame is stepped between the two clicks, so the story scene is still there and the button
  // can be found again.
  ClickButton("SkipButton");
  story->GoToNextNode();
  EXPECT_EQ(ends, 1) << "the end event fires once; taps after the end do nothing";
  ASSERT_TRUE(game.RunUntil([] { return Loaded(SceneIndex::Gameplay); }, 10.0f));
  game.Quit();
}

TEST(StoryFlowTest, AZonesLastAnimalPlaysItsCutSceneOverGameplayAndReturns) {
  GameHarness game(ZOOMIX_CONTENT_DIR);
  game.Boot();
  ZoneManager* zones = ZoneManager::Instance();
  ASSERT_NE(zones, nullptr);
  // The number of worlds in the first zone serves as the index of the first world after it: with 3
  // worlds, numbered 0 to 2, it gives 3.
  const std::int32_t secondZoneWorld = static_cast<std::int32_t>(zones->GetZoneData(0)->WorldDatas.size());
  zones->UnlockNewZone(1, secondZoneWorld);  // the first zone's last jail broke
  game.Step(0.05f);
  ASSERT_TRUE(Loaded(SceneIndex::CutSceneOne));
  EXPECT_TRUE(Loaded(SceneIndex::Gameplay)) << "the cut scene plays on top";
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_FALSE(Screen::IsLandscape(Screen::orientation()));
  EXPECT_TRUE(PlayerManager::Instance()->galleryStatus()[1]);
  StoryCanvasController* story = Story(game);
  ASSERT_NE(story, nullptr);
  int taps = 0;
  // The scene is checked before every tap because the story pointer dies with it. The limit of 20
  // keeps a cut scene that never ends from hanging the test.
  while (Loaded(SceneIndex::CutSceneOne) && taps < 20) {
    story->GoToNextNode();
    ++taps;
    // Short on purpose: 0.05 s is 3 to 4 letters of typing, so a line does not finish by itself.
    // If it did, that node would take one tap and the count would fall below 6.
    game.Step(0.05f);
  }
  EXPECT_FALSE(Loaded(SceneIndex::CutSceneOne));
  EXPECT_EQ(taps, 6) << "three nodes, two taps each (finish the line, move on)";
  EXPECT_EQ(SceneManager::GetActiveScene(), SceneManager::GetSceneByBuildIndex(static_cast<int>(SceneIndex::Gameplay)));
  EXPECT_NE(PlayerManager::Instance(), nullptr) << "gameplay kept running below";
  game.Quit();
}

TEST(StoryFlowTest, LoadingPawsCycleTheirCaptionAndColours) {
  GameHarness game(ZOOMIX_CONTENT_DIR);
  PlayerPrefsManager::SetNEXT_SCENE_BUILD_INDEX(static_cast<int>(SceneIndex::Gameplay));
  // This test calls neither Boot nor BootSplash, so it registers the scenes and loads the one it
  // needs itself.
  RegisterGameplayScene();
  SceneManager::LoadScene(static_cast<int>(SceneIndex::LoadingScene));
  LoadingScene* loading = game.Find<LoadingScene>();
  ASSERT_NE(loading, nullptr);
  // Sets a known starting frame, so that k and the frame drawn agree.
  loading->currentFrameIndex = 0;
  // The fourth caption repeats the first: there are three frames, and k = 3 shows the wrap back to
  // frame 0.
  const char* captions[] = {"Loading..", "Loading...", "Loading.", "Loading.."};
  for (int k = 0; k < 4; ++k) {
    loading->RenderFrame();
    EXPECT_EQ(loading->loadingText->text(), captions[k]) << "frame " << k;
    const int lit = k % 3;
    EXPECT_EQ(loading->pawImages[static_cast<std::size_t>(lit)]->color(), Color::white());
    // The paw lit one frame earlier must be dimmed again. Adding 2 instead of subtracting 1 keeps
    // the index from going negative: for lit = 0 it gives 2, for lit = 1 it gives 0.
    EXPECT_EQ(loading->pawImages[static_cast<std::size_t>((lit + 2) % 3)]->color().r, 0.55f);
    EXPECT_EQ(loading->pawLoading->color(), loading->pawColors[static_cast<std::size_t>(lit)]);
  }
  SceneManager::UnloadAll();
}

TEST(StoryFlowTest, SplashStartsTheLoadingSceneOnceAndNeverWrittenNextSceneIsTheIntro) {
  GameHarness game(ZOOMIX_CONTENT_DIR);
  EXPECT_EQ(PlayerPrefsManager::NEXT_SCENE_BUILD_INDEX(), 1);
  SceneLog log;
  game.BootSplash();
  SplashScene* splash = game.Find<SplashScene>();
  ASSERT_NE(splash, nullptr);
  splash->waitingTime = 0.05f;  // the wait runs out first; the animation's end comes later
  ASSERT_TRUE(game.RunUntil([] { return Loaded(SceneIndex::IntroStory); }, 10.0f));
  // A single 3 shows that the splash started the loading scene once, although both the wait and
  // the animation come to an end.
  EXPECT_EQ(log.Order(), (std::vector<int>{0, 3, 1}));
  game.Quit();
}

TEST(StoryFlowTest, ALoadingSceneToldToOpenNoFullSceneOpensTheGameplayScene) {
  // 3 is the loading scene itself, which would otherwise open itself again. Each value gets a
  // fresh harness, so the log line found below belongs to that value.
  for (int stored : {3, 5, 99}) {
    GameHarness game(ZOOMIX_CONTENT_DIR);
    PlayerPrefsManager::SetNEXT_SCENE_BUILD_INDEX(stored);
    RegisterGameplayScene();
    SceneManager::LoadScene(static_cast<int>(SceneIndex::LoadingScene));
    EXPECT_TRUE(game.RunUntil([] { return Loaded(SceneIndex::Gameplay); }, 5.0f)) << "stored " << stored;
    EXPECT_TRUE(game.LogContains("is not a full scene")) << "stored " << stored;
    game.Quit();
  }
}

}  // namespace
}  // namespace zoomix
