// PowerUpItem: a cell of the power-up shop: the next level of one zone-wide upgrade, from the value
// of the level before to the value of this one, with its level over the top level; once the top
// level is reached the last record stays listed with the top-level badge and no price. The four
// kinds differ in their level table and in how they write the change (GardenerItem in hours,
// SpawnTimeItem in seconds, the two quality kinds show none).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/shops/AbstractItem.h"

namespace zoomix {

class PowerUpExclamationMark;
struct PowerUpItemContainer;

class PowerUpItem : public AbstractItem {
 public:
  void InitItem() override;
  void DisplayItem() override;
  void RefreshView(ShopCellView& view) override;
  void GoldClickAction() override;
  void DiamondClickAction() override;
  void OnCellDisabled() override;

  virtual bool MaxUpgradeCondition() const;
  virtual std::string SetDetailText() const { return {}; }
  std::string SetLevelText(bool isMax) const;
  void RenderMax();

  // Entries of the zone's level table of this kind (levels + 1), and the zone's level now.
  virtual std::int32_t TableSize() const = 0;
  std::int32_t ZoneLevel() const;

  void TurnOnExclamationMark(PowerUpExclamationMark* mark);
  void TurnOffExclamationMark();
  void IsItemSeen();
  bool isFirstSeen() const { return isFirstSeen_; }

  PowerUpItemContainer* container = nullptr;

 protected:
  // The title of the kind in the text table.
  virtual const char* TitleId() const = 0;

 private:
  bool isFirstSeen_ = false;
  PowerUpExclamationMark* shopMark_ = nullptr;
  ListenerId scrollListener_ = 0;
};

class GardenerItem : public PowerUpItem {
 public:
  std::string SetDetailText() const override;
  std::int32_t TableSize() const override;

 protected:
  const char* TitleId() const override { return "POWERUP_KEEPER"; }
};

class SpawnTimeItem : public PowerUpItem {
 public:
  std::string SetDetailText() const override;
  std::int32_t TableSize() const override;

 protected:
  const char* TitleId() const override { return "POWERUP_SPAWNTIME"; }
};

class SpawnQualityItem : public PowerUpItem {
 public:
  std::int32_t TableSize() const override;

 protected:
  const char* TitleId() const override { return "POWERUP_SPAWNQUALITY"; }
};

class JailQualityItem : public PowerUpItem {
 public:
  std::int32_t TableSize() const override;

 protected:
  const char* TitleId() const override { return "POWERUP_JAILLEVEL"; }
};

// "{0} -> {1}" of the values of levels itemValue - 1 and itemValue, or the last value alone at the
// last level; `format` writes one value.
std::string PowerUpDetail(const std::vector<float>& table, std::int32_t itemValue, std::string (*format)(float));

}  // namespace zoomix
