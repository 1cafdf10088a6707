// PowerUpExclamationMark: the new-item mark of the upgrade shop's button. A discovery that makes a
// zone's spawn quality (or else its jail level) power-up available marks its first level; opening
// a zone marks the zone's first keeper and spawn-time levels.
#pragma once
#include <array>

#include "game/shops/AbstractExclamationMark.h"
#include "game/shops/ShopIcon.h"

namespace zoomix {

class PowerUpExclamationMark : public AbstractExclamationMark {
 public:
  ShopIcon shopIcon = ShopIcon::Upgrade;
  // Index = PowerUpType value; set between a merge and the GetObjectIds that follows it.
  std::array<bool, 5> hasNewPowerUpType{};

  void OnDestroy() override;
  bool ShowExclamationMarkOnMerge(const AnimalData& newAnimalData) override;
  std::optional<std::set<std::int32_t>> GetObjectIds(const AnimalData& newAnimalData) override;
  bool HasNewSpawnQuality(const AnimalData& newAnimalData, std::int32_t zoneIdx);
  bool HasNewJailQuality(const AnimalData& newAnimalData, std::int32_t zoneIdx);
  static void AddObjectId(std::int32_t type, std::int32_t zoneIdx, std::set<std::int32_t>& objectIds);
  void OnUnlockZone(std::int32_t zoneIdx);

 protected:
  void InitUnseenObjectId() override;
  Routine AfterStart() override;

 private:
  bool IsGapAnimal(const AnimalData& data, std::int32_t gap, std::int32_t zoneIdx) const;
  ListenerId unlockListener_ = 0;
};

}  // namespace zoomix
