// Shared setup of the shop scenarios: the gameplay scene booted by the GameHarness on the real
// content on a 540 x 960 screen, an ads.json with a first network that always fills, and helpers
// that open a shop, find its listed items and press their buttons as a player would.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/render/Screen.h"
#include "game/catalog/AnimalManager.h"
#include "game/catalog/ItemManager.h"
#include "game/catalog/ZoneManager.h"
#include "game/floor/AnimalSpawner.h"
#include "game/floor/SpawnManager.h"
#include "game/floor/WorldManager.h"
#include "game/shops/AbstractItem.h"
#include "game/shops/AbstractShopController.h"
#include "game/state/PlayerManager.h"
#include "tests/support/GameHarness.h"

namespace zoomix::test {

class ShopTest : public ::testing::Test {
 protected:
  void Boot(const std::string& dataDir = "") {
    Screen::SetSize(540, 960);
    GameHarnessOptions options;
    options.contentDir = ZOOMIX_CONTENT_DIR;
    options.dataDir = dataDir;
    game_.emplace(options);
    // One-second videos from a first network that always has one.
    std::ofstream(game_->DataFile("ads.json"))
        << R"({"videoSeconds": 1, "firstNetwork": {"loadSeconds": 0.1, "fillRate": 1}, "secondNetwork": {"fillRate": 0}})";
    game_->Boot();
    ASSERT_TRUE(game_->RunUntil([] { return Spawner(0) && Spawner(0)->restored(); }, 2.0f));
  }
  void TearDown() override { game_.reset(); }

  GameHarness& game() { return *game_; }
  static PlayerManager& pm() { return *PlayerManager::Instance(); }
  static ItemManager& items() { return *ItemManager::Instance(); }
  static AnimalSpawner* Spawner(int zone) {
    ZoneManager* zones = ZoneManager::Instance();
    if (!zones || static_cast<std::size_t>(zone) >= zones->ZoneList().size()) return nullptr;
    return zones->ZoneList()[static_cast<std::size_t>(zone)]->animalSpawner;
  }
  static std::int32_t Population(int world) { return SpawnManager::Instance()->CountPopulation(world); }
  // A discovered animal, as the record keeps it (none on the floor).
  static void Discover(int id, int level) { pm().UpdateAccountAnimalData(id, level, 0); }

  // Opens the shop and lets the pop effect finish.
  void Open(AbstractShopController& shop) {
    shop.TogglePanel(true);
    game().Step(0.8f);
  }
  void Close(AbstractShopController& shop) {
    shop.TogglePanel(false);
    game().Step(0.8f);
  }
  // The listed item of that catalogue id, or nullptr when it is not listed.
  static AbstractItem* Listed(AbstractShopController& shop, std::int32_t itemId) {
    for (const ShopRow& row : shop.rows()) {
      if (row.item && row.item->itemData.id == itemId) return row.item;
    }
    return nullptr;
  }
  // A press of the item's gold (or diamond) button, and the press effect run out.
  void PressGold(AbstractItem& item) {
    item.OnClickBuyByGold();
    game().Step(0.3f);
  }
  void PressDiamond(AbstractItem& item) {
    item.OnClickBuyByDiamond();
    game().Step(0.3f);
  }

  std::optional<GameHarness> game_;
};

}  // namespace zoomix::test
