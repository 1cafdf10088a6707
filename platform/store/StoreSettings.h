// StoreSettings: how the desktop's sandbox store behaves, so every path of a purchase can be played
// and tested. Read from the content resource "store" (content/store.json, the defaults) and then
// from "store.json" in the data folder, whose keys win:
//
//   { "purchases": "dialog",            // dialog | approve | cancel | decline
//     "initialize": "succeed",          // succeed | fail
//     "currencyCode": "EUR", "currencySymbol": "€",
//     "prices": { "com.brambleworks.zoomix.50diamonds": 1.09, ... },
//     "titles": { "com.brambleworks.zoomix.50diamonds": "50 Diamonds", ... } }
//
// purchases: "dialog" asks the player in a confirmation dialog (Buy pays, Cancel cancels);
// "approve" pays without asking; "cancel" cancels every purchase; "decline" shows the dialog and
// then the payment is declined. A product without a price is not offered by the store (no
// metadata, not available); a product without a title is titled with its id. Keys starting with "_" are notes. A bad file or value is logged with
// the file and the key and leaves the value it would replace.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace zoomix {

struct StoreSettings {
  static constexpr const char* kResourceName = "store";
  static constexpr const char* kDataFileName = "store.json";

  enum class Purchases { Dialog, Approve, Cancel, Decline };

  Purchases purchases = Purchases::Dialog;
  bool initializeFails = false;
  std::string currencyCode = "USD";
  std::string currencySymbol = "$";
  std::map<std::string, double> prices;        // by store-specific id
  std::map<std::string, std::string> titles;   // by store-specific id

  // The content defaults, then the data folder's file over them; problems go to the log.
  static StoreSettings Load();
  // Applies the keys of one file's text over `settings`; one line per problem, naming `source`
  // and the key. A key with a problem keeps its old value, the others still apply.
  static std::vector<std::string> Apply(StoreSettings& settings, const std::string& text, const std::string& source);
  // The store's price text: the symbol and the price with two decimals and group separators
  // ("€1,234.50").
  std::string PriceText(double price) const;
};

}  // namespace zoomix
