/*
 * Joins the localized zone word and a number; the shop passes zone index plus one.
 */
#include "game/shops/PowerUpItemContainer.h"

#include <string>

#include "game/shops/ShopText.h"

namespace zoomix {

void PowerUpItemContainer::SetPowerUpLocalizeId(std::int32_t zoneNumber) {
  titleText = shoptext::Format("{0} {1}", {shoptext::Get(zoneLocalizeId), std::to_string(zoneNumber)});
}

}  // namespace zoomix
