// PurchaseDialog: the sandbox store's confirmation of a purchase, drawn by the store over the game
// like a phone's payment sheet. A screen-space canvas above the game's canvases with a dark
// backdrop that takes every pointer, the product's title and price, and two buttons: Buy
// ("BuyButton") and Cancel ("CancelButton"). Either ends it: onEnd(bought) is called once and the
// dialog removes itself. It survives scene loads; only one is open at a time.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace zoomix {

class Button;

struct PurchaseDialogOptions {
  std::string title;   // the product's title
  std::string price;   // the store's price text
  std::function<void(bool bought)> onEnd;
};

class PurchaseDialog : public Component {
 public:
  static constexpr int kSortingOrder = 29000;  // under a playing video, over every game canvas

  // Opens the dialog; nullptr (and no onEnd) while another one is open.
  static PurchaseDialog* Open(PurchaseDialogOptions options);
  static PurchaseDialog* Current();

  void Buy() { End(true); }
  void Cancel() { End(false); }
  Button* buyButton() const;
  Button* cancelButton() const;

 private:
  void Build();
  void End(bool bought);

  PurchaseDialogOptions options_;
  bool ended_ = false;
  Handle<Button> buy_;
  Handle<Button> cancel_;
};

}  // namespace zoomix
