// Player: the whole saved progress of one player, held in memory by the player manager and saved
// as PlayerData.json. The field names are the JSON keys, listed once in Fields for both the reader
// and the writer. ParsePlayer and ResetPlayer read a record (required keys must be there; missing
// optional records get their defaults); SerializePlayer writes every key.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/record/DateTime.h"
#include "game/record/Inventory.h"
#include "game/record/PlayerParseError.h"
#include "game/record/PlayerSubRecords.h"
#include "game/record/RecordFields.h"

namespace zoomix {

// An optional part of a record that could not be read and was left at its defaults: its key and
// what was wrong with it (the same text a failed read would give).
struct PlayerPartReset {
  std::string key;
  std::string error;
  bool operator==(const PlayerPartReset&) const = default;
};

class Player {
 public:
  static constexpr int kGalleryStatusCount = 31;

  float gold = 0.0f;
  float diamond = 0.0f;
  std::vector<AccountWorldData> AccountWorldDatas;    // position k holds WorldId k
  std::vector<AccountAnimalData> AccountAnimalDatas;  // in order of first appearance
  std::vector<bool> galleryStatus = InitGalleryStatus();
  std::vector<PlayerZone> PlayerZones;  // position k holds zone id k
  zoomix::Inventory Inventory;
  DateTime lastLogin;  // UTC time the game was last left or paused; a read without it gives now
  zoomix::AnimalShopAdsData AnimalShopAdsData;
  zoomix::ExclamationMarkData ExclamationMarkData;
  zoomix::FreeDiamondAdsData FreeDiamondAdsData;
  zoomix::DoubleCoinProductionData DoubleCoinProductionData;
  zoomix::TutorialSaveData TutorialSaveData;
  zoomix::LuckySpinSaveData LuckySpinSaveData;
  std::int64_t Playtime = 0;  // seconds played in the gameplay scene
  // Transaction ids of the store purchases already credited (the newest kMaxCreditedPurchases),
  // saved with the diamonds they paid, so a purchase the store delivers again is not paid twice.
  std::vector<std::string> CreditedPurchases;
  static constexpr std::size_t kMaxCreditedPurchases = 100;

  // The keys of the save file in the order they are written.
  template <class Self, class Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("gold", self.gold, FieldUse::Required);
    visit("diamond", self.diamond, FieldUse::Required);
    visit("AccountWorldDatas", self.AccountWorldDatas, FieldUse::Required);
    visit("AccountAnimalDatas", self.AccountAnimalDatas, FieldUse::Required);
    visit("galleryStatus", self.galleryStatus, FieldUse::Optional);
    visit("PlayerZones", self.PlayerZones, FieldUse::Required);
    visit("Inventory", self.Inventory, FieldUse::Required);
    visit("lastLogin", self.lastLogin, FieldUse::Optional);
    visit("AnimalShopAdsData", self.AnimalShopAdsData, FieldUse::Optional);
    visit("ExclamationMarkData", self.ExclamationMarkData, FieldUse::Optional);
    visit("FreeDiamondAdsData", self.FreeDiamondAdsData, FieldUse::Optional);
    visit("DoubleCoinProductionData", self.DoubleCoinProductionData, FieldUse::Optional);
    visit("TutorialSaveData", self.TutorialSaveData, FieldUse::Optional);
    visit("LuckySpinSaveData", self.LuckySpinSaveData, FieldUse::Optional);
    visit("Playtime", self.Playtime, FieldUse::Optional);
    visit("CreditedPurchases", self.CreditedPurchases, FieldUse::Optional);
  }

  // Reads a record from JSON text; throws PlayerParseError naming `source` and the key at fault.
  static Player ParsePlayer(const std::string& json, const std::string& source = "PlayerData.json");
  // The same without throwing: none, with `error` set, when the text is not a readable record.
  static std::optional<Player> TryParsePlayer(const std::string& json, std::string& error,
                                              const std::string& source = "PlayerData.json");
  // Reads what can be read: an optional part that is broken (a key of the wrong type inside it)
  // is left at its defaults and listed in `resetParts` instead of failing the whole read. None,
  // with `error` set, when the text is not JSON or a required key is missing or broken.
  static std::optional<Player> SalvagePlayer(const std::string& json, std::string& error,
                                             std::vector<PlayerPartReset>& resetParts,
                                             const std::string& source = "PlayerData.json");
  // A new game's record from the text of the default record "PlayerData_default"; throws
  // PlayerParseError naming that resource when the text is broken.
  static Player ResetPlayer(const std::string& defaultRecordJson);
  // The same, reading the text resource "PlayerData_default" from the content folder; throws
  // PlayerParseError when it is missing or broken. Defined by the game state library
  // (game/state/PlayerDefaultRecord.cpp), which owns resource loading; a program that links the
  // record library alone passes the text itself.
  static Player ResetPlayer();
  // Indented JSON with every key, defaults included.
  static std::string SerializePlayer(const Player& player);
  static std::vector<bool> InitGalleryStatus() { return std::vector<bool>(kGalleryStatusCount, false); }

  bool operator==(const Player&) const = default;
};

}  // namespace zoomix
