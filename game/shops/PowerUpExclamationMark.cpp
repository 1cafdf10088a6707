/*
 * Decides when the upgrade shop's button shows its mark and which item ids count as unseen. A
 * merge is tested first by ShowExclamationMarkOnMerge, which leaves its result in
 * hasNewPowerUpType; GetObjectIds then turns those flags into item ids and clears them. Zone
 * openings take a separate path through a ZoneManager listener and do not use the flags.
 */
#include "game/shops/PowerUpExclamationMark.h"

#include "game/catalog/AnimalManager.h"
#include "game/catalog/ItemManager.h"
#include "game/catalog/ZoneManager.h"
#include "game/shops/ShopConfig.h"
#include "game/state/PlayerManager.h"

namespace zoomix {

void PowerUpExclamationMark::InitUnseenObjectId() {
  if (PlayerManager* pm = PlayerManager::Instance()) SetUnseen(&pm->Player().ExclamationMarkData.unseenObjectIdsInPowerUpShop);
}

Routine PowerUpExclamationMark::AfterStart() {
  // The subscription below dereferences ZoneManager, so it must exist first.
  co_await WaitUntil{[] { return ZoneManager::Instance() != nullptr; }};
  Handle<PowerUpExclamationMark> self(this);
  unlockListener_ = ZoneManager::Instance()->OnUnlockZone.AddListener([self](std::int32_t zone) {
    if (PowerUpExclamationMark* mark = self.Get()) mark->OnUnlockZone(zone);
  });
}

void PowerUpExclamationMark::OnDestroy() {
  // An id of 0 means AfterStart never got as far as subscribing.
  if (ZoneManager* zones = ZoneManager::Instance(); zones && unlockListener_) zones->OnUnlockZone.RemoveListener(unlockListener_);
  AbstractExclamationMark::OnDestroy();
}

bool PowerUpExclamationMark::ShowExclamationMarkOnMerge(const AnimalData& data) {
  if (!ShopIconStatus::CheckIconStatus(shopIcon)) return false;
  const PlayerManager* pm = PlayerManager::Instance();
  const ZoneManager* zones = ZoneManager::Instance();
  // An animal the player already has at this level is no discovery and marks nothing.
  if (!pm || !zones || pm->HasAnimal(data.animalType.id, data.level)) return false;
  const std::int32_t z = zones->GetZoneIndexOfWorld(data.animalType.worldIndex);
  // The jail test runs only when the spawn test fails, so one merge sets at most one of the two
  // flags.
  if (HasNewSpawnQuality(data, z)) return true;
  return HasNewJailQuality(data, z);
}

bool PowerUpExclamationMark::IsGapAnimal(const AnimalData& data, std::int32_t gap, std::int32_t zoneIdx) const {
  const AnimalManager* animals = AnimalManager::Instance();
  if (!animals || animals->animalOrder().empty()) return false;
  const auto speciesPerZone = static_cast<std::int32_t>(animals->animalOrder().front().size());
  // The gap is a position inside one zone, shifted by the levels of the zones before it. If there
  // were 10 levels and 4 species per zone, gap 5 in zone 1 would ask for 5 + 1 * 10 * 4 = 45.
  const AnimalData* wanted = animals->GetDataBasedOnLevel(gap + zoneIdx * AnimalManager::numAnimalLevel * speciesPerZone);
  return wanted && wanted->animalType.id == data.animalType.id && wanted->level == data.level;
}

bool PowerUpExclamationMark::HasNewSpawnQuality(const AnimalData& data, std::int32_t zoneIdx) {
  const ShopConfig* config = ShopConfig::Instance();
  // A failed test writes false, overwriting a flag left by an earlier merge.
  hasNewPowerUpType[static_cast<std::size_t>(PowerUpType::SpawnQuality)] = config && IsGapAnimal(data, config->spawnQualityGap, zoneIdx);
  return hasNewPowerUpType[static_cast<std::size_t>(PowerUpType::SpawnQuality)];
}

bool PowerUpExclamationMark::HasNewJailQuality(const AnimalData& data, std::int32_t zoneIdx) {
  const ShopConfig* config = ShopConfig::Instance();
  hasNewPowerUpType[static_cast<std::size_t>(PowerUpType::JailLevel)] = config && IsGapAnimal(data, config->jailQualityGap, zoneIdx);
  return hasNewPowerUpType[static_cast<std::size_t>(PowerUpType::JailLevel)];
}

std::optional<std::set<std::int32_t>> PowerUpExclamationMark::GetObjectIds(const AnimalData& data) {
  const ZoneManager* zones = ZoneManager::Instance();
  const std::int32_t z = zones ? zones->GetZoneIndexOfWorld(data.animalType.worldIndex) : -1;
  std::set<std::int32_t> ids;
  for (std::size_t type = 0; type < hasNewPowerUpType.size(); ++type) {
    if (!hasNewPowerUpType[type]) continue;
    AddObjectId(static_cast<std::int32_t>(type), z, ids);
    // Consumed here, so the next merge does not report this power-up again.
    hasNewPowerUpType[type] = false;
  }
  return ids;
}

void PowerUpExclamationMark::AddObjectId(std::int32_t type, std::int32_t zoneIdx, std::set<std::int32_t>& objectIds) {
  const ItemManager* items = ItemManager::Instance();
  // Asks for level 1 of the power-up; -1 stands for no such item and is not inserted.
  const std::int32_t id = items ? items->GetPowerUpItemId(type, zoneIdx, 1) : -1;
  if (id != -1) objectIds.insert(id);
}

void PowerUpExclamationMark::OnUnlockZone(std::int32_t zoneIdx) {
  ToggleExclamationMark(true);
  std::set<std::int32_t> ids;
  AddObjectId(static_cast<std::int32_t>(PowerUpType::KeeperLevel), zoneIdx, ids);
  AddObjectId(static_cast<std::int32_t>(PowerUpType::SpawnTime), zoneIdx, ids);
  AddUnseenObjectIds(ids);
}

}  // namespace zoomix
