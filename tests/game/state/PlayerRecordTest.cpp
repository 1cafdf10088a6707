// The player record: reading with defaults for missing optional records, writing every key, the
// round trip, the inventory operations, and a clear error for every kind of broken record.
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include "engine/core/Files.h"
#include "engine/core/Resources.h"
#include "game/record/Player.h"
#include "tests/game/state/StateTestSupport.h"

namespace zoomix {
namespace {

using test::StateFixture;

// Takes player records from text to object and back, using fixture files, inline JSON and the
// default resource. Parsing comes in two forms that must agree: ParsePlayer throws, while
// TryParsePlayer returns nothing and fills in an error text. The good cases compare whole records
// or single fields, the broken ones compare the message, and the inventory tests work on a bare
// Inventory without any file. Comparisons of lastLogin with the current time are exact, so they
// rely on the clock standing still during a test.
class PlayerRecordTest : public test::StateTest {};

std::string Fixture(const std::string& name) { return *Files::ReadAllText(StateFixture(name)); }

// A record with every field away from its default, to show that each survives the round trip.
Player FullRecord() {
  Player p;
  // Nine significant digits, which a writer using six would lose.
  p.gold = 1234567.25f;
  p.diamond = 0.1f;
  p.AccountWorldDatas = {{0, 1, 2, 3}, {1, 0, 0, 1}};
  p.AccountAnimalDatas = {{4, 2, 0, 17}, {4, 1, 3, 0}};
  p.galleryStatus[5] = true;
  p.PlayerZones = {PlayerZone(0), PlayerZone(1)};
  p.PlayerZones[1].gardenerLevel = 2;
  p.PlayerZones[1].spawnTimeLevel = 3;
  p.PlayerZones[1].spawnQualityLevel = 4;
  p.PlayerZones[1].jailQualityLevel = 5;
  p.PlayerZones[1].numBoxes = 6;
  p.PlayerZones[1].unlockedAllAnimals = true;
  p.Inventory.UpdateData(7);
  // A negative id with quantity 0 is still an entry, and the round trip must not drop it as empty.
  p.Inventory.itemsData[-3] = ItemInventoryData(-3, 0);
  p.lastLogin = DateTime::FromTicks(Clock::FromCivil(2023, 12, 31, 23, 59, 59, 1234500));
  p.AnimalShopAdsData = {1, 2, 3, "638500000000000000"};
  p.ExclamationMarkData.unseenObjectIdsInAnimalShop = {3, 1};
  p.ExclamationMarkData.unseenObjectIdsInDressShop = {9};
  p.ExclamationMarkData.unseenObjectIdsInPowerUpShop = {-1, 40};
  p.FreeDiamondAdsData = {4, 5, "12", true};
  p.DoubleCoinProductionData.StartDoubleCoinTime = "99";
  p.TutorialSaveData = {1, 1, 0, 1, 0, 1};
  p.LuckySpinSaveData = {0, 3, 2, 6, 1, 3, 11, 1};
  // Larger than 32 bits can hold, so reading or writing it through an int would show up.
  p.Playtime = 9'000'000'000LL;
  return p;
}

TEST_F(PlayerRecordTest, DefaultRecordComesFromTheResourceWithEveryOptionalDefault) {
  Player p = Player::ResetPlayer();
  EXPECT_FLOAT_EQ(p.gold, 200.0f);
  EXPECT_FLOAT_EQ(p.diamond, 10.0f);
  ASSERT_EQ(p.AccountWorldDatas.size(), 3u);
  EXPECT_EQ(p.AccountWorldDatas[0], AccountWorldData(0, 1, 0, 0));
  ASSERT_EQ(p.PlayerZones.size(), 1u);
  EXPECT_EQ(p.PlayerZones[0], PlayerZone(0));
  EXPECT_EQ(p.galleryStatus, std::vector<bool>(31, false));
  EXPECT_EQ(p.lastLogin.ticks, Clock::UtcNow());  // no offline time for a new record
  EXPECT_EQ(p.LuckySpinSaveData, (LuckySpinSaveData{1, 0, 1, 5, 0, 2, 10, 0}));
  EXPECT_EQ(p.AnimalShopAdsData.SectionTimer, "0");
  EXPECT_EQ(p.DoubleCoinProductionData.StartDoubleCoinTime, "0");
  EXPECT_EQ(p.TutorialSaveData, TutorialSaveData{});
  EXPECT_EQ(p.Playtime, 0);
}

// A save that lacks the optional records must still load. Its lastLogin becomes the current time,
// so no absence is counted for a date that was never stored.
TEST_F(PlayerRecordTest, OlderSaveWithoutOptionalRecordsLoadsWithDefaults) {
  Player p = Player::ParsePlayer(Fixture("no_optional_records.json"));
  EXPECT_FLOAT_EQ(p.gold, 1234.5f);
  EXPECT_EQ(p.AccountAnimalDatas[0], AccountAnimalData(1, 1, 3, 0));
  EXPECT_EQ(p.PlayerZones[0].spawnTimeLevel, 2);
  EXPECT_EQ(p.PlayerZones[0].numBoxes, 1);
  EXPECT_EQ(p.galleryStatus.size(), 31u);
  EXPECT_EQ(p.lastLogin.ticks, Clock::UtcNow());
  EXPECT_EQ(p.LuckySpinSaveData.FREE_SPIN, 1);
  EXPECT_EQ(p.LuckySpinSaveData.SPIN_REWARD2, 5);
  EXPECT_EQ(p.LuckySpinSaveData.SPIN_REWARD6, 10);
  EXPECT_EQ(p.FreeDiamondAdsData, FreeDiamondAdsData{});
  EXPECT_EQ(p.ExclamationMarkData, ExclamationMarkData{});
  EXPECT_EQ(p.Playtime, 0);
}

TEST_F(PlayerRecordTest, KeysMissingInsideAPresentRecordKeepThatRecordsDefaults) {
  std::string json = R"({"gold":1,"diamond":2,"AccountWorldDatas":[],"AccountAnimalDatas":[],
    "PlayerZones":[{"id":3}],"Inventory":{"itemsData":{}},"LuckySpinSaveData":{"SPIN_ADS":4}})";
  Player p = Player::ParsePlayer(json);
  // Only the second field, SPIN_ADS, comes from the text. The other seven keep the record's own
  // defaults, such as one free spin, and do not fall to zero.
  EXPECT_EQ(p.LuckySpinSaveData, (LuckySpinSaveData{1, 4, 1, 5, 0, 2, 10, 0}));
  EXPECT_EQ(p.PlayerZones[0], PlayerZone(3));
}

// JSON object keys are always strings, so "7" has to be turned into the number 7 before it can
// serve as an item id.
TEST_F(PlayerRecordTest, InventoryKeysAreReadAsItemIdsAndUnknownKeysAreIgnored) {
  Player p = Player::ParsePlayer(Fixture("inventory_string_keys.json"));
  ASSERT_EQ(p.Inventory.itemsData.size(), 2u);
  EXPECT_EQ(p.Inventory.itemsData.at(7), ItemInventoryData(7, 2));
  EXPECT_EQ(p.Inventory.itemsData.at(12), ItemInventoryData(12, 0));
  EXPECT_EQ(p.lastLogin, DateTime::FromTicks(Clock::FromCivil(2024, 3, 1, 10, 20, 30, 5'000'000)));
}

// Accepts a second layout, where the ids sit directly under Inventory without the itemsData level.
TEST_F(PlayerRecordTest, InventoryKeyedByIdsWithoutItemsDataIsReadToo) {
  std::string json = R"({"gold":1,"diamond":2,"AccountWorldDatas":[],"AccountAnimalDatas":[],"PlayerZones":[],
    "Inventory":{"5":{"itemId":5,"quantity":3}}})";
  EXPECT_EQ(Player::ParsePlayer(json).Inventory.GetQuantity(5), 3);
}

TEST_F(PlayerRecordTest, RoundTripKeepsEveryField) {
  Player reset = Player::ResetPlayer();
  EXPECT_EQ(Player::ParsePlayer(Player::SerializePlayer(reset)), reset);
  Player full = FullRecord();
  EXPECT_EQ(Player::ParsePlayer(Player::SerializePlayer(full)), full);
}

// The round trip alone would still pass if writer and reader shared the same wrong key name.
// Reading the text with the plain JSON library pins the names themselves.
TEST_F(PlayerRecordTest, SerializedTextHasEveryKeyAndShortFloats) {
  std::string text = Player::SerializePlayer(FullRecord());
  EXPECT_NE(text.find('\n'), std::string::npos);  // indented
  auto root = nlohmann::json::parse(text);
  for (const char* key : {"gold", "diamond", "AccountWorldDatas", "AccountAnimalDatas", "galleryStatus", "PlayerZones",
                          "Inventory", "lastLogin", "AnimalShopAdsData", "ExclamationMarkData", "FreeDiamondAdsData",
                          "DoubleCoinProductionData", "TutorialSaveData", "LuckySpinSaveData", "Playtime"}) {
    EXPECT_TRUE(root.contains(key)) << key;
  }
  EXPECT_EQ(root["LuckySpinSaveData"].size(), 8u);
  // The id and the six fields that FullRecord sets on a zone.
  EXPECT_EQ(root["PlayerZones"][1].size(), 7u);
  EXPECT_EQ(root["Inventory"]["itemsData"]["7"]["quantity"], 1);
  // The fraction is 1234500 ticks of 100 ns, or 0.1234500 s, and its trailing zeros are dropped.
  EXPECT_EQ(root["lastLogin"], "2023-12-31T23:59:59.12345");
  // Widening the float to double before printing would give 0.10000000149011612, so the writer
  // must use the shortest text that reads back as the same float.
  EXPECT_NE(text.find("\"diamond\": 0.1,"), std::string::npos) << text.substr(0, 80);
}

// JSON has no way to write NaN or infinity. The writer has to replace them, NaN by 0 and infinity
// by the largest float, or the save could not be read back as numbers.
TEST_F(PlayerRecordTest, NonFiniteCurrencyIsSavedAsAReadableNumber) {
  Player p = FullRecord();
  p.gold = std::numeric_limits<float>::quiet_NaN();
  p.diamond = std::numeric_limits<float>::infinity();
  Player back = Player::ParsePlayer(Player::SerializePlayer(p));
  EXPECT_EQ(back.gold, 0.0f);
  EXPECT_EQ(back.diamond, std::numeric_limits<float>::max());
}

// Holds bare pointers, so the texts must outlive the test run: they are either string literals or
// entries of Texts().
struct BrokenCase {
  const char* json;
  const char* message;
};

// GoogleTest finds this by its name and argument type, and prints the expected message for a case
// instead of its raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.message; }

// StateTest already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring a second one.
class BrokenRecordTest : public test::StateTest, public ::testing::WithParamInterface<BrokenCase> {};

// The required keys except gold, without the enclosing braces, so that With can complete the
// object.
constexpr const char* kBase = R"("diamond":1,"AccountWorldDatas":[],"AccountAnimalDatas":[],"PlayerZones":[],"Inventory":{})";

TEST_P(BrokenRecordTest, FailsWithAMessageNamingTheKey) {
  std::string error;
  auto player = Player::TryParsePlayer(GetParam().json, error);
  EXPECT_FALSE(player.has_value());
  // Searching backwards from position 0 can only match at the start, so this is a prefix check.
  // The table can therefore leave out the JSON library's own wording after the position.
  EXPECT_EQ(error.rfind(GetParam().message, 0), 0u) << error;
  EXPECT_THROW(Player::ParsePlayer(GetParam().json), PlayerParseError);
}

// The extra text starts with a comma and may repeat a key from kBase. The JSON library keeps the
// later value, so the broken one replaces the empty one.
std::string With(const std::string& extra) { return std::string("{\"gold\":1,") + kBase + extra + "}"; }

// Kept alive for the parameter table, which holds pointers.
const std::vector<std::string>& Texts() {
  // Built once and never changed, so the c_str() pointers taken below stay valid. The cases pick
  // their text by position, so a new one belongs at the end.
  static const std::vector<std::string> texts = {
      With(R"(,"PlayerZones":[{"id":0},{"id":1},{"id":"2"}])"),
      With(R"(,"Inventory":{"itemsData":{"7":{"quantity":1},"x7":{}}})"),
      With(R"(,"TutorialSaveData":{"TUTORIAL_PART1":"yes"})"),
      With(R"(,"LuckySpinSaveData":[])"),
      With(R"(,"lastLogin":"yesterday")"),
      With(R"(,"lastLogin":"2024-02-30T00:00:00")"),
      With(R"(,"galleryStatus":[false,1])"),
      With(R"(,"AccountAnimalDatas":[{"Quantity":3000000000}])"),
      With(R"(,"AccountWorldDatas":[{"Unlock":1.5}])"),
      With(R"(,"FreeDiamondAdsData":{"SectionTimer":0})"),
      With(R"(,"Playtime":null)"),
      With(R"(,"Inventory":{"itemsData":{"7":{"quantity":"many"}}})"),
  };
  return texts;
}

// The cases go from the whole text inwards: syntax, root type, required keys, then single values
// with their path. The truncated text has 23 characters, so the parser reports column 24. 1e300 is
// a valid number but too large for float, 3000000000 is above the 32-bit limit of 2147483647, and
// 30 February is well formed but not a real date. Array positions in the messages count from 0, so
// the third zone is [2].
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenRecordTest,
    ::testing::Values(
        BrokenCase{"", "PlayerData.json: not valid JSON (parse error at line 1, column 1:"},
        BrokenCase{R"({"gold": 1, "diamond": )", "PlayerData.json: not valid JSON (parse error at line 1, column 24:"},
        BrokenCase{"[1, 2]", "PlayerData.json: the record is not a JSON object"},
        BrokenCase{R"({"diamond":1})", "PlayerData.json: required key \"gold\" is missing"},
        BrokenCase{R"({"gold":"many","diamond":1})", "PlayerData.json: \"gold\" is not a number"},
        BrokenCase{R"({"gold":1e300,"diamond":1})", "PlayerData.json: \"gold\" is out of range"},
        BrokenCase{R"({"gold":1,"diamond":1,"AccountWorldDatas":{}})", "PlayerData.json: \"AccountWorldDatas\" is not an array"},
        BrokenCase{R"({"gold":1,"diamond":1,"AccountWorldDatas":[],"AccountAnimalDatas":[],"PlayerZones":[]})",
                   "PlayerData.json: required key \"Inventory\" is missing"},
        BrokenCase{Texts()[0].c_str(), "PlayerData.json: \"PlayerZones\"[2].id is not a number"},
        BrokenCase{Texts()[1].c_str(), "PlayerData.json: \"Inventory\".itemsData key \"x7\" is not an item id"},
        BrokenCase{Texts()[2].c_str(), "PlayerData.json: \"TutorialSaveData\".TUTORIAL_PART1 is not a number"},
        BrokenCase{Texts()[3].c_str(), "PlayerData.json: \"LuckySpinSaveData\" is not an object"},
        BrokenCase{Texts()[4].c_str(), "PlayerData.json: \"lastLogin\" is not a date-time (\"yesterday\")"},
        BrokenCase{Texts()[5].c_str(), "PlayerData.json: \"lastLogin\" is not a date-time"},
        BrokenCase{Texts()[6].c_str(), "PlayerData.json: \"galleryStatus\"[1] is not true or false"},
        BrokenCase{Texts()[7].c_str(), "PlayerData.json: \"AccountAnimalDatas\"[0].Quantity is out of range"},
        BrokenCase{Texts()[8].c_str(), "PlayerData.json: \"AccountWorldDatas\"[0].Unlock is not a whole number"},
        BrokenCase{Texts()[9].c_str(), "PlayerData.json: \"FreeDiamondAdsData\".SectionTimer is not a string"},
        BrokenCase{Texts()[10].c_str(), "PlayerData.json: \"Playtime\" is not a number"},
        BrokenCase{Texts()[11].c_str(), "PlayerData.json: \"Inventory\".itemsData.\"7\".quantity is not a number"}));

TEST_F(PlayerRecordTest, FixtureFilesThatAreBrokenSayWhy) {
  // One string serves all three calls: each failure must replace the previous text, since the last
  // comparison is for the exact message.
  std::string error;
  EXPECT_FALSE(Player::TryParsePlayer(Fixture("missing_gold.json"), error));
  EXPECT_EQ(error, "PlayerData.json: required key \"gold\" is missing");
  EXPECT_FALSE(Player::TryParsePlayer(Fixture("truncated.json"), error));
  EXPECT_EQ(error.rfind("PlayerData.json: not valid JSON (", 0), 0u) << error;
  EXPECT_FALSE(Player::TryParsePlayer(Fixture("zone_id_not_a_number.json"), error));
  EXPECT_EQ(error, "PlayerData.json: \"PlayerZones\"[2].id is not a number");
}

TEST_F(PlayerRecordTest, BrokenDefaultResourceNamesTheResource) {
  Paths::SetContentDir(DataPath(""));  // an empty folder: no default record
  // Caught by hand because the text of the exception matters as well as its type. FAIL covers the
  // path where nothing is thrown.
  try {
    Player::ResetPlayer();
    FAIL() << "expected PlayerParseError";
  } catch (const PlayerParseError& e) {
    // The message names the default resource, not PlayerData.json, so a broken installation is not
    // mistaken for a broken save.
    EXPECT_STREQ(e.what(), "PlayerData_default: the resource is missing");
  }
}

// The first purchase creates the entry with quantity 1 and the next one raises it to 2. An id that
// was never bought reads as 0 and not owned.
TEST(InventoryTest, UpdateDataCountsPurchases) {
  Inventory inv;
  inv.UpdateData(42);
  inv.UpdateData(42);
  EXPECT_EQ(inv.GetQuantity(42), 2);
  EXPECT_EQ(inv.itemsData.at(42).itemId, 42);
  EXPECT_EQ(inv.GetQuantity(43), 0);
  EXPECT_TRUE(inv.IsItemOwned(42));
  EXPECT_FALSE(inv.IsItemOwned(43));
}

// Counting dresses and owning one follow different rules: item 10 at quantity 0 is counted for
// species 1, yet IsItemOwned says no. Species 1 therefore has 2 dresses, from the entries 10 and
// 11, whatever their quantities.
TEST(InventoryTest, DressCountCountsEntriesEvenAtQuantityZero) {
  Inventory inv;
  inv.itemsData[10] = ItemInventoryData(10, 0);  // dress of species 1, quantity 0
  inv.itemsData[11] = ItemInventoryData(11, 5);  // dress of species 1: counts once, not five times
  inv.itemsData[20] = ItemInventoryData(20, 1);  // dress of species 2
  inv.itemsData[30] = ItemInventoryData(30, 1);  // not a dress
  // Passing the rule in as a function lets the count run without an item catalogue; the call
  // without it further down has nothing to ask and gives 0.
  auto isDressOf = [](std::int32_t itemId, std::int32_t animalId) {
    return (itemId == 10 || itemId == 11) ? animalId == 1 : (itemId == 20 && animalId == 2);
  };
  EXPECT_EQ(inv.CountDressingItem(1, isDressOf), 2);
  EXPECT_EQ(inv.CountDressingItem(2, isDressOf), 1);
  EXPECT_EQ(inv.CountDressingItem(3, isDressOf), 0);
  EXPECT_FALSE(inv.IsItemOwned(10));
  EXPECT_EQ(inv.CountDressingItem(1), 0);  // no item catalogue running
}

}  // namespace
}  // namespace zoomix

namespace zoomix {
namespace {

TEST_F(PlayerRecordTest, ShippedDefaultRecordReadsAsANewGame) {
  Paths::SetContentDir(ZOOMIX_CONTENT_DIR);
  // Skips instead of failing, so the suite can also run where the content folder has no default
  // record.
  if (!Resources::TextExists("PlayerData_default")) GTEST_SKIP() << "no shipped content yet";
  Player p = Player::ResetPlayer();
  ASSERT_FALSE(p.AccountWorldDatas.empty());
  // World records must stand in id order from 0 without gaps, so that a position in the list is
  // also the world's id.
  for (std::size_t k = 0; k < p.AccountWorldDatas.size(); ++k) EXPECT_EQ(p.AccountWorldDatas[k].WorldId, int(k));
  EXPECT_EQ(p.AccountWorldDatas[0].Unlock, 1);
  ASSERT_FALSE(p.PlayerZones.empty());
  EXPECT_EQ(p.PlayerZones[0].id, 0);
  EXPECT_EQ(Player::ParsePlayer(Player::SerializePlayer(p)), p);
}

}  // namespace
}  // namespace zoomix
