// ShopIcon: the main-screen buttons that other parts ask about (new-item marks, analytics).
#pragma once
#include <cstdint>

namespace zoomix {

enum class ShopIcon : std::int32_t {
  Animal = 0,
  Upgrade = 1,
  Lab = 2,
  Bank = 3,
  Ads = 4,
  LuckySpin = 5,
  DiamondCounterPlus = 6,
};

}  // namespace zoomix
