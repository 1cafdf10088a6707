#include "game/catalog/ItemPrices.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zoomix {

float WholePrice(float value) {
  if (std::isnan(value) || value <= 0.0f) return 0.0f;
  if (std::isinf(value)) return std::numeric_limits<float>::max();
  // nearbyint follows the current rounding mode, which is round-to-nearest-even by default.
  return std::nearbyint(value);
}

float AnimalGoldCost(const ItemData& item, int bought) {
  if (item.goldCost < 0.0f) return item.goldCost;
  // float32 throughout, so prices match the ones the shops have always shown.
  const float growth = std::pow(item.coefficient, static_cast<float>(std::max(0, bought)));
  return WholePrice(item.goldCost * growth);
}

int DressPriceIndex(int listLength, int owned) {
  if (listLength <= 0) return -1;
  const int clamped = std::clamp(owned, 0, listLength - 1);
  return std::max(0, clamped - 1);  // owning none (never asked by the game) uses the first price
}

float DressCost(const std::vector<float>& prices, int owned) {
  const int index = DressPriceIndex(static_cast<int>(prices.size()), owned);
  return index < 0 ? -1.0f : prices[static_cast<std::size_t>(index)];
}

}  // namespace zoomix
