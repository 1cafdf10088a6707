// Counts read from the save file may already stand at their type's limit: the play-time step and
// a purchase counted in the inventory hold them there (the sanitizer build turns a wrap into a
// failure).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/state/PlayerManager.h"
#include "game/state/ReadingFileManager.h"
#include "tests/support/GameHarness.h"

namespace zoomix {
namespace {

TEST(RecordLimitsTest, PlayTimeAndInventoryCountsStopAtTheirLimits) {
  GameHarness game(ZOOMIX_FIXTURES_DIR "/scene/content");
  game.Boot();
  Player& player = PlayerManager::Instance()->Player();
  player.Playtime = std::numeric_limits<std::int64_t>::max() - 1;
  game.Step(3.0f);
  EXPECT_EQ(player.Playtime, std::numeric_limits<std::int64_t>::max());

  player.Inventory.itemsData[201] = ItemInventoryData(201, std::numeric_limits<std::int32_t>::max());
  player.Inventory.UpdateData(201);
  EXPECT_EQ(player.Inventory.GetQuantity(201), std::numeric_limits<std::int32_t>::max());

  game.Quit();  // and the saved file reads back
  PlayerLoadResult loaded = ReadingFileManager::LoadPlayerDataOrRecover();
  EXPECT_EQ(loaded.outcome, PlayerLoadOutcome::Loaded);
  EXPECT_EQ(loaded.player.Playtime, std::numeric_limits<std::int64_t>::max());
}

}  // namespace
}  // namespace zoomix
