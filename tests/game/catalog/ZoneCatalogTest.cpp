// The zone table: reading zones and worlds, tree tables, look-ups by world and zone index, the
// world drawing layers, and failures of a broken table.
#include <gtest/gtest.h>

#include "CatalogTestSupport.h"
#include "engine/core/GameObject.h"
#include "game/catalog/ContentError.h"
#include "game/catalog/ZoneManager.h"
#include "game/catalog/ZoneTables.h"

namespace zoomix {
namespace {

using testing::ReadValid;

TEST(ZoneCatalog, ReadsZonesWorldsAndTrees) {
  ZoneManager m;
  m.LoadFromText(ReadValid("zoneData.json"));
  ASSERT_EQ(m.GetNumberOfZone(), 2);
  EXPECT_EQ(m.GetNumberOfWorld(), 2);
  const WorldData* w1 = m.GetWorldData(1);
  ASSERT_NE(w1, nullptr);
  EXPECT_EQ(w1->spriteNameBG, "BG2");
  EXPECT_EQ(w1->treeData.WorldIndex, 1);
  EXPECT_EQ(w1->treeData.TreeSprites, (std::vector<std::string>{"tree_a", "tree_b"}));
  EXPECT_EQ(w1->treeData.TreeGolds, (std::vector<float>{10.0f, 20.0f}));
  EXPECT_EQ(w1->treeData.Interval, 30.0f);

  EXPECT_EQ(m.GetZoneIndexOfWorld(1), 1);
  EXPECT_EQ(m.GetZoneIndexOfWorld(7), -1);
  EXPECT_EQ(m.GetWorldData(7), nullptr);
  EXPECT_EQ(m.GetZoneData(2), nullptr);
  // The world objects come with the floor; until then there is no manager to hand out.
  EXPECT_EQ(m.GetWorldManager(0), nullptr);
  EXPECT_TRUE(m.ZoneList().empty());
}

TEST(ZoneCatalog, TreeGoldPiecesThatAreNotNumbersCountZero) {
  WorldData w;
  w.id = 3;
  w.treeSpriteName = "a:b:c";
  w.treeGold = "10:20:x";
  const TreeData t = BuildTreeData(w);
  EXPECT_EQ(t.TreeGolds, (std::vector<float>{10.0f, 20.0f, 0.0f}));
  // A tree level from the save file past the table reads the last level.
  EXPECT_EQ(t.GoldAt(1), 20.0f);
  EXPECT_EQ(t.GoldAt(9), 0.0f);
  EXPECT_EQ(t.GoldAt(-1), 10.0f);
  EXPECT_EQ(TreeData{}.GoldAt(0), 0.0f);
  for (const char* bad : {"nan", "inf", "1e99", "0x10", "", "1,5"}) {
    float v = 0.0f;
    EXPECT_FALSE(ParseTreeGold(bad, v)) << bad;
  }
  float v = 0.0f;
  const std::pair<const char*, float> good[] = {{"12.5", 12.5f}, {" 7 ", 7.0f}, {"+3", 3.0f}, {"2e3", 2000.0f}};
  for (const auto& [text, value] : good) {
    EXPECT_TRUE(ParseTreeGold(text, v)) << text;
    EXPECT_EQ(v, value) << text;
  }
  EXPECT_FALSE(ParseTreeGold("+-3", v));
}

TEST(ZoneCatalog, BrokenTablesFail) {
  struct Case { const char* json; const char* message; };
  const Case cases[] = {
      {R"([{"id":0,"spawnQuality":0,"spawnTime":0}])", R"(zoneData: element 0: key "worldData" is missing)"},
      {R"([{"id":0,"spawnTime":0,"worldData":[]}])", R"(zoneData: element 0: key "spawnQuality" is missing)"},
      {R"([{"id":0,"spawnQuality":0,"spawnTime":0,"worldData":[{"spriteName":"a"}]}])",
       R"(zoneData: element 0: worldData[0]: key "id" is missing)"},
      {R"({"id":0})", "zoneData: is not a JSON array"},
  };
  for (const Case& c : cases) {
    try {
      ParseZoneData(c.json);
      ADD_FAILURE() << c.message;
    } catch (const ContentError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(ZoneCatalog, WorldLayersClampToTheLastOne) {
  ZoneManager m;
  EXPECT_EQ(m.GetRenderLayer(0), 0);  // no layers listed yet
  std::vector<std::string> names(32);
  names[5] = "UI";
  names[9] = "World A";
  names[12] = "World B";
  names[3] = "World too low";  // only layers 8..31 hold worlds
  m.BuildLayerList(names);
  EXPECT_EQ(m.listLayers(), (std::vector<std::string>{"World A", "World B"}));
  EXPECT_EQ(m.GetRenderLayer(0), 9);
  EXPECT_EQ(m.GetRenderLayer(1), 12);
  EXPECT_EQ(m.GetRenderLayer(5), 12);
  // The project's layers: world k on layer 8 + k, named "World" + k, for worlds 0..14.
  m.BuildLayerList(ZoneManager::DefaultLayerNames());
  ASSERT_EQ(m.listLayers().size(), 15u);
  EXPECT_EQ(m.listLayers().front(), "World0");
  EXPECT_EQ(m.listLayers().back(), "World14");
  const std::pair<int, int> worldLayer[] = {{0, 8}, {1, 9}, {14, 22}, {15, 22}, {99, 22}, {-1, 8}};
  for (const auto& [world, layer] : worldLayer) EXPECT_EQ(m.GetRenderLayer(world), layer) << world;
  EXPECT_EQ(m.RewardCompleteZone(3), 200);
  EXPECT_EQ(m.RewardCompleteZone(4), 0);
}

class ZoneCatalogScene : public testing::CatalogScene {};

TEST_F(ZoneCatalogScene, StartReadsTheTableAndSetsLayers) {
  auto* m = GameObject::Create("zones")->AddComponent<ZoneManager>();
  m->currentWorldIndex = 5;
  Engine::Frame(1.0f / 60.0f);  // runs Start
  EXPECT_EQ(m->GetNumberOfZone(), 2);
  EXPECT_EQ(m->GetCurrentWorldIndex(), 0);
  GameObject* animal = GameObject::Create("animal");
  GameObject::Create("dress", &animal->transform());
  m->SetAnimalLayer(animal, 1);
  EXPECT_EQ(animal->layer(), 9);
  EXPECT_EQ(animal->transform().children()[0]->gameObject().layer(), 9);
}

}  // namespace
}  // namespace zoomix
