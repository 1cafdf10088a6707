// AbstractItem: one item of a shop (one catalogue record) with its gold and diamond price, the
// press effect of its price buttons and the default purchase. Items are built once per scene by
// their shop and never destroyed; a shop list shows an item through a recycled ShopCellView bound
// to it, so an item keeps its look (CellLook) and its state while it is scrolled out of view.
//
// The default purchase (GoldClickAction / DiamondClickAction) buys through PlayerManager::Buy,
// hides the cell and redisplays the shop of the item's type; its result is not used, so a refused
// purchase shows the cell again with its unchanged price and level.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "game/catalog/ItemData.h"
#include "game/shops/ShopCellView.h"

namespace zoomix {

class AbstractShopController;
class Button;
class Transform;
enum class PaymentType : std::int32_t;

class AbstractItem {
 public:
  virtual ~AbstractItem() = default;

  // The scale punch of a price button press.
  static constexpr float kDeltaScale = -0.1f;
  static constexpr float kPressSeconds = 0.1f;

  ItemData itemData;
  CellLook look;

  void SetShop(AbstractShopController* shop);
  AbstractShopController* shop() const;
  // Stores the record and runs InitItem.
  void InitData(const ItemData& data);
  virtual void InitItem() {}
  // Refreshes the look from the catalogue and the record, then redraws a bound view.
  virtual void DisplayItem() {}
  // Every frame while a view shows the item: price colours and pressable buttons by the balance.
  virtual void RefreshView(ShopCellView& view);
  // The third button of the cell (a video offer, equipping a dress).
  virtual void OnClickExtra() {}

  // The cell's body in the list: hidden cells are not listed.
  void SetActiveInLayout(bool status);
  bool activeInLayout() const { return activeInLayout_; }
  // The cell stops being shown (a redisplay hides it, or the panel closes).
  virtual void OnCellDisabled() {}

  void OnClickBuyByGold();
  void OnClickBuyByDiamond();
  virtual void GoldClickAction();
  virtual void DiamondClickAction();
  // The shop of this item's type redisplays (not necessarily the shop that is open).
  void ShopRedisplay();
  // The default purchase of both price buttons; true when the purchase went through.
  bool DefaultPurchase(PaymentType paymentType);

  // A price of 0 or more shows its button.
  static bool DisplayPriceButton(float price) { return price >= 0.0f; }
  // The press effect: completes the button's previous one (running its action), punches the
  // button's scale for 0.1 s and runs `action` when the punch ends. Without a drawn button the
  // action runs at once.
  static void ButtonClickEffect(Tween& previous, Transform* button, std::function<void()> action);

  // The view that shows the item now, or nullptr (also once the list removed that cell).
  ShopCellView* view() const { return view_.Get(); }
  void SetView(ShopCellView* view) { view_ = view; }
  // Draws the look on the bound view, if any.
  void Render();

 protected:
  Tween preGoldEffect;
  Tween preDiamondEffect;

 private:
  Handle<AbstractShopController> shop_;
  Handle<ShopCellView> view_;
  bool activeInLayout_ = false;
};

}  // namespace zoomix
