/*
 * Holds the table of diamond packs and derives from it both the default packs and the figures for
 * purchase attribution. Each row feeds both uses, so a price or store id changed there changes in
 * both.
 */
#include "game/store/IAPPackage.h"

namespace zoomix {
namespace {

struct Tier {
  const char* storeId;
  const char* tier;
  double revenueUsd;
  double diamonds;
};

// The row order is the order of the packs in the store window, so keep it cheapest first.
constexpr Tier kTiers[] = {
    {"com.brambleworks.zoomix.50diamonds", "pile", 0.99, 50},
    {"com.brambleworks.zoomix.500diamonds", "purse", 4.99, 500},
    {"com.brambleworks.zoomix.1500diamonds", "bag", 9.99, 1500},
    {"com.brambleworks.zoomix.3000diamonds", "chest", 15.99, 3000},
    {"com.brambleworks.zoomix.5000diamonds", "barrel", 25.99, 5000},
    {"com.brambleworks.zoomix.7500diamonds", "vault", 29.99, 7500},
};

}  // namespace

double IAPPackage::Diamonds() const {
  double sum = 0.0;
  for (const PayoutDefinition& p : payouts) {
    if (p.type == PayoutType::Currency && p.subtype == "diamond") sum += p.quantity;
  }
  return sum;
}

std::vector<IAPPackage> DefaultIAPPackages() {
  std::vector<IAPPackage> packages;
  for (const Tier& t : kTiers) {
    IAPPackage p;
    const std::string id = t.storeId;
    // An id without a dot would be taken whole, because npos + 1 wraps to 0.
    p.name = id.substr(id.rfind('.') + 1);  // "50diamonds"
    p.storeId = id;
    p.price = static_cast<float>(t.revenueUsd);
    p.payouts = {{PayoutType::Currency, "diamond", t.diamonds}};
    packages.push_back(std::move(p));
  }
  return packages;
}

bool IAPTier(const std::string& storeId, std::string& tier, double& revenueUsd) {
  for (const Tier& t : kTiers) {
    if (storeId == t.storeId) {
      tier = t.tier;
      revenueUsd = t.revenueUsd;
      return true;
    }
  }
  // The two outputs are left as the caller set them.
  return false;
}

}  // namespace zoomix
