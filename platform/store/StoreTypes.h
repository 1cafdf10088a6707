// The app store's purchase service as the game sees it: product definitions registered at start,
// the products with their store metadata, and the reasons and results of its callbacks. A phone
// build puts the store's SDK behind StoreService; the desktop has SandboxStore.
#pragma once
#include <string>
#include <vector>

namespace zoomix {

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

enum class PayoutType { Other = 0, Currency = 1, Item = 2, Resource = 3 };

// What a purchase gives: the game reads these, the store only carries them.
struct PayoutDefinition {
  PayoutType type = PayoutType::Other;
  std::string subtype;  // "diamond" for the diamond packs
  double quantity = 0.0;
};

struct ProductDefinition {
  std::string id;               // the game's product id
  std::string storeSpecificId;  // the id the store knows
  ProductType type = ProductType::Consumable;
  bool enabled = true;
  std::vector<PayoutDefinition> payouts;
};

// What the store says about a product, in its own currency.
struct ProductMetadata {
  std::string localizedPriceString;  // "€1.09"
  std::string localizedTitle;
  std::string isoCurrencyCode;       // "EUR"
  double localizedPrice = 0.0;
};

struct Product {
  ProductDefinition definition;
  ProductMetadata metadata;
  bool availableToPurchase = false;
  bool hasMetadata = false;
  std::string transactionID;  // set on a purchase being delivered
};

enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown,
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

// Complete: the purchase is delivered and the store forgets it. Pending: the store keeps it (also
// across restarts) until ConfirmPendingPurchase, and delivers it again at the next start.
enum class PurchaseProcessingResult { Complete, Pending };

const char* ToString(PurchaseFailureReason reason);
const char* ToString(InitializationFailureReason reason);

class StoreController;

// The game's side: the four callbacks, all on the main thread at the start of a frame.
class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void OnInitialized(StoreController& controller) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason error) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const Product& product) = 0;
  virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

// What an initialised store offers.
class StoreController {
 public:
  virtual ~StoreController() = default;
  virtual const std::vector<Product>& products() const = 0;
  // The product with that game id, or nullptr.
  virtual const Product* WithID(const std::string& id) const = 0;
  // Starts a purchase; its end comes as ProcessPurchase or OnPurchaseFailed.
  virtual void InitiatePurchase(const std::string& id) = 0;
  // Ends a purchase that ProcessPurchase left pending.
  virtual void ConfirmPendingPurchase(const Product& product) = 0;
};

class StoreService : public StoreController {
 public:
  // Registers the products; the answer is OnInitialized or OnInitializeFailed. The listener must
  // outlive the service (or the service be destroyed first).
  virtual void Initialize(StoreListener& listener, std::vector<ProductDefinition> products) = 0;
};

}  // namespace zoomix
