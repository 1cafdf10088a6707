// The new-animal showcase on the real content: a first Teen made after the tutorial flies to the
// middle and opens the window, a second does not; nothing opens during the first tutorial part;
// the window's texts; it closes when its fade ends or on a tap, showing the animal again; a new
// showcase replacing a kept one shows the old animal first; a redeemed item shows only a picture.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/catalog/AnimalManager.h"
#include "game/floor/AnimalShowCase.h"
#include "game/floor/FloorArt.h"
#include "game/floor/ShowCaseManager.h"
#include "engine/ui/Image.h"
#include "game/state/Helper.h"
#include "game/state/PlayerManager.h"
#include "tests/game/floor/FloorScenario.h"
#include "tests/support/GameHarness.h"

namespace zoomix {
namespace {

using namespace scenario;

const std::string kContent = ZOOMIX_CONTENT_DIR;

PlayerManager& pm() { return *PlayerManager::Instance(); }
ShowCaseManager& showCase() { return *ShowCaseManager::Instance(); }
AnimalShowCase& window() { return *ShowCaseManager::Instance()->animalShowCase; }

bool PictureShown(const Animal& a) { return a.render->enabled() && a.shadow->enabled(); }

// Two Babies of the species merged into a Teen where the second stood; the Teen.
Animal* MergeBabies(int species, Vector3 at) {
  Animal* dropped = Place(species, 1, Vector3(at.x + 0.3f, at.y, 0));
  Animal* partner = Place(species, 1, at);
  if (!dropped || !partner || !MatchingSystem::Instance()->MergeAnimal(*dropped, *partner)) return nullptr;
  const std::vector<Animal*> teens = OnFloor(species, 2);
  return teens.empty() ? nullptr : teens.back();
}

class ShowCaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Boot();
    pm().Player().TutorialSaveData.TUTORIAL_PART1 = 1;
    finishListener = window().OnFinishShowCase.AddListener([this](bool v) { finished.push_back(v); });
  }
  GameHarness game{kContent};
  std::vector<bool> finished;
  ListenerId finishListener = 0;
};

TEST_F(ShowCaseTest, AFirstTeenFliesToTheMiddleOpensTheWindowAndASecondShowsNothing) {
  Animal* teen = MergeBabies(1, Vector3(2.0f, -4.0f, 0));
  ASSERT_NE(teen, nullptr);
  EXPECT_TRUE(showCase().IsFlying());
  EXPECT_FALSE(PictureShown(*teen));
  EXPECT_TRUE(showCase().objectForAnimation->activeSelf());
  // The copy faces the middle (to its left) and arrives after 0.4 s of fixed steps.
  EXPECT_FLOAT_EQ(showCase().objectForAnimation->transform().localEulerAngles().y, 0.0f);
  game.Step(0.3f);
  EXPECT_FALSE(window().IsOpen());
  ASSERT_TRUE(game.RunUntil([] { return window().IsOpen(); }, 0.5f));
  EXPECT_FALSE(showCase().objectForAnimation->activeSelf());
  EXPECT_EQ(window().animalName->text(), "Teen Rabbit");
  const std::string rate = Helper::CurrencyFormat(AnimalManager::Instance()->GetGoldPerSecond(*Entry(1, 2)), 2);
  EXPECT_EQ(window().animalCoin->text(), rate + " Coins/sec");
  EXPECT_TRUE(window().headlineRibbon->activeSelf());
  // One second shown, then the fade; its end closes the window and shows the Teen again.
  ASSERT_TRUE(game.RunUntil([] { return !window().IsOpen(); }, 2.0f));
  EXPECT_EQ(finished, std::vector<bool>{true});
  EXPECT_TRUE(PictureShown(*teen));
  EXPECT_EQ(showCase().newAnimal.Get(), nullptr);

  Animal* second = MergeBabies(1, Vector3(-2.0f, -4.0f, 0));
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(showCase().IsFlying());
  EXPECT_TRUE(PictureShown(*second));
  game.Step(1.0f);
  EXPECT_FALSE(window().IsOpen());
}

TEST_F(ShowCaseTest, NothingOpensDuringTheFirstTutorialPart) {
  pm().Player().TutorialSaveData.TUTORIAL_PART1 = 0;
  Animal* teen = MergeBabies(1, Vector3(1.0f, -3.0f, 0));
  ASSERT_NE(teen, nullptr);
  // A basket opening raises the new-animal event whenever the tutorial's first part runs.
  Animal* baby = Place(1, 1, Vector3(-1.0f, -3.0f, 0));
  AnimalManager::Instance()->NotifyOpenNewAnimal(baby, baby->GetAnimalData(), true);
  game.Step(2.0f);
  EXPECT_FALSE(showCase().IsFlying());
  EXPECT_FALSE(window().IsOpen());
  EXPECT_TRUE(PictureShown(*teen));
  EXPECT_TRUE(finished.empty());
}

TEST_F(ShowCaseTest, TheNameLineStartsWithTheLevelsText) {
  struct Case {
    int level;
    std::string line;
  };
  for (const Case& c : {Case{1, "Baby Hedgehog"}, Case{2, "Teen Hedgehog"}, Case{3, "Hero Hedgehog"}, Case{5, "Golden Hedgehog"}}) {
    showCase().OpenShowCasePopup(*Entry(2, c.level));
    EXPECT_EQ(window().animalName->text(), c.line);
  }
  EXPECT_EQ(ShowCaseManager::FetchAnimalType(4), "");
  window().coinPerSecondsTextID.clear();
  showCase().OpenShowCasePopup(*Entry(2, 1));
  const std::string rate = Helper::CurrencyFormat(AnimalManager::Instance()->GetGoldPerSecond(*Entry(2, 1)), 2);
  EXPECT_EQ(window().animalCoin->text(), rate + " Coin/Second");
}

TEST_F(ShowCaseTest, ATapClosesTheWindowOnceAndShowsTheAnimalAgain) {
  Animal* teen = MergeBabies(3, Vector3(1.0f, -3.0f, 0));
  ASSERT_NE(teen, nullptr);
  ASSERT_TRUE(game.RunUntil([] { return window().IsOpen(); }, 1.0f));
  // Taps reach the window through the UI's pointer layer, as in the running game.
  UiSystem::Install();
  const Vector2 middle(Screen::width() / 2.0f, Screen::height() / 2.0f);
  ASSERT_NE(UiEventSystem::Raycast(middle), nullptr);
  Input::InjectPointerDown(middle);
  Input::InjectPointerUp(middle);
  Input::Dispatch();
  EXPECT_FALSE(window().IsOpen());
  EXPECT_TRUE(PictureShown(*teen));
  EXPECT_FLOAT_EQ(window().animalImageTransform->localScale().x, 1.0f);
  // The fade that was due never closes it a second time.
  game.Step(2.0f);
  EXPECT_EQ(finished, std::vector<bool>{true});
  UiSystem::Uninstall();
}

TEST_F(ShowCaseTest, ANewShowcaseShowsTheKeptAnimalAgainFirst) {
  Animal* first = MergeBabies(1, Vector3(2.0f, -4.0f, 0));
  ASSERT_TRUE(game.RunUntil([] { return window().IsOpen(); }, 1.0f));
  ASSERT_FALSE(PictureShown(*first));
  Animal* other = MergeBabies(2, Vector3(-2.0f, -4.0f, 0));
  ASSERT_NE(other, nullptr);
  EXPECT_TRUE(PictureShown(*first));
  EXPECT_FALSE(PictureShown(*other));
  EXPECT_EQ(showCase().newAnimal.Get(), other);
  ASSERT_TRUE(game.RunUntil([] { return window().animalName->text() == "Teen Hedgehog"; }, 1.0f));
  ASSERT_TRUE(game.RunUntil([] { return !window().IsOpen(); }, 2.0f));
  EXPECT_TRUE(PictureShown(*other));
}

TEST_F(ShowCaseTest, ARedeemedItemShowsOnlyItsPicture) {
  SpritePtr item = FloorArt::Get("REDEEMED", 1, 1, Color::white());
  showCase().OpenShowCasePopup(item);
  EXPECT_TRUE(window().IsOpen());
  EXPECT_EQ(window().animalImage->sprite(), item);
  EXPECT_FALSE(window().headlineRibbon->activeSelf());
  EXPECT_EQ(window().animalName->text(), "");
  EXPECT_EQ(window().animalCoin->text(), "");
  ASSERT_TRUE(game.RunUntil([] { return !window().IsOpen(); }, 2.0f));
  EXPECT_TRUE(window().headlineRibbon->activeSelf());  // back for the next animal
}

}  // namespace
}  // namespace zoomix
