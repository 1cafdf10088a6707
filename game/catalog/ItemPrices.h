// Price rules of the item catalogue, as pure functions of the item and the player's counts, so the
// shops, the scripts and the tests share one definition.
//   Animal: goldCost * coefficient ^ bought, in float32, rounded half to even.
//   Dress:  the species' price list at index clamp(owned, 0, len - 1) - 1 (never below 0), so the
//           first dress beyond the default costs entry 0 and the list's last entry is never used.
#pragma once
#include <vector>

#include "game/catalog/ItemData.h"

namespace zoomix {

// goldCost * coefficient ^ bought rounded half to even. A negative base price (the shop hides that
// button) is returned unchanged; NaN or a negative result gives 0 and overflow the largest float.
float AnimalGoldCost(const ItemData& item, int bought);

// The dress price list entry for a species owning `owned` dresses; -1 (no price, button hidden)
// when the list is empty.
float DressCost(const std::vector<float>& prices, int owned);
int DressPriceIndex(int listLength, int owned);

// Rounds half to even and keeps the result a usable whole number: NaN and negatives become 0,
// infinities and values beyond the largest float become the largest float.
float WholePrice(float value);

}  // namespace zoomix
