/*
 * Keeps the one shared callback in a function-local static, so it exists whenever it is first set
 * or asked.
 */
#include "game/shops/ShopIcon.h"

namespace zoomix {

std::function<bool(ShopIcon)>& ShopIconStatus::IconStatus() {
  static std::function<bool(ShopIcon)> status;
  return status;
}

bool ShopIconStatus::CheckIconStatus(ShopIcon icon) {
  const std::function<bool(ShopIcon)>& status = IconStatus();
  return status ? status(icon) : true;
}

}  // namespace zoomix
