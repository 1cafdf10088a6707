// ShopIcon: the main-screen buttons the shops' new-item marks sit on, and the question the marks
// ask the main screen: is that button shown? The main screen answers by setting IconStatus; until
// it does (and in tests) every button counts as shown.
#pragma once
#include <cstdint>
#include <functional>

namespace zoomix {

enum class ShopIcon : std::int32_t { Animal = 0, Upgrade = 1, Lab = 2, Bank = 3, Ads = 4, LuckySpin = 5, DiamondCounterPlus = 6 };

struct ShopIconStatus {
  static std::function<bool(ShopIcon)>& IconStatus();
  static bool CheckIconStatus(ShopIcon icon);
};

}  // namespace zoomix
