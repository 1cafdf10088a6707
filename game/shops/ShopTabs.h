// ShopTabs: builds a row of tabs (each a Toggle with a ToggleController) under a tab bar
// (NavigationBarController) on the 1080 x 1920 reference: the power-up shop's page tabs and the
// dressing room's element tabs. A tab is the kit's tab picture with a caption; `make` may return a
// ToggleController subclass for a tab of its own look.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zoomix {

class GameObject;
class NavigationBarController;
class RectTransform;
class ToggleController;

struct ShopTabInfo {
  std::int32_t tabId = 0;
  std::string caption;
};

NavigationBarController* BuildShopTabs(RectTransform& row, const std::vector<ShopTabInfo>& tabs,
                                       const std::function<ToggleController*(GameObject&)>& make = nullptr);

}  // namespace zoomix
