// AdsSource: which feature showed a rewarded video (for analytics and attribution).
#pragma once

namespace zoomix {

enum class AdsSource {
  AnimalShop = 0,            // a free animal in the animal shop
  DoubleIdleCoin = 1,        // doubled offline earnings
  DoubleCoinProduction = 2,  // the timed double production
  FreeDiamond = 3,           // free diamonds
  LuckySpin = 4,             // a lucky-wheel spin
  BankFreeDiamond = 5,       // the bank's free-diamond button
  PopupFreeDiamond = 6,      // the free-diamond popup
};

}  // namespace zoomix
