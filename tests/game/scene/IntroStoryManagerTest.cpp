// The simpler story player: lines typed one letter a frame, the automatic advance after
// delayTime, the button completing a line (and stopping the advance) or moving on, the slide
// turned by the switch-page line, and the end through the loading scene.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/PlaceholderSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameplayScene.h"
#include "game/localize/LangController.h"
#include "game/localize/Localization.h"
#include "game/screens/IntroStoryManager.h"
#include "game/screens/SwitchSceneManager.h"
#include "tests/support/GameHarness.h"

namespace zoomix {
namespace {

class IntroStoryManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameplayScene();
    GameObject::Create("LangController")->AddComponent<LangController>();  // reads the text table
    ASSERT_FALSE(Line(1).empty());
    GameObject* root = &RectTransform::Create("Intro", nullptr)->gameObject();
    auto child = [](const char* name, GameObject* parent) { return &RectTransform::Create(name, &parent->transform())->gameObject(); };
    manager = root->AddComponent<IntroStoryManager>();
    manager->MainBackground = child("Slide", root)->AddComponent<Image>();
    manager->dialogueBox = child("Box", root);
    manager->dialogueText = child("Line", manager->dialogueBox)->AddComponent<Text>();
    manager->buttonNextDialogText = child("Caption", root)->AddComponent<Text>();
    manager->TextID = "STORY_INTRO_";
    manager->numberOfDialog = 3;
    manager->delayTime = 1.0f;
    slides = {PlaceholderSprites::Circle("one", 1.0f, Color::white()), PlaceholderSprites::Circle("two", 1.0f, Color::white())};
    manager->bgSpriteList = slides;
    // The second line stands for the page marker, so it turns the slide.
    manager->switchPage = Localization::Instance()->GetText("STORY_INTRO_2");
    game.Step(1.0f / 60.0f);
  }
  static std::string Line(int k) { return Localization::Instance()->GetText("STORY_INTRO_" + std::to_string(k)); }

  GameHarness game{ZOOMIX_CONTENT_DIR};
  IntroStoryManager* manager = nullptr;
  std::vector<SpritePtr> slides;
};

TEST_F(IntroStoryManagerTest, TypesALetterAFrameAndMovesOnByItselfAfterTheDelay) {
  game.Step(2.0f / 60.0f);
  EXPECT_EQ(manager->MainBackground->sprite(), slides[0]);
  EXPECT_FALSE(manager->isDone);
  EXPECT_EQ(manager->buttonNextDialogText->text(), "skip");
  const std::size_t shown = manager->dialogueText->text().size();
  game.Step(1.0f / 60.0f);
  EXPECT_EQ(manager->dialogueText->text().size(), shown + 1) << "one letter a frame";
  ASSERT_TRUE(game.RunUntil([&] { return manager->isDone; }, 5.0f));
  EXPECT_EQ(manager->dialogueText->text(), Line(1));
  EXPECT_EQ(manager->buttonNextDialogText->text(), "continue");
  // After the delay: line 2 is the page marker (next slide), and line 3 is typed on it.
  game.Step(1.05f);
  EXPECT_EQ(manager->MainBackground->sprite(), slides[1]);
  EXPECT_EQ(manager->currentSentence, Line(3));
  EXPECT_FALSE(manager->isDone);
}

TEST_F(IntroStoryManagerTest, TheButtonDuringTypingShowsTheLineAndStopsTheAdvanceThenMovesOn) {
  game.Step(3.0f / 60.0f);
  manager->Button_NextDialog();
  EXPECT_TRUE(manager->isDone);
  EXPECT_EQ(manager->dialogueText->text(), Line(1));
  game.Step(3.0f);
  EXPECT_EQ(manager->currentSentence, Line(1)) << "no automatic advance after a completed line";
  manager->Button_NextDialog();
  EXPECT_EQ(manager->currentSentence, Line(3));
  manager->Button_NextDialog();  // complete
  manager->Button_NextDialog();  // no line left: the end
  EXPECT_FALSE(manager->dialogueBox->activeSelf());
  ASSERT_TRUE(game.RunUntil([] { return SceneManager::GetSceneByBuildIndex(static_cast<int>(SceneIndex::LoadingScene)); }, 1.0f));
}

}  // namespace
}  // namespace zoomix
