// IAPPackage: one pack of the diamond store, as set in the scene. Its name is the product id used
// with the store; storeId the id the store knows. price and defaultCurrency are shown when the
// store gives no price (offline); payouts say what a purchase gives.
#pragma once
#include <string>
#include <vector>

#include "platform/store/StoreTypes.h"

namespace zoomix {

struct IAPPackage {
  std::string name;
  std::string storeId;
  ProductType productType = ProductType::Consumable;
  float price = 0.0f;
  std::string defaultCurrency = "USD";
  std::vector<PayoutDefinition> payouts;
  bool enabled = true;

  // The diamonds the pack pays (its diamond payouts added up).
  double Diamonds() const;
};

// The six packs of the game, cheapest first.
std::vector<IAPPackage> DefaultIAPPackages();

// The tier name and the revenue in USD the purchase attribution event reports for a store id;
// false for an id that is not one of the six.
bool IAPTier(const std::string& storeId, std::string& tier, double& revenueUsd);

}  // namespace zoomix
