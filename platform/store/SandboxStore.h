// SandboxStore: the app store on a desktop. Products get their price from StoreSettings (in the
// store's currency, "€1.09"); a purchase is confirmed in a PurchaseDialog, or approved, cancelled
// or declined as the settings say. A paid purchase is written to store_pending.json in the data
// folder (a safe write) before the game hears of it, and leaves that file only when the game
// completes it: ProcessPurchase answering Complete, or ConfirmPendingPurchase later. A purchase
// still in the file when the store is initialised again (the game was killed, or left it pending)
// is delivered again through ProcessPurchase, so a paid pack is never lost. Every callback is
// queued to the main thread (MainThreadQueue); none arrives after the store is gone.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/store/StoreSettings.h"
#include "platform/store/StoreTypes.h"

namespace zoomix {

struct PaidPurchase {
  std::string productId;
  std::string transactionId;
  bool operator==(const PaidPurchase&) const = default;
};

class SandboxStore final : public StoreService {
 public:
  static constexpr const char* kPendingFileName = "store_pending.json";

  explicit SandboxStore(StoreSettings settings);
  ~SandboxStore() override;

  void Initialize(StoreListener& listener, std::vector<ProductDefinition> products) override;
  const std::vector<Product>& products() const override { return products_; }
  const Product* WithID(const std::string& id) const override;
  void InitiatePurchase(const std::string& id) override;
  void ConfirmPendingPurchase(const Product& product) override;

  bool initialized() const { return initialized_; }
  // Paid purchases the game has not completed yet, oldest first.
  const std::vector<PaidPurchase>& unfinished() const { return unfinished_; }

  // The unfinished purchases kept in the data folder's file; a file that does not read is set
  // aside (renamed with ".broken-<unix seconds>") and logged, and reads as none.
  static std::vector<PaidPurchase> ReadUnfinished();

 private:
  void FinishInitialize(std::vector<ProductDefinition> definitions);
  void Ask(const Product& product);
  void Pay(const std::string& productId);
  void Deliver(const PaidPurchase& purchase);
  void Fail(const std::string& productId, PurchaseFailureReason reason);
  bool WriteUnfinished();
  Product* Find(const std::string& id);

  StoreSettings settings_;
  StoreListener* listener_ = nullptr;
  std::vector<Product> products_;
  std::vector<PaidPurchase> unfinished_;
  bool initialized_ = false;
  bool initializing_ = false;
  bool purchaseOpen_ = false;  // a purchase is waiting for the player's answer
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// The store of this build: on a desktop a SandboxStore set up from StoreSettings::Load().
std::unique_ptr<StoreService> CreateStore();

}  // namespace zoomix
