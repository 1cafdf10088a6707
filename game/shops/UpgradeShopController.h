// UpgradeShopController: the tree levels of the upgrade shop, one cell per opened world: the next
// level of its tree, or the top level once reached. Its list is the "Trees" page of the power-up
// shop's panel (PowerUpShopController::OpenTreeTab); it redisplays after every tree purchase.
#pragma once
#include <memory>

#include "engine/core/Singleton.h"
#include "game/shops/AbstractShopController.h"

namespace zoomix {

struct AccountWorldData;

class UpgradeShopController : public AbstractShopController, public Singleton<UpgradeShopController> {
 public:
  void Awake() override;
  void OnDestroy() override;

  std::vector<AbstractItem*> FilterDisplayItems() override;
  static bool IsItemValid(const AbstractItem& item, const AccountWorldData& worldData);
  static bool IsTreeValid(const AbstractItem& item, const AccountWorldData& worldData);

 protected:
  std::unique_ptr<AbstractItem> CreateItem(int templateIndex, const ItemData& data) override;
  std::string PanelTitle() const override { return {}; }
  ShopCellKind CellKind() const override { return ShopCellKind::Tree; }
  float CellHeight() const override { return 340.0f; }
  bool BuildsOwnPanel() const override { return false; }
};

}  // namespace zoomix
