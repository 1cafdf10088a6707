// IAPButton: the button of one pack in the diamond store. Pressing it starts the pack's purchase;
// its price label shows "<currency> <price>": the store's currency code and price text once the
// store has them, else the pack's fallback currency and price with two decimals ("USD 0.99").
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/store/IAPPackage.h"

namespace zoomix {

class Text;

class IAPButton : public Component {
 public:
  void Start() override;
  void OnDestroy() override;

  IAPPackage package;
  Handle<Text> price;

  // Bound to the button.
  void OnClick();
  // Sets the price label from the fallback, then from the store's metadata when it has some.
  void ShowPrice();
  // "n2": two decimals and group separators (1234.5 -> "1,234.50").
  static std::string FormatN2(double value);

 private:
  ListenerId readyListener_ = 0;
};

}  // namespace zoomix
