// Readers of "ItemsData", "PowerUpData" and "DressItemData". Each throws ContentError naming the
// resource, element and key of the first fault (including a duplicate item id or species).
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/catalog/ItemData.h"

namespace zoomix {

// Items in file order; a second item with one id throws.
std::vector<ItemData> ParseItemsData(const std::string& jsonText);
PowerUpData ParsePowerUpData(const std::string& jsonText);
// A second element for one species throws.
std::vector<DressItemData> ParseDressItemData(const std::string& jsonText);

}  // namespace zoomix
