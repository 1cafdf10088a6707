// PowerUpShopController: the upgrade shop. Its first page sells, per opened zone, the next level of
// the four zone-wide power-ups (keeper, spawn time, spawn quality, jail level), or the last level
// with its top-level badge once reached; its second page ("Trees") is UpgradeShopController's list
// of tree levels per world.
//
// Entry points (the main screen's upgrade shop button):
//   PowerUpShopController::Instance()->TogglePanel(true);   // open on the power-ups; false closes
//   PowerUpShopController::Instance()->OpenTreeTab();       // switch an open panel to the trees
//   PowerUpShopController::Instance()->exclamationMark();   // the button's new-item mark
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Singleton.h"
#include "game/shops/AbstractShopController.h"
#include "game/shops/PowerUpExclamationMark.h"
#include "game/shops/PowerUpItemContainer.h"

namespace zoomix {

class PowerUpExclamationMark;
class PowerUpItem;

class PowerUpShopController : public AbstractShopController, public Singleton<PowerUpShopController> {
 public:
  static constexpr std::int32_t kPowerUpPage = 0;
  static constexpr std::int32_t kTreePage = 1;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  std::vector<ItemData> FilterItemsData() override;
  void InstantiateItems() override;
  std::vector<AbstractItem*> FilterDisplayItems() override;
  void DisplayItems() override;

  bool IsItemValid(const ItemData& data) const;
  std::int32_t CountPowerUpItem(std::int32_t type, std::int32_t zoneId) const;
  static bool DisplaySpawnQualityItemCondition(const ItemData& data);
  static bool DisplayJailQualityItemCondition(const ItemData& data);
  void ToggleExclamationMark(PowerUpItem* item);

  void OpenTreeTab();
  std::int32_t currentPage() const;
  PowerUpExclamationMark* exclamationMark() const { return exclamationMark_.Get(); }
  const std::vector<std::unique_ptr<PowerUpItemContainer>>& zones() const { return zones_; }

 protected:
  std::unique_ptr<AbstractItem> CreateItem(int templateIndex, const ItemData& data) override;
  std::string PanelTitle() const override;
  ShopCellKind CellKind() const override { return ShopCellKind::PowerUp; }
  float CellHeight() const override { return 280.0f; }
  void BuildContent(RectTransform& body) override;
  void OnActivation() override;
  void OnDeactivation() override;

 private:
  void ShowPage(std::int32_t page);
  static bool GapAnimalOwned(const ItemData& data, std::int32_t gap);

  std::vector<std::unique_ptr<PowerUpItemContainer>> zones_;
  Handle<PowerUpExclamationMark> exclamationMark_;
  Handle<NavigationBarController> pages_;
  Handle<GameObject> powerUpPage_;
  Handle<GameObject> treePage_;
};

}  // namespace zoomix
