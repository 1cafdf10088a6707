// Player: the whole saved progress of one player, held in memory by the player manager and saved
// as PlayerData.json. The field names are the JSON keys. ParsePlayer and ResetPlayer read a record
// (required keys must be there; missing optional records get their defaults); SerializePlayer
// writes every key.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/record/DateTime.h"
#include "game/record/Inventory.h"
#include "game/record/PlayerParseError.h"
#include "game/record/PlayerSubRecords.h"

namespace zoomix {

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
  DateTime lastLogin;  // UTC time the game was last left or paused
  zoomix::AnimalShopAdsData AnimalShopAdsData;
  zoomix::ExclamationMarkData ExclamationMarkData;
  zoomix::FreeDiamondAdsData FreeDiamondAdsData;
  zoomix::DoubleCoinProductionData DoubleCoinProductionData;
  zoomix::TutorialSaveData TutorialSaveData;
  zoomix::LuckySpinSaveData LuckySpinSaveData;
  std::int64_t Playtime = 0;  // seconds played in the gameplay scene

  // Reads a record from JSON text; throws PlayerParseError naming `source` and the key at fault.
  static Player ParsePlayer(const std::string& json, const std::string& source = "PlayerData.json");
  // The same without throwing: none, with `error` set, when the text is not a readable record.
  static std::optional<Player> TryParsePlayer(const std::string& json, std::string& error,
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
