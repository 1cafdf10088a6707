// The gameplay scene booted headless on the fixture content: the first play creates the save file,
// later starts read it, play time counts, the scene end saves, an unreadable save is set aside and
// its backup used, and a broken table stops the start before anything is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Files.h"
#include "engine/core/Paths.h"
#include "game/GameplayScene.h"
#include "game/catalog/ContentError.h"
#include "game/catalog/ItemManager.h"
#include "game/catalog/ZoneManager.h"
#include "game/progress/AchievementManager.h"
#include "game/screens/UIManager.h"
#include "game/state/InternalSetting.h"
#include "game/state/Player.h"
#include "game/state/PlayerManager.h"
#include "game/state/PlayerPrefsManager.h"
#include "tests/support/GameHarness.h"

namespace zoomix {
namespace {

namespace fs = std::filesystem;
const std::string kFixtureContent = ZOOMIX_FIXTURES_DIR "/scene/content";

Player ReadSave(const GameHarness& game) {
  const auto text = Files::ReadAllText(game.DataFile("PlayerData.json"));
  EXPECT_TRUE(text.has_value());
  return Player::ParsePlayer(text.value_or("{}"));
}

TEST(GameplaySceneTest, FirstPlayCreatesTheSaveFileAndLaterStartsReadIt) {
  GameHarness game(kFixtureContent);
  EXPECT_EQ(PlayerPrefsManager::FIRST_PLAY(), 1);
  game.Boot();
  ASSERT_NE(PlayerManager::Instance(), nullptr);
  EXPECT_TRUE(fs::exists(game.DataFile("PlayerData.json")));
  EXPECT_EQ(PlayerPrefsManager::FIRST_PLAY(), 0);
  EXPECT_EQ(ReadSave(game).gold, 1000.0f);
  EXPECT_EQ(UIManager::Instance()->GoldText(), "1.00K");

  PlayerManager::Instance()->SetGold(1234.0f);
  game.Restart();
  EXPECT_EQ(PlayerManager::Instance()->Gold(), 1234.0f);
  EXPECT_TRUE(UIManager::Instance()->popUpText().empty());
}

// The app-wide frame-rate setting comes with the gameplay scene, outlives its reload and stays one.
TEST(GameplaySceneTest, InternalSettingSetsTheFrameRateAndSurvivesTheReload) {
  GameHarness game(kFixtureContent);
  Engine::SetTargetFrameRate(30);
  game.Boot();
  InternalSetting* setting = InternalSetting::Instance();
  ASSERT_NE(setting, nullptr);
  EXPECT_EQ(Engine::targetFrameRate(), InternalSetting::kTargetFrameRate);
  // Loading the scene again builds a second one, which removes itself.
  SceneManager::LoadScene(kGameplaySceneBuildIndex);
  game.Step(0.1f);
  EXPECT_EQ(InternalSetting::Instance(), setting);
  EXPECT_EQ(game.Find<InternalSetting>(), setting);
  int count = 0;
  for (GameObject* root : SceneManager::PersistentScene().GetRootGameObjects()) {
    count += root->GetComponent<InternalSetting>() ? 1 : 0;
  }
  for (GameObject* root : SceneManager::GetActiveScene()->GetRootGameObjects()) {
    count += root->GetComponent<InternalSetting>() ? 1 : 0;
  }
  EXPECT_EQ(count, 1);
}

TEST(GameplaySceneTest, PlayTimeCountsAndTheSceneEndSavesIt) {
  GameHarness game(kFixtureContent);
  game.Boot();                         // frame 1, which runs the start steps
  game.Step(5.0f - 1.0f / 60.0f);      // frames 2..300: the 5 s of a headless --seconds 5 run
  EXPECT_EQ(PlayerManager::Instance()->Player().Playtime, 5);
  game.Step(60.0f);
  EXPECT_EQ(PlayerManager::Instance()->runMinutes(), 1);
  EXPECT_EQ(AchievementManager::Instance()->GetAchievementStep("AC18"), 1u);
  game.Quit();
  EXPECT_EQ(ReadSave(game).Playtime, 65);
}

TEST(GameplaySceneTest, PlayTimeKeepsWholeSecondsWhenFramesAreLong) {
  GameHarness game(kFixtureContent);
  game.Boot();
  game.Step(30.0f, 0.3f);  // a second rarely ends on a frame: the late wake-ups must not add up
  EXPECT_EQ(PlayerManager::Instance()->Player().Playtime, 30);
}

TEST(GameplaySceneTest, GoingToTheBackgroundStampsTheTimeLeftAndSaves) {
  GameHarness game(kFixtureContent);
  game.Boot();
  PlayerManager::Instance()->SetGold(4321.0f);
  const std::int64_t left = game.utcNow() + 90 * kTicksPerSecond;
  game.SetUtcNow(left);
  game.Pause(true);
  const Player saved = ReadSave(game);
  EXPECT_EQ(saved.gold, 4321.0f);
  EXPECT_EQ(saved.lastLogin.ticks, left);
  game.Pause(false);
}

TEST(GameplaySceneTest, TruncatedSaveIsSetAsideAndTheBackupUsed) {
  GameHarness game(kFixtureContent);
  game.Boot();                                  // writes the default record (1000 gold)
  PlayerManager::Instance()->SetGold(777.0f);
  game.Quit();                                  // 777 saved, the 1000 copy kept as the backup
  const std::string save = game.DataFile("PlayerData.json");
  fs::copy_file(ZOOMIX_FIXTURES_DIR "/scene/truncated_PlayerData.json", save, fs::copy_options::overwrite_existing);
  const std::string truncated = *Files::ReadAllText(save);

  game.Restart();
  EXPECT_EQ(PlayerManager::Instance()->Gold(), 1000.0f);
  bool setAside = false;
  for (const auto& entry : fs::directory_iterator(game.dataDir())) {
    if (entry.path().filename().string().find("broken") != std::string::npos) {
      setAside = Files::ReadAllText(entry.path().string()) == truncated;
    }
  }
  EXPECT_TRUE(setAside) << "the unreadable save must be kept";
  EXPECT_FALSE(PlayerManager::Instance()->loadProblem().empty());
  game.Step(0.1f);
  EXPECT_TRUE(UIManager::Instance()->popUpShown());
  EXPECT_EQ(UIManager::Instance()->popUpText(), PlayerManager::Instance()->loadProblem());
}

TEST(GameplaySceneTest, BrokenTableStopsTheStartNamingResourceElementAndKey) {
  const fs::path dir = fs::temp_directory_path() / "zoomix-broken-content";
  fs::remove_all(dir);
  fs::copy(kFixtureContent, dir);
  std::ofstream(dir / "animalData.json") << R"([{"level": 1, "decorType": 0, "type": {"id": 1}}])";
  Paths::SetContentDir(dir.string());
  try {
    CheckStartContent();
    ADD_FAILURE() << "a table without \"interval\" must not load";
  } catch (const ContentError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("animalData"), std::string::npos) << message;
    EXPECT_NE(message.find("interval"), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zoomix

namespace zoomix {
namespace {

// Every item script of the shipped content runs against the host functions without an error.
TEST(GameplaySceneTest, EveryShippedItemScriptRuns) {
  GameHarness game(ZOOMIX_CONTENT_DIR);
  game.Boot();
  PlayerManager& pm = *PlayerManager::Instance();
  // Every zone open, as the shops offer only the power-ups of open zones.
  while (static_cast<int>(pm.PlayerZones().size()) < ZoneManager::Instance()->GetNumberOfZone()) {
    pm.PlayerZones().emplace_back(static_cast<int>(pm.PlayerZones().size()));
  }
  int bought = 0;
  for (const ItemData& item : ItemManager::Instance()->allItemsData()) {
    pm.AccountAnimalDatas().clear();  // room in every world
    pm.Player().gold = 1.0e15f;
    pm.Player().diamond = 1.0e9f;
    const PaymentType pay = ItemManager::Instance()->GetGoldCost(item.id) >= 0.0f ? PaymentType::GOLD : PaymentType::DIAMOND;
    if (pm.Buy(item, pay)) ++bought;
  }
  for (const std::string& line : game.logLines()) {
    EXPECT_EQ(line.find("Script of"), std::string::npos) << line;
  }
  EXPECT_GT(bought, 0);
}

}  // namespace
}  // namespace zoomix
