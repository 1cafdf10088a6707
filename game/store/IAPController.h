// IAPController: the diamond store's link to the app store, alive for the whole run (a second one
// removes itself). At start it registers the packs with the store and listens to it. A purchase is
// credited exactly once: the diamonds are added and the purchase's transaction id noted in the
// record, PlayerData.json is written, and only then is the purchase reported complete. While no
// record is loaded, or the save fails, the purchase stays pending with the store (which keeps it
// across restarts) and is retried; a purchase delivered again whose id the record already holds
// pays nothing more. Failures only send their analytics event; the balance does not change.
//
//   IAPController::Instance()->BuyProduct("500diamonds");
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "game/store/IAPPackage.h"
#include "platform/store/StoreTypes.h"

namespace zoomix {

class IAPController : public Component, public Singleton<IAPController>, public StoreListener {
 public:
  static constexpr const char* kPurchaseToken = "iap_purchase";  // the attribution event's token
  using StoreFactory = std::function<std::unique_ptr<StoreService>()>;

  // How the store is made (tests); empty: the build's store (CreateStore).
  static void SetStoreFactory(StoreFactory factory);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  std::vector<IAPPackage> packages = DefaultIAPPackages();
  StoreController* controller = nullptr;  // none until initialised

  // Starts the purchase of the pack with that product id; nothing before the store is ready, for
  // an unknown id or a product the store does not offer.
  void BuyProduct(const std::string& id);
  // The store's metadata of the product; nullptr when it has none (offline, unknown id).
  const ProductMetadata* GetProductMetadata(const std::string& id) const;
  bool IsInitialized() const { return controller != nullptr; }
  void GrantDiamond(float amount);
  void AttributionIAPLog(const Product& product);

  void OnInitialized(StoreController& storeController) override;
  void OnInitializeFailed(InitializationFailureReason error) override;
  PurchaseProcessingResult ProcessPurchase(const Product& product) override;
  void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override;

  // Raised when the store is ready (the panel shows the store's prices).
  Event<> OnStoreReady;
  // Raised once per purchase right after its credit reached PlayerData.json: product, diamonds.
  Event<const Product&, float> OnPurchaseCredited;

  // Purchases waiting for a record or a successful save.
  std::size_t awaitingCount() const { return awaiting_.size(); }

 private:
  // Credits the purchase (once) and saves; true when its credit is on disk.
  bool CreditAndSave(const Product& product);
  void RetryAwaiting();

  std::unique_ptr<StoreService> store_;
  std::vector<Product> awaiting_;
  // Credited in memory, not yet on disk: announced by OnPurchaseCredited once a save succeeds.
  std::vector<std::pair<std::string, float>> unannounced_;
  float retryClock_ = 0.0f;
};

}  // namespace zoomix
