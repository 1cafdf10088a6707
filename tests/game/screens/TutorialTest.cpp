// The tutorial on the real content, played through the touch screen: a fresh game led through the
// six lessons (boxes, merging and the animal shop; the upgrade shop; the diamond store's gift; the
// map; the picture card; the dressing room) with the main screen's buttons locked and unlocked as
// each lesson says, a failed purchase moving its lesson on all the same and the gift paid once; an
// unfinished first lesson starting a new game; the lesson flags read from a save file (clamped, or
// all finished when that part was unreadable); and the map lesson, counted from its start.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/catalog/AnimalManager.h"
#include "game/catalog/ItemManager.h"
#include "game/catalog/ZoneManager.h"
#include "game/floor/Animal.h"
#include "game/floor/AnimalShowCase.h"
#include "game/floor/AnimalSpawner.h"
#include "game/floor/ShowCaseManager.h"
#include "game/floor/SpawnManager.h"
#include "game/floor/WorldManager.h"
#include "game/floor/WorldSwitcher.h"
#include "game/progress/TutorialManager.h"
#include "game/shops/AnimalShopController.h"
#include "game/screens/TutorialOverlay.h"
#include "game/screens/UIManager.h"
#include "game/state/PlayerManager.h"
#include "game/state/PlayerPrefsManager.h"
#include "game/state/ReadingFileManager.h"
#include "game/store/StorePanel.h"
#include "tests/support/GameHarness.h"
#include "tests/support/StoredPicture.h"

namespace zoomix::test {
namespace {

using O = TutorialObject;
using S = TutorialState;
using P = PlayerPrefsManager;

class TutorialTest : public ::testing::Test {
 protected:
  void Boot(const std::string& dataDir = "") {
    ASSERT_TRUE(screen_.ok()) << screen_.error();
    GameHarnessOptions options;
    options.contentDir = ZOOMIX_CONTENT_DIR;
    options.dataDir = dataDir;
    options.finishedTutorial = false;
    game_.emplace(options);
    Application::InstallSystems();  // the finger reaches the UI and the floor (the harness reset them)
    game_->Boot();
    ASSERT_TRUE(game_->RunUntil([] { return TutorialManager::Instance()->started(); }, 3.0f));
  }
  void TearDown() override { game_.reset(); }

  GameHarness& game() { return *game_; }
  static TutorialManager& tutorial() { return *TutorialManager::Instance(); }
  static TutorialOverlay& overlay() { return *TutorialOverlay::Instance(); }
  static UIManager& ui() { return *UIManager::Instance(); }
  static PlayerManager& pm() { return *PlayerManager::Instance(); }
  static TutorialSaveData& saved() { return pm().Player().TutorialSaveData; }
  static bool Shown(O object) { return overlay().IsShown(object); }
  static bool Visible(const Image* button) { return button && button->gameObject().activeInHierarchy(); }
  static bool Usable(const Image* button) {
    const Toggle* toggle = button ? button->gameObject().GetComponent<Toggle>() : nullptr;
    return Visible(button) && toggle && toggle->interactable();
  }
  bool RunUntilState(S state, float seconds = 5.0f) {
    return game().RunUntil([state] { return tutorial().GetTutorialState() == state; }, seconds);
  }
  // A finger on the middle of the control the tutorial's hand points at.
  void TapPointed() {
    Button* control = overlay().PointedControl();
    ASSERT_NE(control, nullptr) << "nothing pointed at in " << TutorialStateName(tutorial().GetTutorialState());
    game().Tap(RectTransform::Of(control->gameObject())->worldRect().center());
    game().Step(0.6f);  // windows pop open, price buttons finish their press
  }
  static Animal* LandedBox() {
    for (Animal* a : SpawnManager::Instance()->ActiveAnimals()) {
      if (a->lockFlag && a->coll && a->coll->enabled()) return a;
    }
    return nullptr;
  }
  // World 1 opens and the view has flown to it.
  void OpenWorld1() {
    ZoneManager::Instance()->ZoneList()[0]->UnlockWorld(1);
    ASSERT_TRUE(game().RunUntil([] {
      return ZoneManager::Instance()->currentWorldIndex == 1 && !WorldSwitcher::Instance()->Transitioning();
    }, 5.0f));
  }
  // The box the step points at, once it can be tapped (its landing bounce over).
  Animal* TappableBox() {
    game().RunUntil([] { return LandedBox() != nullptr; }, 2.0f);
    return LandedBox();
  }
  static std::vector<Animal*> OpenAnimals() {
    std::vector<Animal*> found;
    for (Animal* a : SpawnManager::Instance()->ActiveAnimals()) {
      if (a->GetAnimalData() && !a->lockFlag) found.push_back(a);
    }
    return found;
  }
  // The first boxes: delivered, tapped open (through the dark cover), carried together.
  void PlayLesson1Floor() {
    ASSERT_TRUE(RunUntilState(S::Tute1Part1, 20.0f));
    ASSERT_NE(TappableBox(), nullptr);
    game().TapWorld(LandedBox()->transform().position());
    ASSERT_EQ(P::TUTORIAL_PART1_1(), 1);
    ASSERT_TRUE(RunUntilState(S::Tute1Part2, 20.0f));
    ASSERT_NE(TappableBox(), nullptr);
    game().TapWorld(LandedBox()->transform().position());
    ASSERT_EQ(tutorial().GetTutorialState(), S::Tute1Part3);
  }
  // A save file of a game with 4321 gold whose tutorial part reads `tutorialJson`, in a fresh data
  // folder; the game is not booted yet.
  void WriteSave(const std::string& tutorialJson) {
    GameHarnessOptions options;
    options.contentDir = ZOOMIX_CONTENT_DIR;
    options.finishedTutorial = false;
    game_.emplace(options);
    Player player = Player::ResetPlayer();
    player.gold = 4321.0f;
    std::string json = Player::SerializePlayer(player);
    const std::size_t at = json.find("\"TutorialSaveData\"");
    ASSERT_NE(at, std::string::npos);
    const std::size_t end = json.find('}', at);
    json.replace(at, end - at + 1, "\"TutorialSaveData\": " + tutorialJson);
    {
      std::ofstream(game().DataFile("PlayerData.json")) << json;
    }
    P::SetFIRST_PLAY(0);
  }
  // The diamond packs the store window shows.
  static int ShownPacks() {
    int shown = 0;
    for (Transform* child : StorePanel::Instance()->panel()->transform().children()) {
      const GameObject& pack = child->gameObject();
      if (pack.name().rfind("IAPButton_", 0) == 0 && pack.activeSelf()) ++shown;
    }
    return shown;
  }
  // A new animal of that species and level on the floor, its showcase opened and tapped shut.
  void Celebrate(int species, int level) {
    const AnimalData* data = AnimalManager::Instance()->GetAnimalData(species, level);
    ASSERT_NE(data, nullptr);
    WorldManager* zone = ZoneManager::Instance()->GetWorldManager(data->animalType.worldIndex);
    ASSERT_TRUE(zone && zone->animalSpawner);
    const bool fresh = ShowCaseManager::Instance()->CheckNewAnimal(*data);
    Animal* animal = zone->animalSpawner->SpawnAnimal(*data, Vector3(0, -3, 0), false, true, false, false);
    ShowCaseManager::Instance()->OpenAnimalShowCase(animal, data, fresh);
    AnimalShowCase* window = ShowCaseManager::Instance()->animalShowCase;
    ASSERT_TRUE(game().RunUntil([window] { return window->IsOpen(); }, 3.0f));
    window->DisableShowCase();
    ASSERT_TRUE(game().RunUntil([window] { return !window->IsOpen(); }, 3.0f));
  }

  HeadlessScreen screen_{540, 960};
  std::optional<GameHarness> game_;
};

TEST_F(TutorialTest, AFreshGameIsLedThroughTheSixLessonsWithTheButtonsUnlockedStepByStep) {
  Boot();
  // Lesson 1 begins with most of the main screen away.
  for (Image* hidden : {ui().animalShopButton, ui().upgradeShopButton, ui().bankShopButton, ui().adButton,
                        ui().elementalLabButton, ui().luckySpinButton}) {
    EXPECT_FALSE(Visible(hidden));
  }
  EXPECT_FALSE(ui().diamondCounter->activeSelf());
  EXPECT_FALSE(Usable(ui().menuButton));
  EXPECT_FALSE(ui().AchivementButton->IsInteractable());
  EXPECT_LT(ui().AchivementStar->color().a, 1.0f) << "the locked trophy's star is dimmed with it";
  ASSERT_NO_FATAL_FAILURE(PlayLesson1Floor());
  EXPECT_TRUE(Shown(O::CoverGamePlayZone));
  EXPECT_TRUE(Shown(O::dragHand));
  EXPECT_FALSE(overlay().InstructionText(O::tutorial1).empty());

  // Before the merge lesson 1 pays nothing for a tap, and the merge opens no showcase.
  std::vector<Animal*> twins = OpenAnimals();
  ASSERT_EQ(twins.size(), 2u);
  const float gold = pm().Gold();
  game().TapWorld(twins[0]->transform().position());
  game().Step(1.0f);
  EXPECT_EQ(pm().Gold(), gold) << "no tap coins in lesson 1";
  game().Drag(game().ScreenOfWorld(twins[0]->transform().position()), game().ScreenOfWorld(twins[1]->transform().position()));
  ASSERT_TRUE(RunUntilState(S::Tute1Part4, 1.0f));
  EXPECT_FALSE(ShowCaseManager::Instance()->animalShowCase->IsOpen());
  EXPECT_TRUE(Visible(ui().animalShopButton));

  TapPointed();  // the animal shop's button, under its highlight
  ASSERT_EQ(tutorial().GetTutorialState(), S::Tute1Part5);
  EXPECT_FALSE(Usable(ui().animalShopButton));
  TapPointed();  // the first price tap changes nothing on screen
  EXPECT_EQ(tutorial().tapCount, 1);
  EXPECT_FALSE(Shown(O::animalCBHand));
  // The second purchase fails (the world is full, the price is refunded); the lesson goes on.
  const std::int32_t babyItem = ItemManager::Instance()->GetAnimalItemId(1, 1);
  const std::int32_t bought = pm().Inventory().GetQuantity(babyItem);
  const float before = pm().Gold();
  ZoneManager::Instance()->populationLimit = SpawnManager::Instance()->CountPopulation(0);
  TapPointed();
  ZoneManager::Instance()->populationLimit = 16;
  ASSERT_TRUE(game().ScreenOfUi("WorldFullPopup").has_value());
  AnimalShopController::Instance()->TogglePopupPanel(false, 0);
  EXPECT_EQ(pm().Inventory().GetQuantity(babyItem), bought) << "nothing was bought";
  EXPECT_FLOAT_EQ(pm().Gold(), before);
  EXPECT_TRUE(Shown(O::animalCBHand));
  EXPECT_TRUE(Shown(O::animalShopCover3));
  TapPointed();  // the close button: the lesson ends once the window has shut
  ASSERT_TRUE(game().RunUntil([] { return TutorialManager::LessonDone(1); }, 2.0f));
  EXPECT_EQ(tutorial().GetTutorialState(), S::None);
  EXPECT_TRUE(Usable(ui().animalShopButton));
  EXPECT_TRUE(Usable(ui().menuButton));
  EXPECT_FALSE(Shown(O::CoverGamePlayZone));
  EXPECT_FALSE(Visible(ui().upgradeShopButton));

  // Lesson 2: a species-2 baby and the gold for zone 0's first spawn-time level, to the coin.
  const ItemManager& items = *ItemManager::Instance();
  const float price =
      items.GetGoldCost(items.GetPowerUpItemId(static_cast<std::int32_t>(PowerUpType::SpawnTime), 0, 1));
  ASSERT_GT(price, 1.0f);
  pm().SetGold(price - 1.0f);
  Celebrate(2, 1);
  game().Step(0.5f);
  EXPECT_NE(tutorial().GetTutorialState(), S::Tute2Part1) << "one coin short";
  pm().SetGold(price);
  ASSERT_TRUE(RunUntilState(S::Tute2Part1, 1.0f));
  EXPECT_TRUE(Visible(ui().upgradeShopButton));
  EXPECT_FALSE(Usable(ui().animalShopButton));
  EXPECT_FALSE(Usable(ui().menuButton));
  TapPointed();
  ASSERT_EQ(tutorial().GetTutorialState(), S::Tute2Part2);
  EXPECT_EQ(P::TUTORIAL_PART2_UNLOCK(), 0);
  TapPointed();  // the price: the lesson counts as finished from here
  ASSERT_EQ(tutorial().GetTutorialState(), S::Tute2Part3);
  EXPECT_EQ(saved().TUTORIAL_PART2, 1);
  EXPECT_EQ(pm().PlayerZones()[0].spawnTimeLevel, 1) << "the hand pointed at zone 0's spawn time";
  TapPointed();  // the close button
  ASSERT_TRUE(game().RunUntil([] { return P::TUTORIAL_PART2_UNLOCK() == 1; }, 2.0f));
  EXPECT_TRUE(Usable(ui().animalShopButton));
  EXPECT_TRUE(Usable(ui().menuButton));

  // Lesson 3: a species-2 Adult; the store's own packs make way for the gift.
  EXPECT_FALSE(Visible(ui().bankShopButton));
  Celebrate(2, 3);
  ASSERT_EQ(tutorial().GetTutorialState(), S::Tute3Part1);
  EXPECT_TRUE(Visible(ui().bankShopButton));
  EXPECT_TRUE(ui().diamondCounter->activeSelf());
  EXPECT_FALSE(Usable(ui().upgradeShopButton));
  const float diamonds = pm().Diamond();
  TapPointed();
  ASSERT_EQ(tutorial().GetTutorialState(), S::Tute3Part2);
  EXPECT_EQ(ShownPacks(), 0);
  EXPECT_TRUE(Shown(O::freeBankItems));
  TapPointed();  // the gift
  ASSERT_TRUE(game().RunUntil([] { return TutorialManager::LessonDone(3); }, 3.0f));
  EXPECT_FLOAT_EQ(pm().Diamond(), diamonds + 20.0f);
  ASSERT_TRUE(game().RunUntil([] { return !StorePanel::Instance()->isOpen(); }, 2.0f));
  EXPECT_GT(ShownPacks(), 0);
  EXPECT_TRUE(ui().AchivementButton->IsInteractable());
  EXPECT_FLOAT_EQ(ui().AchivementStar->color().a, 1.0f);
  EXPECT_TRUE(Usable(ui().upgradeShopButton));

  // Lesson 4: a showcase while another world is on screen; the map brings the player back.
  EXPECT_FALSE(Visible(ui().adButton));
  ASSERT_NO_FATAL_FAILURE(OpenWorld1());
  Celebrate(3, 1);
  ASSERT_EQ(tutorial().GetTutorialState(), S::Tute4);
  EXPECT_EQ(saved().TUTORIAL_PART4, 1);
  EXPECT_EQ(P::TUTORIAL_PART4_SUB(), 1);
  EXPECT_FALSE(Usable(ui().bankShopButton));
  TapPointed();  // the map button
  EXPECT_TRUE(Shown(O::tut4Hand2));
  TapPointed();  // the first world's icon
  ASSERT_TRUE(game().RunUntil([] { return P::TUTORIAL_PART4_SUB() == 0; }, 2.0f));
  EXPECT_TRUE(Visible(ui().adButton));
  EXPECT_TRUE(Usable(ui().bankShopButton));

  // Lesson 5 follows by itself: the picture card, dismissed with a tap.
  ASSERT_TRUE(RunUntilState(S::Tute5, 2.0f));
  TapPointed();
  EXPECT_EQ(saved().TUTORIAL_PART5, 1);
  EXPECT_FALSE(Shown(O::tutorial5));

  // Lesson 6: a species-3 Teen opens the dressing room's button and its lesson.
  EXPECT_FALSE(Visible(ui().elementalLabButton));
  Celebrate(3, 2);
  ASSERT_EQ(tutorial().GetTutorialState(), S::Tute6Part1);
  EXPECT_TRUE(Visible(ui().elementalLabButton));
  EXPECT_FALSE(Usable(ui().menuButton));
  TapPointed();  // the dressing room
  ASSERT_EQ(tutorial().GetTutorialState(), S::Tute6Part2);
  EXPECT_FALSE(Usable(ui().elementalLabButton));
  TapPointed();  // a tab
  EXPECT_EQ(saved(), (TutorialSaveData{1, 1, 1, 1, 1, 1}));
  EXPECT_TRUE(tutorial().GetAfterTutorialTracker().isAfterTutorial);
  for (Image* button : {ui().animalShopButton, ui().upgradeShopButton, ui().bankShopButton, ui().adButton,
                        ui().elementalLabButton, ui().menuButton}) {
    EXPECT_TRUE(Usable(button));
  }

  // The after-tutorial timer counts in steps of 30 s for ten minutes.
  game().Step(585.0f, 0.25f);
  EXPECT_TRUE(tutorial().GetAfterTutorialTracker().isAfterTutorial);
  EXPECT_FLOAT_EQ(tutorial().GetAfterTutorialTracker().keyTime, 570.0f);
  game().Step(15.5f, 0.25f);
  EXPECT_FALSE(tutorial().GetAfterTutorialTracker().isAfterTutorial);

  // A restart shows no lesson again and pays no second gift.
  const float kept = pm().Diamond();
  game().Restart();
  ASSERT_TRUE(game().RunUntil([] { return TutorialManager::Instance()->started(); }, 3.0f));
  game().Step(3.0f);
  EXPECT_EQ(saved(), (TutorialSaveData{1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(tutorial().GetTutorialState(), S::None);
  EXPECT_FLOAT_EQ(pm().Diamond(), kept);
  EXPECT_EQ(overlay().PointedControl(), nullptr);
  EXPECT_FALSE(Shown(O::CoverGamePlayZone));
}

TEST_F(TutorialTest, QuittingDuringTheFirstLessonStartsANewGame) {
  Boot();
  ASSERT_TRUE(RunUntilState(S::Tute1Part1, 20.0f));
  ASSERT_NE(TappableBox(), nullptr);
  game().TapWorld(LandedBox()->transform().position());
  ASSERT_NE(pm().GetAccountAnimalData(1, 1), nullptr);
  pm().SetGold(999.0f);
  game().Restart();
  ASSERT_TRUE(game().RunUntil([] { return TutorialManager::Instance()->started(); }, 3.0f));
  EXPECT_EQ(pm().GetAccountAnimalData(1, 1), nullptr) << "the record was replaced by a new one";
  EXPECT_NE(pm().Gold(), 999.0f);
  EXPECT_EQ(P::TUTORIAL_PART1_1(), 0);
  EXPECT_EQ(P::TUTORIAL_NODRAG(), 0);
  EXPECT_TRUE(RunUntilState(S::Tute1Part1, 20.0f)) << "lesson 1 begins again with a new first box";
}

// `zoomix --skip-tutorial`: the same restart keeps its game, and the lessons count as finished.
TEST_F(TutorialTest, SkippingTheLessonsKeepsTheGameAndUnlocksTheScreen) {
  Boot();
  ASSERT_TRUE(RunUntilState(S::Tute1Part1, 20.0f));
  ASSERT_NE(TappableBox(), nullptr);
  game().TapWorld(LandedBox()->transform().position());
  TutorialManager::skipLessons = true;
  game().Restart();
  TutorialManager::skipLessons = false;
  ASSERT_TRUE(game().RunUntil([] { return TutorialManager::Instance()->started(); }, 3.0f));
  EXPECT_NE(pm().GetAccountAnimalData(1, 1), nullptr) << "the opened basket's animal is kept";
  for (int lesson = 1; lesson <= 6; ++lesson) EXPECT_TRUE(TutorialManager::LessonDone(lesson)) << lesson;
  EXPECT_TRUE(Usable(ui().animalShopButton));
  EXPECT_TRUE(ui().AchivementButton->IsInteractable());
}

// Whichever agent the draw brings, the first box lands under its highlight.
TEST_F(TutorialTest, TheFirstBoxLandsOnItsPlaceWhateverTheSeed) {
  for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE(seed);
    GameHarnessOptions options;
    options.contentDir = ZOOMIX_CONTENT_DIR;
    options.finishedTutorial = false;
    options.seed = seed;
    game_.emplace(options);
    game().Boot();
    ASSERT_TRUE(RunUntilState(S::Tute1Part1, 20.0f));
    const Animal* box = TappableBox();
    ASSERT_NE(box, nullptr);
    const Vector3 place = tutorial().firstDropAnimalPosition;
    EXPECT_NEAR(box->transform().position().x, place.x, 0.05f);
    EXPECT_NEAR(box->transform().position().y, place.y, 0.05f);
    game_.reset();
  }
}

// The lesson flags of a save file: out-of-range values are clamped; an unreadable tutorial part of
// an otherwise good save counts as a finished tutorial, so the salvaged game is not thrown away.
TEST_F(TutorialTest, SavedLessonFlagsAreClampedAndAnUnreadableTutorialPartKeepsTheGame) {
  struct Case {
    const char* tutorialJson;
    TutorialSaveData expected;
    bool gameKept;
  };
  const Case cases[] = {
      {R"({"TUTORIAL_PART1":1,"TUTORIAL_PART2":7,"TUTORIAL_PART3":-2})", {1, 1, 0, 0, 0, 0}, true},
      {R"({"TUTORIAL_PART1":-5,"TUTORIAL_PART2":1})", {0, 0, 0, 0, 0, 0}, false},
      {R"({"TUTORIAL_PART1":"yes"})", {1, 1, 1, 1, 1, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tutorialJson);
    ASSERT_NO_FATAL_FAILURE(WriteSave(c.tutorialJson));
    game().Boot();
    ASSERT_TRUE(game().RunUntil([] { return TutorialManager::Instance()->started(); }, 3.0f));
    EXPECT_EQ(saved(), c.expected);
    EXPECT_EQ(pm().Gold() == 4321.0f, c.gameKept);
    game_.reset();
  }
}

// Lesson 4 waits for a showcase seen from another world than the first, counts as finished the
// moment it begins, and a quit in the middle brings the picture card at the next start.
TEST_F(TutorialTest, TheMapLessonCountsFromItsStartAndAQuitInItLeadsToTheCard) {
  ASSERT_NO_FATAL_FAILURE(WriteSave(R"({"TUTORIAL_PART1":1,"TUTORIAL_PART2":1,"TUTORIAL_PART3":1})"));
  Application::InstallSystems();
  game().Boot();
  ASSERT_TRUE(game().RunUntil([] { return TutorialManager::Instance()->started(); }, 3.0f));
  Celebrate(2, 1);
  EXPECT_EQ(tutorial().GetTutorialState(), S::None) << "a showcase in the first world starts nothing";
  EXPECT_EQ(saved().TUTORIAL_PART4, 0);
  ASSERT_NO_FATAL_FAILURE(OpenWorld1());
  Celebrate(3, 1);
  ASSERT_EQ(tutorial().GetTutorialState(), S::Tute4);
  EXPECT_EQ(saved().TUTORIAL_PART4, 1);
  EXPECT_FALSE(Visible(ui().adButton));

  game().Restart();
  ASSERT_TRUE(game().RunUntil([] { return TutorialManager::Instance()->started(); }, 3.0f));
  EXPECT_EQ(P::TUTORIAL_PART4_SUB(), 0);
  EXPECT_TRUE(Visible(ui().adButton));
  EXPECT_TRUE(RunUntilState(S::Tute5, 2.0f));
  EXPECT_TRUE(Shown(O::tutorial5));
}

}  // namespace
}  // namespace zoomix::test
