// The small plain records the player record is made of: worlds, animals, zones, and the state of
// the shops' ads, the new-item marks, the double production, the tutorial and the lucky wheel.
// Each default-constructs to the value a new game (or an older save without it) starts with, and
// lists its JSON keys once in Fields (see RecordFields.h).
#pragma once
#include <cstdint>
#include <set>
#include <string>

#include "game/record/RecordFields.h"

namespace zoomix {

// One world, kept at the position of its WorldId in Player::AccountWorldDatas.
struct AccountWorldData {
  std::int32_t WorldId = 0;
  std::int32_t Unlock = 0;      // 0 = closed, 1 = open
  std::int32_t HouseLevel = 0;  // kept in the file, read by no one
  std::int32_t TreeLevel = 0;   // index into the world's tree tables

  AccountWorldData() = default;
  AccountWorldData(std::int32_t worldId, std::int32_t unlock, std::int32_t houseLevel, std::int32_t treeLevel)
      : WorldId(worldId), Unlock(unlock), HouseLevel(houseLevel), TreeLevel(treeLevel) {}
  bool operator==(const AccountWorldData&) const = default;

  template <class Self, class Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("WorldId", self.WorldId);
    visit("Unlock", self.Unlock);
    visit("HouseLevel", self.HouseLevel);
    visit("TreeLevel", self.TreeLevel);
  }
};

// One (species, level) that has ever appeared in this game; never removed.
struct AccountAnimalData {
  std::int32_t AnimalId = 0;
  std::int32_t Level = 0;     // AnimalLevel
  std::int32_t Quantity = 0;  // how many stand in the zoo now, never below 0
  std::int32_t ItemId = 0;    // dress item worn at this level; 0 where the level shows no dress

  AccountAnimalData() = default;
  AccountAnimalData(std::int32_t animalId, std::int32_t level, std::int32_t quantity, std::int32_t itemId)
      : AnimalId(animalId), Level(level), Quantity(quantity), ItemId(itemId) {}
  bool operator==(const AccountAnimalData&) const = default;

  template <class Self, class Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("AnimalId", self.AnimalId);
    visit("Level", self.Level);
    visit("Quantity", self.Quantity);
    visit("ItemId", self.ItemId);
  }
};

// One opened zone, kept at the position of its id in Player::PlayerZones.
struct PlayerZone {
  std::int32_t id = 0;
  std::int32_t gardenerLevel = 0;  // keeper upgrade level
  std::int32_t spawnTimeLevel = 0;
  std::int32_t spawnQualityLevel = 0;
  std::int32_t jailQualityLevel = 0;
  std::int32_t numBoxes = 0;        // delivered boxes not yet opened
  bool unlockedAllAnimals = false;  // set when the next zone opens

  PlayerZone() = default;
  explicit PlayerZone(std::int32_t zoneId) : id(zoneId) {}
  bool operator==(const PlayerZone&) const = default;

  template <class Self, class Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("id", self.id);
    visit("gardenerLevel", self.gardenerLevel);
    visit("spawnTimeLevel", self.spawnTimeLevel);
    visit("spawnQualityLevel", self.spawnQualityLevel);
    visit("jailQualityLevel", self.jailQualityLevel);
    visit("numBoxes", self.numBoxes);
    visit("unlockedAllAnimals", self.unlockedAllAnimals);
  }
};

// Ad state of the animal shop. SectionTimer holds a decimal tick count.
struct AnimalShopAdsData {
  std::int32_t NumShowedAds = 0;
  std::int32_t NumShowedAdsInSection = 0;
  std::int32_t RandAnimal = 0;
  std::string SectionTimer = "0";
  bool operator==(const AnimalShopAdsData&) const = default;

  template <class Self, class Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("NumShowedAds", self.NumShowedAds);
    visit("NumShowedAdsInSection", self.NumShowedAdsInSection);
    visit("RandAnimal", self.RandAnimal);
    visit("SectionTimer", self.SectionTimer);
  }
};

// Item ids the player has not looked at yet, per shop.
struct ExclamationMarkData {
  std::set<std::int32_t> unseenObjectIdsInAnimalShop;
  std::set<std::int32_t> unseenObjectIdsInDressShop;
  std::set<std::int32_t> unseenObjectIdsInPowerUpShop;
  bool operator==(const ExclamationMarkData&) const = default;

  template <class Self, class Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("unseenObjectIdsInAnimalShop", self.unseenObjectIdsInAnimalShop);
    visit("unseenObjectIdsInDressShop", self.unseenObjectIdsInDressShop);
    visit("unseenObjectIdsInPowerUpShop", self.unseenObjectIdsInPowerUpShop);
  }
};

// Ad state of the free-diamonds offer. SectionTimer holds a decimal tick count.
struct FreeDiamondAdsData {
  std::int32_t NumShowedAds = 0;
  std::int32_t NumShowedAdsInSection = 0;
  std::string SectionTimer = "0";
  bool isClaimable = false;
  bool operator==(const FreeDiamondAdsData&) const = default;

  template <class Self, class Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("NumShowedAds", self.NumShowedAds);
    visit("NumShowedAdsInSection", self.NumShowedAdsInSection);
    visit("SectionTimer", self.SectionTimer);
    visit("isClaimable", self.isClaimable);
  }
};

// Start of the timed double production as a decimal tick count; "0" when none was started.
struct DoubleCoinProductionData {
  std::string StartDoubleCoinTime = "0";
  bool operator==(const DoubleCoinProductionData&) const = default;

  template <class Self, class Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("StartDoubleCoinTime", self.StartDoubleCoinTime);
  }
};

// Which tutorial parts are finished (1 = finished).
struct TutorialSaveData {
  std::int32_t TUTORIAL_PART1 = 0;
  std::int32_t TUTORIAL_PART2 = 0;
  std::int32_t TUTORIAL_PART3 = 0;
  std::int32_t TUTORIAL_PART4 = 0;
  std::int32_t TUTORIAL_PART5 = 0;
  std::int32_t TUTORIAL_PART6 = 0;
  bool operator==(const TutorialSaveData&) const = default;

  template <class Self, class Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("TUTORIAL_PART1", self.TUTORIAL_PART1);
    visit("TUTORIAL_PART2", self.TUTORIAL_PART2);
    visit("TUTORIAL_PART3", self.TUTORIAL_PART3);
    visit("TUTORIAL_PART4", self.TUTORIAL_PART4);
    visit("TUTORIAL_PART5", self.TUTORIAL_PART5);
    visit("TUTORIAL_PART6", self.TUTORIAL_PART6);
  }
};

// Lucky wheel counters. There is no fourth reward counter.
struct LuckySpinSaveData {
  std::int32_t FREE_SPIN = 1;
  std::int32_t SPIN_ADS = 0;
  std::int32_t SPIN_REWARD1 = 1;
  std::int32_t SPIN_REWARD2 = 5;
  std::int32_t SPIN_REWARD3 = 0;
  std::int32_t SPIN_REWARD5 = 2;
  std::int32_t SPIN_REWARD6 = 10;
  std::int32_t SPIN_REWARD7 = 0;
  bool operator==(const LuckySpinSaveData&) const = default;

  template <class Self, class Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("FREE_SPIN", self.FREE_SPIN);
    visit("SPIN_ADS", self.SPIN_ADS);
    visit("SPIN_REWARD1", self.SPIN_REWARD1);
    visit("SPIN_REWARD2", self.SPIN_REWARD2);
    visit("SPIN_REWARD3", self.SPIN_REWARD3);
    visit("SPIN_REWARD5", self.SPIN_REWARD5);
    visit("SPIN_REWARD6", self.SPIN_REWARD6);
    visit("SPIN_REWARD7", self.SPIN_REWARD7);
  }
};

}  // namespace zoomix
