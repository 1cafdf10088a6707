// The save file's format, checked on the record library alone: the bytes written for a record with
// every field away from its default (and for extreme floats) match files the game wrote before,
// and those files read back as the same record.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Clock.h"
#include "game/record/Player.h"

namespace zoomix {
namespace {

std::string RecordFixture(const std::string& name) {
  std::ifstream in(std::string(ZOOMIX_FIXTURES_DIR) + "/record/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every field away from its default, with the awkward values: the largest counts, negative item
// ids, an item whose itemId differs from its key, a text that needs escapes and holds a byte that
// is not UTF-8, a clock time with a fraction and a zone.
Player EveryFieldRecord() {
  Player p;
  p.gold = 1234567.25f;
  p.diamond = 0.1f;
  p.AccountWorldDatas = {{0, 1, 2, 3}, {1, 0, 0, 1}};
  p.AccountAnimalDatas = {{4, 2, 0, 17}, {4, 1, 2147483647, 0}};
  p.galleryStatus[5] = true;
  p.PlayerZones = {PlayerZone(0), PlayerZone(1)};
  p.PlayerZones[1].gardenerLevel = 2;
  p.PlayerZones[1].spawnTimeLevel = 3;
  p.PlayerZones[1].spawnQualityLevel = 4;
  p.PlayerZones[1].jailQualityLevel = 5;
  p.PlayerZones[1].numBoxes = 6;
  p.PlayerZones[1].unlockedAllAnimals = true;
  p.Inventory.UpdateData(7);
  p.Inventory.itemsData[-3] = ItemInventoryData(-3, 0);
  p.Inventory.itemsData[12] = ItemInventoryData(99, -2147483647 - 1);
  p.lastLogin = DateTime{Clock::FromCivil(2023, 12, 31, 23, 59, 59, 1234500), true};
  p.AnimalShopAdsData = {1, 2, 3, "638500000000000000"};
  p.ExclamationMarkData.unseenObjectIdsInAnimalShop = {3, 1};
  p.ExclamationMarkData.unseenObjectIdsInDressShop = {9};
  p.ExclamationMarkData.unseenObjectIdsInPowerUpShop = {-1, 40};
  p.FreeDiamondAdsData = {4, 5, "a\"b\\c\xc3\xa9\xff", true};
  p.DoubleCoinProductionData.StartDoubleCoinTime = "99";
  p.TutorialSaveData = {1, 1, 0, 1, 0, 1};
  p.LuckySpinSaveData = {0, 3, 2, 6, 1, 3, 11, 1};
  p.Playtime = 9'000'000'000'000'000'000LL;
  p.CreditedPurchases = {"sandbox-1710410400-0123456789ab", "GPA.3301-2188"};
  return p;
}

TEST(RecordFileFormatTest, WrittenBytesMatchTheFilesTheGameWrote) {
  EXPECT_EQ(Player::SerializePlayer(EveryFieldRecord()), RecordFixture("full_record.json"));
  Player extremes;
  extremes.gold = 3.4028235e38f;
  extremes.diamond = -1.5e-7f;
  EXPECT_EQ(Player::SerializePlayer(extremes), RecordFixture("extreme_floats_record.json"));
}

TEST(RecordFileFormatTest, StoredFilesReadBackAsTheSameRecord) {
  Player expected = EveryFieldRecord();
  expected.FreeDiamondAdsData.SectionTimer = "a\"b\\c\xc3\xa9\xef\xbf\xbd";  // the stray byte was saved as U+FFFD
  expected.gold = 1234567.2f;                                               // the shortest text of 1234567.25f
  EXPECT_EQ(Player::ParsePlayer(RecordFixture("full_record.json")), expected);
  EXPECT_EQ(Player::ParsePlayer(RecordFixture("extreme_floats_record.json")).gold, 3.4028235e38f);
}

}  // namespace
}  // namespace zoomix
