// The save file: safe replacement with a backup, and a start that never loses an unreadable save
// (set aside, backup tried, then a new game), each outcome logged and told to the player.
#include <filesystem>

#include "engine/core/Files.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "game/state/ReadingFileManager.h"
#include "tests/game/state/StateTestSupport.h"

namespace zoomix {
namespace {

namespace fs = std::filesystem;
using test::StateFixture;

// Runs ReadingFileManager's save and load calls against real files in the per-test data folder,
// then checks both the returned result and what is left on disk. The recovery tests first plant
// PlayerData.json, its .bak or both, by saving or by writing raw text, and then compare outcome,
// record, set-aside files and log lines. Names that carry a time can be compared exactly because
// the base fixture fixes the clock. The last two tests use the same class for the localization
// table and for picture lookup.
class SaveFileTest : public test::StateTest {
 protected:
  // Differs from a new game only in gold, so that one number tells which save a load came from.
  Player Record(float gold) {
    Player p = Player::ResetPlayer();
    p.gold = gold;
    return p;
  }
  // Bypasses SavePlayerData, so the text may be invalid and no backup is made. A failed
  // ASSERT_TRUE returns only from this helper: the test is marked failed but its body goes on.
  void WriteSave(const std::string& name, const std::string& text) { ASSERT_TRUE(Files::WriteAllText(DataPath(name), text)); }
  std::vector<std::string> BrokenFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dataDir_)) {
      std::string name = entry.path().filename().string();
      if (name.find(".broken-") != std::string::npos) names.push_back(name);
    }
    // Directory order is unspecified, and the tests compare whole lists. Sorted, a set-aside
    // "PlayerData.json.bak..." comes before "PlayerData.json.broken...", as 'a' is less than 'r'.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(SaveFileTest, SavePathIsInTheDataFolder) {
  EXPECT_EQ(ReadingFileManager::SavePath(), DataPath("PlayerData.json"));
}

TEST_F(SaveFileTest, SaveThenLoadGivesTheSameRecordAndKeepsThePreviousAsBackup) {
  ASSERT_TRUE(ReadingFileManager::SavePlayerData(Record(100)));
  // The second save pushes the first record, gold 100, into the .bak file.
  ASSERT_TRUE(ReadingFileManager::SavePlayerData(Record(250)));
  EXPECT_EQ(ReadingFileManager::LoadPlayerData(), Record(250));
  auto backup = Files::ReadAllText(DataPath("PlayerData.json.bak"));
  // Stops here if the backup is absent, since the next line dereferences the optional.
  ASSERT_TRUE(backup);
  EXPECT_FLOAT_EQ(Player::ParsePlayer(*backup).gold, 100.0f);
}

TEST_F(SaveFileTest, LoadPlayerDataThrowsForMissingAndBrokenFiles) {
  EXPECT_THROW(ReadingFileManager::LoadPlayerData(), PlayerParseError);
  WriteSave("PlayerData.json", *Files::ReadAllText(StateFixture("missing_gold.json")));
  try {
    ReadingFileManager::LoadPlayerData();
    // Reached only if nothing was thrown; without it a load that wrongly succeeds would pass.
    FAIL();
  } catch (const PlayerParseError& e) {
    EXPECT_STREQ(e.what(), "PlayerData.json: required key \"gold\" is missing");
  }
}

TEST_F(SaveFileTest, GoodFileLoadsWithNothingToTell) {
  ASSERT_TRUE(ReadingFileManager::SavePlayerData(Record(321)));
  PlayerLoadResult result = ReadingFileManager::LoadPlayerDataOrRecover();
  EXPECT_EQ(result.outcome, PlayerLoadOutcome::Loaded);
  EXPECT_FLOAT_EQ(result.player.gold, 321.0f);
  EXPECT_TRUE(result.message.empty());
  EXPECT_TRUE(BrokenFiles().empty());
}

TEST_F(SaveFileTest, BrokenFileIsSetAsideAndTheBackupIsUsed) {
  ASSERT_TRUE(ReadingFileManager::SavePlayerData(Record(100)));
  ASSERT_TRUE(ReadingFileManager::SavePlayerData(Record(250)));  // backup now holds gold 100
  const std::string truncated = *Files::ReadAllText(StateFixture("truncated.json"));
  // Replaces only the main file, so a recovered gold of 100 rather than 250 proves that the backup
  // was read.
  WriteSave("PlayerData.json", truncated);

  PlayerLoadResult result = ReadingFileManager::LoadPlayerDataOrRecover();
  EXPECT_EQ(result.outcome, PlayerLoadOutcome::RecoveredFromBackup);
  EXPECT_FLOAT_EQ(result.player.gold, 100.0f);
  EXPECT_FALSE(result.message.empty());
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test: the parser's detail after it is left open.
  EXPECT_EQ(result.problem.rfind("PlayerData.json: not valid JSON", 0), 0u) << result.problem;

  // The unreadable file keeps its text under a name with the (fixed) clock's time.
  ASSERT_EQ(BrokenFiles(), std::vector<std::string>{"PlayerData.json.broken-20240517-123000"});
  EXPECT_EQ(result.brokenFilePath, DataPath("PlayerData.json.broken-20240517-123000"));
  EXPECT_EQ(*Files::ReadAllText(result.brokenFilePath), truncated);
  // The broken file was moved, not copied, and recovery by itself writes no new main file.
  EXPECT_FALSE(Files::Exists(DataPath("PlayerData.json")));
  EXPECT_TRUE(Logged("could not be read"));
  EXPECT_TRUE(Logged("restored from"));

  // The save that follows at scene start leaves the set-aside file alone.
  ASSERT_TRUE(ReadingFileManager::SavePlayerData(result.player));
  EXPECT_EQ(*Files::ReadAllText(result.brokenFilePath), truncated);
}

TEST_F(SaveFileTest, BrokenFileWithoutUsableBackupStartsAFreshGame) {
  WriteSave("PlayerData.json", *Files::ReadAllText(StateFixture("missing_gold.json")));
  // The backup must be unreadable too, or the load would stop at it instead of starting a new
  // game.
  WriteSave("PlayerData.json.bak", "{not json");
  PlayerLoadResult result = ReadingFileManager::LoadPlayerDataOrRecover();
  EXPECT_EQ(result.outcome, PlayerLoadOutcome::FreshAfterBrokenFile);
  EXPECT_EQ(result.player, Player::ResetPlayer());
  // With both files broken, the problem reported is the main file's, not the backup's.
  EXPECT_EQ(result.problem, "PlayerData.json: required key \"gold\" is missing");
  EXPECT_NE(result.message.find("PlayerData.json.broken-20240517-123000"), std::string::npos) << result.message;
  // Both unreadable files are kept.
  EXPECT_EQ(BrokenFiles(), (std::vector<std::string>{"PlayerData.json.bak.broken-20240517-123000",
                                                      "PlayerData.json.broken-20240517-123000"}));
  EXPECT_TRUE(Logged("A new game was started"));
}

TEST_F(SaveFileTest, SecondBrokenFileInTheSameSecondGetsItsOwnName) {
  WriteSave("PlayerData.json", "x");
  ReadingFileManager::LoadPlayerDataOrRecover();
  // The first load moved "x" away, so this creates the main file anew. The clock has not advanced,
  // so both set-aside names end in 123000 and the second needs the suffix -2.
  WriteSave("PlayerData.json", "y");
  ReadingFileManager::LoadPlayerDataOrRecover();
  EXPECT_EQ(BrokenFiles(), (std::vector<std::string>{"PlayerData.json.broken-20240517-123000",
                                                      "PlayerData.json.broken-20240517-123000-2"}));
}

TEST_F(SaveFileTest, MissingFileStartsAFreshGameOrUsesTheBackup) {
  PlayerLoadResult fresh = ReadingFileManager::LoadPlayerDataOrRecover();
  EXPECT_EQ(fresh.outcome, PlayerLoadOutcome::FreshAfterMissingFile);
  EXPECT_EQ(fresh.player, Player::ResetPlayer());
  EXPECT_FALSE(fresh.message.empty());
  EXPECT_TRUE(Logged("no save file"));

  // The fresh start above left no main file, so planting a backup alone is enough to reach the
  // recovery path.
  WriteSave("PlayerData.json.bak", Player::SerializePlayer(Record(77)));
  PlayerLoadResult recovered = ReadingFileManager::LoadPlayerDataOrRecover();
  EXPECT_EQ(recovered.outcome, PlayerLoadOutcome::RecoveredFromBackup);
  EXPECT_FLOAT_EQ(recovered.player.gold, 77.0f);
  // A missing main file leaves nothing to set aside, even when the backup is used.
  EXPECT_TRUE(BrokenFiles().empty());
}

TEST_F(SaveFileTest, ReadsTheLocalizationTable) {
  EXPECT_EQ(ReadingFileManager::ReadLocalizeFiles(), *Files::ReadAllText(StateFixture("content/localize.tsv")));
  // The data folder has no localize.tsv, so the read must throw. SetUp points the content folder
  // back for the next test.
  Paths::SetContentDir(DataPath(""));
  EXPECT_THROW(ReadingFileManager::ReadLocalizeFiles(), std::runtime_error);
}

TEST_F(SaveFileTest, LoadsShippedPicturesByFolderAndName) {
  const std::uint8_t pixel[4] = {255, 255, 255, 255};
  std::shared_ptr<Texture> page = Texture::FromRgba(1, 1, pixel);
  ASSERT_TRUE(page);
  auto bg = std::make_shared<Sprite>();
  bg->name = "BG1";
  bg->texture = page;
  Sprites::AddAtlas(SpriteAtlas::FromSprites("Worlds", {bg}));
  // Compares pointers: the lookup must hand out the registered sprite itself, not an equal copy.
  EXPECT_EQ(ReadingFileManager::LoadSprite("Worlds", "BG1"), bg);
  EXPECT_EQ(ReadingFileManager::LoadTexture("Worlds", "BG1"), page);
  EXPECT_EQ(ReadingFileManager::LoadSprite("Worlds", "BG2"), nullptr);
  EXPECT_EQ(ReadingFileManager::LoadSprite("Icons", "BG1"), nullptr);
  EXPECT_EQ(ReadingFileManager::LoadTexture("Worlds", ""), nullptr);
  // The atlas registry is static, so it is emptied here to keep "Worlds" out of later tests.
  Sprites::Clear();
}

}  // namespace
}  // namespace zoomix
