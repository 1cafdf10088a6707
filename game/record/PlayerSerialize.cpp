// Writing a player record as indented JSON: every key, defaults included, in a fixed order.
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/record/Player.h"

namespace zoomix {

namespace {

using Json = nlohmann::ordered_json;

// The shortest decimal that reads back as the same float, so 0.1f is written as 0.1 and not as
// 0.10000000149011612. A value that JSON cannot hold is written as the nearest one it can, so the
// file stays readable.
Json FloatValue(float value, const char* key) {
  if (std::isnan(value)) {
    Log::Warning(std::string("Player record: ") + key + " was not a number; saved as 0");
    value = 0.0f;
  } else if (std::isinf(value)) {
    Log::Warning(std::string("Player record: ") + key + " was infinite; saved as the largest float");
    value = std::copysign(std::numeric_limits<float>::max(), value);
  }
  char buffer[32] = {};
  auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  // Read back with from_chars, not strtod: strtod follows the process locale, and under one with
  // a decimal comma it would stop at the point and save 1.5 coins as 1.
  double shortest = 0.0;
  std::from_chars(buffer, written.ptr, shortest);
  return Json(shortest);
}

Json IdSet(const std::set<std::int32_t>& ids) {
  Json out = Json::array();
  for (std::int32_t id : ids) out.push_back(id);
  return out;
}

}  // namespace

std::string Player::SerializePlayer(const Player& player) {
  Json root = Json::object();
  root["gold"] = FloatValue(player.gold, "gold");
  root["diamond"] = FloatValue(player.diamond, "diamond");

  Json worlds = Json::array();
  for (const auto& w : player.AccountWorldDatas) {
    worlds.push_back({{"WorldId", w.WorldId}, {"Unlock", w.Unlock}, {"HouseLevel", w.HouseLevel},
                      {"TreeLevel", w.TreeLevel}});
  }
  root["AccountWorldDatas"] = std::move(worlds);

  Json animals = Json::array();
  for (const auto& a : player.AccountAnimalDatas) {
    animals.push_back({{"AnimalId", a.AnimalId}, {"Level", a.Level}, {"Quantity", a.Quantity}, {"ItemId", a.ItemId}});
  }
  root["AccountAnimalDatas"] = std::move(animals);

  Json gallery = Json::array();
  for (bool seen : player.galleryStatus) gallery.push_back(seen);
  root["galleryStatus"] = std::move(gallery);

  Json zones = Json::array();
  for (const auto& z : player.PlayerZones) {
    zones.push_back({{"id", z.id},
                     {"gardenerLevel", z.gardenerLevel},
                     {"spawnTimeLevel", z.spawnTimeLevel},
                     {"spawnQualityLevel", z.spawnQualityLevel},
                     {"jailQualityLevel", z.jailQualityLevel},
                     {"numBoxes", z.numBoxes},
                     {"unlockedAllAnimals", z.unlockedAllAnimals}});
  }
  root["PlayerZones"] = std::move(zones);

  Json items = Json::object();
  for (const auto& [id, entry] : player.Inventory.itemsData) {
    items[std::to_string(id)] = {{"itemId", entry.itemId}, {"quantity", entry.quantity}};
  }
  root["Inventory"] = {{"itemsData", std::move(items)}};

  root["lastLogin"] = player.lastLogin.ToString();

  const auto& shopAds = player.AnimalShopAdsData;
  root["AnimalShopAdsData"] = {{"NumShowedAds", shopAds.NumShowedAds},
                               {"NumShowedAdsInSection", shopAds.NumShowedAdsInSection},
                               {"RandAnimal", shopAds.RandAnimal},
                               {"SectionTimer", shopAds.SectionTimer}};
  const auto& marks = player.ExclamationMarkData;
  root["ExclamationMarkData"] = {{"unseenObjectIdsInAnimalShop", IdSet(marks.unseenObjectIdsInAnimalShop)},
                                 {"unseenObjectIdsInDressShop", IdSet(marks.unseenObjectIdsInDressShop)},
                                 {"unseenObjectIdsInPowerUpShop", IdSet(marks.unseenObjectIdsInPowerUpShop)}};
  const auto& diamondAds = player.FreeDiamondAdsData;
  root["FreeDiamondAdsData"] = {{"NumShowedAds", diamondAds.NumShowedAds},
                                {"NumShowedAdsInSection", diamondAds.NumShowedAdsInSection},
                                {"SectionTimer", diamondAds.SectionTimer},
                                {"isClaimable", diamondAds.isClaimable}};
  root["DoubleCoinProductionData"] = {
      {"StartDoubleCoinTime", player.DoubleCoinProductionData.StartDoubleCoinTime}};
  const auto& tutorial = player.TutorialSaveData;
  root["TutorialSaveData"] = {{"TUTORIAL_PART1", tutorial.TUTORIAL_PART1}, {"TUTORIAL_PART2", tutorial.TUTORIAL_PART2},
                              {"TUTORIAL_PART3", tutorial.TUTORIAL_PART3}, {"TUTORIAL_PART4", tutorial.TUTORIAL_PART4},
                              {"TUTORIAL_PART5", tutorial.TUTORIAL_PART5}, {"TUTORIAL_PART6", tutorial.TUTORIAL_PART6}};
  const auto& spin = player.LuckySpinSaveData;
  root["LuckySpinSaveData"] = {{"FREE_SPIN", spin.FREE_SPIN},       {"SPIN_ADS", spin.SPIN_ADS},
                               {"SPIN_REWARD1", spin.SPIN_REWARD1}, {"SPIN_REWARD2", spin.SPIN_REWARD2},
                               {"SPIN_REWARD3", spin.SPIN_REWARD3}, {"SPIN_REWARD5", spin.SPIN_REWARD5},
                               {"SPIN_REWARD6", spin.SPIN_REWARD6}, {"SPIN_REWARD7", spin.SPIN_REWARD7}};
  root["Playtime"] = player.Playtime;
  return root.dump(2, ' ', false, Json::error_handler_t::replace);
}

}  // namespace zoomix
