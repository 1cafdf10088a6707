// ShopBar: a temporary bottom bar that opens the three shops (animal shop, upgrade shop, dressing
// room), each button with its shop's new-item mark. A tap on a button opens its shop and closes
// the others; a tap on the open shop's button closes it. The main screen's bottom bar replaces it.
#pragma once
#include "engine/core/Component.h"

namespace zoomix {

class AbstractShopController;

class ShopBar : public Component {
 public:
  void Start() override;
  // The bar's buttons in order: 0 animal shop, 1 upgrade shop, 2 dressing room.
  static void OpenOnly(AbstractShopController* shop);
};

}  // namespace zoomix
