// Reading every content table, and the save record at its largest (every species at every level,
// every item in the inventory): building its text, reading it back, and writing it to the save file
// the safe way (temporary file, flush, rename, backup kept).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "game/catalog/AnimalTables.h"
#include "game/catalog/ContentJson.h"
#include "game/catalog/ItemTables.h"
#include "game/localize/LocalizeTable.h"
#include "game/catalog/ZoneTables.h"
#include "game/record/Player.h"
#include "game/state/ReadingFileManager.h"

namespace {

using namespace zoomix;

// Both settings are process-wide. Each benchmark calls this itself, directly or through
// FullRecord, so that it still finds its content when a filter runs it alone.
void UseContent() {
  Paths::SetContentDir(ZOOMIX_CONTENT_DIR);
  Log::SetEcho(false);
}

// Starts from a reset player and fills it from the content tables, so the record grows with them.
// UseContent has to come before the LoadContentText calls.
Player FullRecord() {
  UseContent();
  Player player = Player::ResetPlayer();
  // A float cannot hold this exactly: the nearest value is 999999995904.
  player.gold = 1.0e12f;
  player.diamond = 99999.0f;
  for (const AnimalData& entry : ParseAnimalDatas(LoadContentText("animalData"))) {
    // One entry per table row, so a species listed at several levels gets several entries. The
    // last argument varies with the species: id 3 gives 1003.
    player.AccountAnimalDatas.emplace_back(entry.animalType.id, entry.level, 16, 1000 + entry.animalType.id);
  }
  for (const ItemData& item : ParseItemsData(LoadContentText("ItemsData"))) {
    // Stored by id, so a repeated id replaces the earlier entry instead of adding one.
    player.Inventory.itemsData[item.id] = ItemInventoryData(item.id, 250);
  }
  // Taken by reference to change the record itself; only worlds that ResetPlayer listed are
  // opened.
  for (AccountWorldData& world : player.AccountWorldDatas) world.Unlock = 1;
  player.Playtime = 123456789;
  return player;
}

// Loading and parsing both sit inside the timed loop.
void BM_ReadAllContent(benchmark::State& state) {
  UseContent();
  for (auto _ : state) {
    auto animals = ParseAnimalDatas(LoadContentText("animalData"));
    auto order = ParseAnimalOrder(LoadContentText("animalOrder"));
    auto items = ParseItemsData(LoadContentText("ItemsData"));
    auto powerUps = ParsePowerUpData(LoadContentText("PowerUpData"));
    auto dresses = ParseDressItemData(LoadContentText("DressItemData"));
    auto zones = ParseZoneData(LoadContentText("zoneData"));
    auto texts = LocalizeTable::Parse(LoadContentText("localize"));
    auto player = Player::ResetPlayer();
    // Makes the result count as used, so the compiler cannot drop the work behind it.
    benchmark::DoNotOptimize(animals.data());
    benchmark::DoNotOptimize(items.data());
    benchmark::DoNotOptimize(zones.data());
    benchmark::DoNotOptimize(&texts);
    benchmark::DoNotOptimize(player.gold);
  }
}
BENCHMARK(BM_ReadAllContent)->Unit(benchmark::kMicrosecond);

void BM_SerializeFullRecord(benchmark::State& state) {
  const Player player = FullRecord();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = Player::SerializePlayer(player);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  // The size of one text, not a sum over iterations: each pass overwrites it with the same
  // record's length.
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["animals"] = static_cast<double>(player.AccountAnimalDatas.size());
  state.counters["items"] = static_cast<double>(player.Inventory.itemsData.size());
}
BENCHMARK(BM_SerializeFullRecord)->Unit(benchmark::kMicrosecond);

void BM_ParseFullRecord(benchmark::State& state) {
  // Built once before the loop, so only parsing, and destroying the parsed player, is timed.
  const std::string text = Player::SerializePlayer(FullRecord());
  for (auto _ : state) {
    Player player = Player::ParsePlayer(text);
    benchmark::DoNotOptimize(player.gold);
  }
}
BENCHMARK(BM_ParseFullRecord)->Unit(benchmark::kMicrosecond);

void BM_WriteFullRecord(benchmark::State& state) {
  const Player player = FullRecord();
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zoomix-bench-save";
  std::filesystem::create_directories(dir);
  // Must precede the first save, so that the writes land in the temporary folder.
  Paths::SetDataDir(dir.string());
  for (auto _ : state) {
    // A failed save is reported as an error rather than as a timing.
    if (!ReadingFileManager::SavePlayerData(player)) state.SkipWithError("the save failed");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WriteFullRecord)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
