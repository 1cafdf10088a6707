// The player manager tells the rest of the game what changed through its events, and asks the floor
// and the script runner through slots filled from above: each event fires once per change with
// the new value, the listeners of the scene (counters, spawners, the shop's popup) follow them, a
// failed script's restored record makes every zone read its levels again, and the one-line
// message panel keeps a message until the main screen attaches.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "game/catalog/ItemData.h"
#include "game/catalog/ItemManager.h"
#include "game/floor/Jail.h"
#include "game/floor/JailManager.h"
#include "game/floor/SpawnManager.h"
#include "game/catalog/AnimalManager.h"
#include "game/catalog/ZoneManager.h"
#include "game/floor/AnimalSpawner.h"
#include "game/floor/WorldManager.h"
#include "game/screens/UIManager.h"
#include "game/script/ScriptCommand.h"
#include "game/state/MessagePanel.h"
#include "game/state/PlayerManager.h"
#include "tests/support/GameHarness.h"

namespace zoomix {
namespace {

class PlayerManagerEventsTest : public ::testing::Test {
 protected:
  void SetUp() override { game_.Boot(); }
  PlayerManager& pm() { return *PlayerManager::Instance(); }
  AnimalSpawner& Spawner(int zone) { return *ZoneManager::Instance()->ZoneList()[zone]->animalSpawner; }
  // Every zone index OnZoneLevelsChanged reports from now on.
  std::vector<std::int32_t>& WatchZones() {
    pm().OnZoneLevelsChanged.AddListener([this](std::int32_t zone) { zones_.push_back(zone); });
    return zones_;
  }

  GameHarness game_{ZOOMIX_FIXTURES_DIR "/scene/content"};
  std::vector<std::int32_t> zones_;
};

TEST_F(PlayerManagerEventsTest, CurrencyAnimalWorldAndTreeChangesRaiseTheirEvents) {
  std::vector<float> golds, diamonds;
  std::vector<std::tuple<int, int, int>> counted;
  std::vector<int> unlockedSpecies, openedWorlds, trees;
  pm().OnGoldChanged.AddListener([&](float v) { golds.push_back(v); });
  pm().OnDiamondChanged.AddListener([&](float v) { diamonds.push_back(v); });
  pm().OnAnimalCounted.AddListener([&](int id, int level, int n) { counted.emplace_back(id, level, n); });
  pm().OnAnimalUnlocked.AddListener([&](int id) { unlockedSpecies.push_back(id); });
  pm().OnWorldUnlocked.AddListener([&](int world) { openedWorlds.push_back(world); });
  pm().OnTreeLevelChanged.AddListener([&](int world) { trees.push_back(world); });

  pm().SetGold(1500.0f);
  pm().SetDiamond(3.0f);
  EXPECT_EQ(golds, std::vector<float>{1500.0f});
  EXPECT_EQ(diamonds, std::vector<float>{3.0f});
  game_.Step(1.0f);  // the counter counts up to the new balance
  EXPECT_EQ(UIManager::Instance()->GoldText(), "1.50K");

  pm().UpdateAccountAnimalData(1, 1, 1);   // a first Baby: counted and unlocked
  pm().UpdateAccountAnimalData(1, 1, 1);   // counted again, no second unlock
  pm().UpdateAccountAnimalData(1, 2, -2);  // a new Teen record with nothing in it
  EXPECT_EQ(counted, (std::vector<std::tuple<int, int, int>>{{1, 1, 1}, {1, 1, 1}, {1, 2, -2}}));
  EXPECT_EQ(unlockedSpecies, std::vector<int>{1});

  ASSERT_FALSE(pm().CheckWorldUnlockStatus(1));
  pm().ChangeWorldUnlockStatus(1);
  pm().ChangeWorldUnlockStatus(1);  // already open: nothing
  EXPECT_EQ(openedWorlds, std::vector<int>{1});

  EXPECT_TRUE(pm().SetTreeLevel(0, 2));
  EXPECT_FALSE(pm().SetTreeLevel(99, 2));
  EXPECT_EQ(trees, std::vector<int>{0});
}

TEST_F(PlayerManagerEventsTest, ZoneLevelsReachTheZonesSpawnerThroughTheEvent) {
  std::vector<std::int32_t>& zones = WatchZones();
  EXPECT_TRUE(pm().SetSpawnTimeLevel(0, 2));
  EXPECT_TRUE(pm().SetSpawnQualityLevel(0, 2));
  EXPECT_TRUE(pm().SetJailQualityLevel(0, 1));
  EXPECT_TRUE(pm().SetGardenerLevel(0, 4));
  EXPECT_FALSE(pm().SetSpawnTimeLevel(9, 1));  // no such zone: refused, nothing raised
  EXPECT_EQ(zones, (std::vector<std::int32_t>{0, 0, 0, 0}));
  // The fixture's tables hold three spawn-time levels and one row of each quality.
  EXPECT_EQ(Spawner(0).spawnTime, ItemManager::Instance()->SpawnTimeSeconds(0, 2));
  EXPECT_EQ(Spawner(0).spawnQuality, 0);
  for (Jail* jail : JailManager::Instance()->jailsList[0]) EXPECT_EQ(jail->GetJailLevel(), 0);
}

TEST_F(PlayerManagerEventsTest, AFailedScriptsRestoredRecordMakesEveryZoneReadItsLevelsAgain) {
  ASSERT_GE(pm().PlayerZones().size(), 2u);
  ItemData item;
  item.id = 9001;
  item.itemType = static_cast<std::int32_t>(ItemType::PowerUp);
  item.itemScript = "setspawntime(0, 5) setspawnquality(0, 4) error('boom')";
  std::vector<std::int32_t>& zones = WatchZones();

  EXPECT_FALSE(pm().UpdateInfo(item));
  EXPECT_EQ(pm().PlayerZones()[0].spawnTimeLevel, 0);
  // The spawner saw level 5 while the script ran, then read the restored record.
  EXPECT_EQ(Spawner(0).spawnTime, ItemManager::Instance()->SpawnTimeSeconds(0, 0));
  EXPECT_EQ(Spawner(0).spawnQuality, 0);
  std::vector<std::int32_t> expected{0, 0};
  for (std::size_t zone = 0; zone < pm().PlayerZones().size(); ++zone) expected.push_back(static_cast<std::int32_t>(zone));
  EXPECT_EQ(zones, expected);
}

TEST_F(PlayerManagerEventsTest, AnAnimalForAFullWorldRaisesOnWorldFullWithItsWorld) {
  std::vector<int> full;
  pm().OnWorldFull.AddListener([&](int world) { full.push_back(world); });
  // World 0 holds 16 animals on the floor.
  SpawnManager::Instance()->SpawnSpecificAnimalInSpawner(*AnimalManager::Instance()->GetAnimalData(1, 2), 16);
  ItemData item;
  item.itemType = static_cast<std::int32_t>(ItemType::Animal);
  item.objId = 1;
  item.itemValue = 1;
  EXPECT_FALSE(pm().UpdateInfo(item));
  EXPECT_EQ(full, std::vector<int>{0});
}

TEST_F(PlayerManagerEventsTest, WithoutFloorOrRunnerNothingIsDeliveredAndTheLabelIsEmpty) {
  FloorPort* floor = PlayerManager::floorPort();
  ASSERT_NE(floor, nullptr) << "the scene's SpawnManager registers itself";
  PlayerManager::SetFloorPort(nullptr);
  EXPECT_FALSE(pm().BuyAnimal(1, 1));
  EXPECT_FALSE(pm().BuyAnimalCondition(1, 1));
  EXPECT_EQ(pm().CalculateTotalGoldPerSec(), "");
  PlayerManager::SetFloorPort(floor);

  PlayerManager::SetItemScriptRunner(nullptr);
  ItemData item;
  item.id = 9002;
  item.itemType = static_cast<std::int32_t>(ItemType::PowerUp);
  item.itemScript = "setKeeper(0, 1)";
  EXPECT_FALSE(pm().UpdateInfo(item));
  EXPECT_TRUE(game_.LogContains("no script runner"));
  item.itemScript.clear();
  EXPECT_TRUE(pm().UpdateInfo(item)) << "an empty script needs no runner";
  // Back as the script library registered it, for the other tests of this process.
  PlayerManager::SetItemScriptRunner(&ScriptCommand::Execute);
}

TEST(MessagePanelTest, KeepsMessagesUntilTheFirstListenerAttachesThenHandsThemOver) {
  MessagePanel::Reset();
  MessagePanel::Show("one");
  MessagePanel::Show("two");
  std::vector<std::string> shown;
  MessagePanel::Attach([&](const std::string& text) { shown.push_back(text); });
  EXPECT_EQ(shown, (std::vector<std::string>{"one", "two"}));
  MessagePanel::Show("three");
  MessagePanel::Detach();
  MessagePanel::Show("four");
  EXPECT_EQ(shown.size(), 3u);
  MessagePanel::Attach([&](const std::string& text) { shown.push_back("again " + text); });
  EXPECT_EQ(shown.back(), "again four");
  MessagePanel::Reset();
}

}  // namespace
}  // namespace zoomix
