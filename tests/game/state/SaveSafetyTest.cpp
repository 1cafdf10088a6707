// Ways a good save could be lost, played through the real scene start and end: preferences that
// are lost or unreadable next to a good save, a backup copy that cannot be written, and one
// broken optional part inside an otherwise good save. Each keeps the game and tells the player.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Files.h"
#include "engine/core/Prefs.h"
#include "game/record/Player.h"
#include "game/screens/UIManager.h"
#include "game/state/PlayerManager.h"
#include "game/state/PlayerPrefsManager.h"
#include "tests/support/GameHarness.h"

namespace zoomix {
namespace {

namespace fs = std::filesystem;
const std::string kContent = ZOOMIX_FIXTURES_DIR "/scene/content";

float SavedGold(const GameHarness& game, const std::string& name) {
  const auto text = Files::ReadAllText(game.DataFile(name));
  if (!text) return -1.0f;
  std::string error;
  const auto player = Player::TryParsePlayer(*text, error);
  return player ? player->gold : -1.0f;
}

std::string Shown() { return UIManager::Instance() ? UIManager::Instance()->popUpMessage() : std::string(); }

TEST(SaveSafetyTest, LostOrUnreadablePreferencesKeepTheSaveAndAreRebuiltFromIt) {
  for (const char* prefsText : {static_cast<const char*>(nullptr), "{not json", "[1, 2]"}) {
    const std::string label = prefsText ? prefsText : "no prefs.json";
    GameHarness game(kContent);
    game.Boot();
    PlayerManager::Instance()->SetGold(99999.0f);
    PlayerManager::Instance()->TutorialSaveData().TUTORIAL_PART1 = 1;
    PlayerPrefsManager::SetSOUND(0);
    game.Quit();
    fs::remove(game.DataFile("prefs.json"));
    if (prefsText) std::ofstream(game.DataFile("prefs.json")) << prefsText;

    game.Restart();
    EXPECT_EQ(PlayerManager::Instance()->Gold(), 99999.0f) << label;
    EXPECT_EQ(PlayerPrefsManager::FIRST_PLAY(), 0) << label;
    EXPECT_EQ(PlayerPrefsManager::TUTORIAL_NODRAG(), 1) << label;  // lesson 1 was finished
    EXPECT_EQ(PlayerPrefsManager::SOUND(), 1) << label;            // not in the save: its default
    game.Step(0.1f);
    EXPECT_NE(Shown().find("settings"), std::string::npos) << label << ": " << Shown();
    game.Quit();
    EXPECT_EQ(SavedGold(game, "PlayerData.json"), 99999.0f) << label;
    EXPECT_EQ(SavedGold(game, "PlayerData.json.bak"), 99999.0f) << label;
  }
}

TEST(SaveSafetyTest, ADeliberateNewGameStillStartsAfresh) {
  GameHarness game(kContent);
  game.Boot();
  PlayerManager::Instance()->SetGold(99999.0f);
  game.Quit();
  Prefs::DeleteAll();
  PlayerPrefsManager::SetFIRST_PLAY(1);  // as the debug reset does
  game.Restart();
  EXPECT_EQ(PlayerManager::Instance()->Gold(), 1000.0f);
  game.Step(0.1f);
  EXPECT_EQ(Shown(), "");
}

TEST(SaveSafetyTest, ABackupThatCannotBeWrittenDoesNotStopTheSaveAndIsToldOnce) {
  GameHarness game(kContent);
  game.Boot();
  fs::create_directories(game.DataFile("PlayerData.json.bak/in-the-way"));
  PlayerManager::Instance()->SetGold(4321.0f);
  PlayerManager::Instance()->SavePlayerData();  // queued; a read of the file waits for it
  EXPECT_EQ(SavedGold(game, "PlayerData.json"), 4321.0f);
  game.Step(0.1f);  // the write's result is told at the next frame
  EXPECT_TRUE(game.LogContains("the backup copy could not be kept"));
  EXPECT_NE(Shown().find("backup"), std::string::npos) << Shown();

  UIManager::Instance()->TogglePopUpPanel(false, "");
  PlayerManager::Instance()->SetGold(5000.0f);
  game.Pause(true);  // a second save in the same scene: saved, not told again
  game.Pause(false);
  game.Step(0.1f);
  EXPECT_EQ(SavedGold(game, "PlayerData.json"), 5000.0f);
  EXPECT_FALSE(UIManager::Instance()->popUpShown());

  PlayerManager::Instance()->SetGold(6000.0f);
  game.Quit();  // the quit save happens too
  EXPECT_EQ(SavedGold(game, "PlayerData.json"), 6000.0f);
  EXPECT_TRUE(fs::is_directory(game.DataFile("PlayerData.json.bak")));
}

TEST(SaveSafetyTest, ABrokenOptionalPartResetsOnlyThatPartAndTheFileIsKeptAside) {
  GameHarness game(kContent);
  game.Boot();
  PlayerManager::Instance()->SetGold(5555.0f);
  PlayerManager::Instance()->PlayerZones()[1].gardenerLevel = 3;
  game.Quit();
  fs::remove(game.DataFile("PlayerData.json.bak"));  // no backup to fall back on
  std::string text = *Files::ReadAllText(game.DataFile("PlayerData.json"));
  const std::string spin = "\"FREE_SPIN\": 1";
  ASSERT_NE(text.find(spin), std::string::npos);
  text.replace(text.find(spin), spin.size(), "\"FREE_SPIN\": \"one\"");
  ASSERT_TRUE(Files::WriteAllText(game.DataFile("PlayerData.json"), text));

  game.Restart();
  EXPECT_EQ(PlayerManager::Instance()->Gold(), 5555.0f);
  EXPECT_EQ(PlayerManager::Instance()->PlayerZones()[1].gardenerLevel, 3);
  EXPECT_EQ(PlayerManager::Instance()->LuckySpinSaveData(), LuckySpinSaveData{});
  bool keptAside = false;
  for (const auto& entry : fs::directory_iterator(game.dataDir())) {
    if (entry.path().filename().string().find(".broken-") != std::string::npos) {
      keptAside = Files::ReadAllText(entry.path().string()) == text;
    }
  }
  EXPECT_TRUE(keptAside);
  game.Step(0.1f);
  EXPECT_NE(Shown().find("the lucky wheel was reset"), std::string::npos) << Shown();
  EXPECT_EQ(Shown(), PlayerManager::Instance()->loadProblem());
  EXPECT_TRUE(game.LogContains("\"LuckySpinSaveData\".FREE_SPIN is not a number"));
}

}  // namespace
}  // namespace zoomix
