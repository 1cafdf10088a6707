// PowerUpItemContainer: one titled group of the power-up shop, holding one zone's four power-ups
// (keeper, spawn time, spawn quality, jail level). Its title is "{ZONE} {n}" with the zone number.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zoomix {

class PowerUpItem;

struct PowerUpItemContainer {
  static constexpr const char* zoneLocalizeId = "ZONE";

  std::int32_t id = 0;  // zone index
  std::string titleText;
  std::vector<PowerUpItem*> cells;

  void SetPowerUpLocalizeId(std::int32_t zoneNumber);
};

}  // namespace zoomix
