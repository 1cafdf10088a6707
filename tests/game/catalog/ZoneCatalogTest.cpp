// The zone table: reading zones and worlds, tree tables, look-ups by world and zone index, the
// world drawing layers, backgrounds read on first use and released with their zone, and failures
// of a broken table.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "CatalogTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"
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

// Backgrounds of the fixture's two zones (world 0 "BG1" in zone 0, world 1 "BG2" in zone 1), each
// a one-picture page in <assets>/backgrounds.
class ZoneBackgrounds : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    oldAssets_ = Paths::AssetsDir();
    Paths::SetAssetsDir(assets_.path());
    Sprites::Clear();
    std::filesystem::create_directories(assets_.path() + "/backgrounds");
    for (const char* name : {"BG1", "BG2"}) {
      SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 16, 24, 32, SDL_PIXELFORMAT_RGBA32);
      IMG_SavePNG(page, (assets_.path() + "/backgrounds/" + name + ".png").c_str());
      SDL_FreeSurface(page);
      Files::WriteAllText(assets_.path() + "/backgrounds/" + name + ".json",
                          std::string(R"({"image": ")") + name + R"(.png", "sprites": {")" + name +
                              R"(": {"rect": [0, 0, 16, 24]}}})");
    }
    zones_.LoadFromText(ReadValid("zoneData.json"));
  }
  void TearDown() override {
    Sprites::Clear();
    Paths::SetAssetsDir(oldAssets_);
    Log::SetEcho(true);
  }
  testing::TempDir assets_;
  std::string oldAssets_;
  ZoneManager zones_;
};

TEST_F(ZoneBackgrounds, ReadOnFirstUseKeptForTheOpenZoneReleasedForOthers) {
  EXPECT_TRUE(zones_.LoadedBGNames().empty());
  EXPECT_FALSE(Sprites::Get("BG1"));
  SpritePtr bg1 = zones_.GetBGSprite("BG1");
  ASSERT_TRUE(bg1);
  EXPECT_EQ(bg1->name, "BG1");
  EXPECT_EQ(zones_.GetBGSprite("BG1"), bg1);  // read once
  ASSERT_TRUE(zones_.GetBGSprite("BG2"));
  EXPECT_EQ(zones_.LoadedBGNames(), (std::vector<std::string>{"BG1", "BG2"}));

  // Zone 1 open: world 0's background goes, but the picture a renderer still holds stays drawable.
  std::weak_ptr<Texture> page = bg1->texture;
  zones_.ReleaseBGSpritesOutsideZone(1);
  EXPECT_EQ(zones_.LoadedBGNames(), (std::vector<std::string>{"BG2"}));
  EXPECT_FALSE(Sprites::Get("BG1"));
  EXPECT_NE(bg1->texture->surface(), nullptr);
  bg1.reset();
  EXPECT_TRUE(page.expired());

  // Shown again, it is read again; a zone index of no zone keeps nothing.
  EXPECT_TRUE(zones_.GetBGSprite("BG1"));
  zones_.ReleaseBGSpritesOutsideZone(7);
  EXPECT_TRUE(zones_.LoadedBGNames().empty());
}

TEST_F(ZoneBackgrounds, MissingOrCollidingBackgroundsGiveNoneAndAreLoggedOnce) {
  std::vector<std::string> warnings;
  const auto listener = Log::AddListener([&warnings](const std::string& m, const std::string&, LogType type) {
    if (type == LogType::Warning) warnings.push_back(m);
  });
  EXPECT_EQ(zones_.GetBGSprite("BG9"), nullptr);
  EXPECT_EQ(zones_.GetBGSprite("BG9"), nullptr);
  EXPECT_EQ(zones_.GetBGSprite(""), nullptr);
  // An atlas loaded at start under that name is not a background and is never released by one.
  Sprites::AddAtlas(SpriteAtlas::FromSprites("Shared", {}));
  EXPECT_EQ(zones_.GetBGSprite("Shared"), nullptr);
  zones_.ReleaseBGSpritesOutsideZone(0);
  EXPECT_NE(Sprites::GetAtlas("Shared"), nullptr);
  Log::RemoveListener(listener);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("BG9"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("Shared"), std::string::npos) << warnings[1];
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
