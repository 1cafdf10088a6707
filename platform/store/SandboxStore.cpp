/*
 * Simulates an app store: it prices the registered products, takes purchases and delivers them to
 * one listener. InitiatePurchase leads to Pay, Fail or a dialog that ends in one of them. Pay
 * records the purchase in unfinished_ and on disk, then queues Deliver, and the record stays until
 * ConfirmPendingPurchase removes it. Initialize must succeed first, since it fills products_ and
 * reads back the unfinished records. Queued tasks and the dialog's callback hold a weak pointer to
 * life_ and do nothing once the store is destroyed.
 */
#include "platform/store/SandboxStore.h"

#include <algorithm>
#include <random>
#include <utility>
#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Paths.h"
#include "platform/store/PurchaseDialog.h"

namespace zoomix {
namespace {

// Random, not the game's seeded generator: two runs with one seed must never share an id.
std::string NewTransactionId() {
  static std::random_device device;
  std::uniform_int_distribution<unsigned> hex(0, 15);
  std::string id = "sandbox-" + std::to_string(Clock::UnixSecondsNow()) + "-";
  // Twelve hex digits add 48 random bits, which keeps apart ids made within the same second.
  for (int i = 0; i < 12; ++i) id += "0123456789abcdef"[hex(device)];
  return id;
}

std::string PendingPath() { return Paths::InData(SandboxStore::kPendingFileName); }

}  // namespace

SandboxStore::SandboxStore(StoreSettings settings) : settings_(std::move(settings)) {}

SandboxStore::~SandboxStore() {
  // purchaseOpen_ tells that the open dialog belongs to this store. It is destroyed directly
  // rather than cancelled, so no purchase result is reported during teardown.
  if (purchaseOpen_) {
    if (PurchaseDialog* dialog = PurchaseDialog::Current()) Destroy(&dialog->gameObject());
  }
}

std::unique_ptr<StoreService> CreateStore() { return std::make_unique<SandboxStore>(StoreSettings::Load()); }

void SandboxStore::Initialize(StoreListener& listener, std::vector<ProductDefinition> products) {
  // Repeated calls are ignored while a start is queued or after it succeeded. After a failure both
  // flags are false, so the game may try again.
  if (initialized_ || initializing_) return;
  listener_ = &listener;
  initializing_ = true;
  // Only the store owns life_, so this weak pointer expires with it. The task must test it before
  // touching `this`.
  std::weak_ptr<int> alive = life_;
  MainThreadQueue::Post([this, alive, products = std::move(products)]() mutable {
    if (!alive.expired()) FinishInitialize(std::move(products));
  });
}

void SandboxStore::FinishInitialize(std::vector<ProductDefinition> definitions) {
  // Cleared before any callback, so a listener told of a failure can call Initialize again at
  // once.
  initializing_ = false;
  if (settings_.initializeFails) {
    listener_->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
    return;
  }
  products_.clear();
  for (ProductDefinition& definition : definitions) {
    Product product;
    // Prices and titles are looked up by the store's id, while Find and WithID use the game's id.
    // A definition without a price still enters products_, but without metadata and not available.
    const auto price = settings_.prices.find(definition.storeSpecificId);
    if (price != settings_.prices.end()) {
      product.hasMetadata = true;
      product.metadata.localizedPrice = price->second;
      product.metadata.localizedPriceString = settings_.PriceText(price->second);
      product.metadata.isoCurrencyCode = settings_.currencyCode;
      const auto title = settings_.titles.find(definition.storeSpecificId);
      product.metadata.localizedTitle = title != settings_.titles.end() ? title->second : definition.id;
    }
    product.availableToPurchase = definition.enabled && product.hasMetadata;
    // Moved last, because the lines above still read the definition's ids and enabled flag.
    product.definition = std::move(definition);
    products_.push_back(std::move(product));
  }
  // This also holds for an empty list, so registering no products fails the same way as
  // registering only unavailable ones.
  if (std::none_of(products_.begin(), products_.end(), [](const Product& p) { return p.availableToPurchase; })) {
    listener_->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
    return;
  }
  // Set before OnInitialized, so the listener can start a purchase from inside that callback.
  initialized_ = true;
  unfinished_ = ReadUnfinished();
  listener_->OnInitialized(*this);
  // Paid before and never completed: delivered again, oldest first, each on its own frame step.
  for (const PaidPurchase& purchase : unfinished_) {
    // The record stays in unfinished_, so later writes of the file keep it, and it can be
    // delivered once a start registers that product.
    if (!Find(purchase.productId)) {
      Log::Warning("sandbox store: an unfinished purchase of unknown product \"" + purchase.productId +
                   "\" (" + purchase.transactionId + ") is kept");
      continue;
    }
    Log::Info("sandbox store: delivering the unfinished purchase " + purchase.transactionId + " again");
    std::weak_ptr<int> alive = life_;
    // The purchase is captured by value, since unfinished_ may change before the task runs.
    MainThreadQueue::Post([this, alive, purchase] {
      if (!alive.expired()) Deliver(purchase);
    });
  }
}

Product* SandboxStore::Find(const std::string& id) {
  for (Product& p : products_) {
    if (p.definition.id == id) return &p;
  }
  return nullptr;
}

const Product* SandboxStore::WithID(const std::string& id) const {
  for (const Product& p : products_) {
    if (p.definition.id == id) return &p;
  }
  return nullptr;
}

void SandboxStore::InitiatePurchase(const std::string& id) {
  const Product* product = WithID(id);
  // The checks run from general to specific: a store that is not ready answers
  // PurchasingUnavailable even for an unknown id. Fail queues its callback, so the listener is not
  // called from inside this method.
  if (!initialized_) return Fail(id, PurchaseFailureReason::PurchasingUnavailable);
  if (!product || !product->availableToPurchase) return Fail(id, PurchaseFailureReason::ProductUnavailable);
  if (purchaseOpen_) return Fail(id, PurchaseFailureReason::ExistingPurchasePending);
  switch (settings_.purchases) {
    case StoreSettings::Purchases::Approve: return Pay(id);
    case StoreSettings::Purchases::Cancel: return Fail(id, PurchaseFailureReason::UserCancelled);
    // Both kinds show the same dialog; Ask tells them apart only after the player has pressed Buy.
    case StoreSettings::Purchases::Dialog:
    case StoreSettings::Purchases::Decline: return Ask(*product);
  }
}

void SandboxStore::Ask(const Product& product) {
  std::weak_ptr<int> alive = life_;
  // Copied because the callback runs after this method has returned, when the product reference
  // may no longer be valid.
  const std::string id = product.definition.id;
  PurchaseDialog* dialog = PurchaseDialog::Open({product.metadata.localizedTitle, product.metadata.localizedPriceString,
                                                 [this, alive, id](bool bought) {
                                                   if (alive.expired()) return;
                                                   // Released before the outcome is handled, so neither
                                                   // a cancelled, a declined nor a paid purchase blocks
                                                   // the next one.
                                                   purchaseOpen_ = false;
                                                   if (!bought) return Fail(id, PurchaseFailureReason::UserCancelled);
                                                   if (settings_.purchases == StoreSettings::Purchases::Decline) {
                                                     return Fail(id, PurchaseFailureReason::PaymentDeclined);
                                                   }
                                                   Pay(id);
                                                 }});
  // InitiatePurchase has already ruled out a purchase of this store waiting for an answer, so this
  // covers a dialog that is still current for another reason. The flag stays false, as no answer
  // will come to clear it.
  if (!dialog) return Fail(id, PurchaseFailureReason::ExistingPurchasePending);
  purchaseOpen_ = true;
}

void SandboxStore::Pay(const std::string& productId) {
  const PaidPurchase purchase{productId, NewTransactionId()};
  unfinished_.push_back(purchase);
  // The payment counts only once it is on disk: then a kill at any later point loses nothing.
  if (!WriteUnfinished()) {
    // Removes exactly the record pushed above, so memory matches the disk again and the purchase
    // ends as failed instead of being delivered.
    unfinished_.pop_back();
    return Fail(productId, PurchaseFailureReason::Unknown);
  }
  Log::Info("sandbox store: paid " + productId + " (" + purchase.transactionId + ")");
  std::weak_ptr<int> alive = life_;
  MainThreadQueue::Post([this, alive, purchase] {
    if (!alive.expired()) Deliver(purchase);
  });
}

void SandboxStore::Deliver(const PaidPurchase& purchase) {
  const Product* found = Find(purchase.productId);
  // The state may have changed while the task was queued. A purchase completed in the meantime is
  // no longer in unfinished_, so it is not handed out a second time.
  if (!found || std::find(unfinished_.begin(), unfinished_.end(), purchase) == unfinished_.end()) return;
  // A copy carries the transaction id, so the shared entry in products_ stays free of it.
  Product product = *found;
  product.transactionID = purchase.transactionId;
  // On Pending the record stays in memory and on disk until the game confirms it with the same
  // product and transaction ids.
  if (listener_->ProcessPurchase(product) == PurchaseProcessingResult::Complete) ConfirmPendingPurchase(product);
}

void SandboxStore::ConfirmPendingPurchase(const Product& product) {
  const auto at = std::find(unfinished_.begin(), unfinished_.end(),
                            PaidPurchase{product.definition.id, product.transactionID});
  // Both ids must match. Confirming twice does nothing the second time, for example when
  // ProcessPurchase confirms by itself and then answers Complete.
  if (at == unfinished_.end()) return;
  unfinished_.erase(at);
  if (!WriteUnfinished()) {
    // Still on disk: it comes back at the next start and the game recognises it as delivered.
    Log::Warning("sandbox store: could not note the completed purchase " + product.transactionID);
  }
}

void SandboxStore::Fail(const std::string& productId, PurchaseFailureReason reason) {
  // An unknown product still reaches the listener, as an otherwise default Product that carries
  // the requested id.
  Product product;
  if (const Product* found = WithID(productId)) product = *found;
  product.definition.id = productId;
  std::weak_ptr<int> alive = life_;
  MainThreadQueue::Post([this, alive, product, reason] {
    if (!alive.expired() && listener_) listener_->OnPurchaseFailed(product, reason);
  });
}

bool SandboxStore::WriteUnfinished() {
  // The whole list is rewritten each time in its order, oldest first; when nothing is left the
  // file holds an empty list.
  nlohmann::json list = nlohmann::json::array();
  for (const PaidPurchase& p : unfinished_) list.push_back({{"productId", p.productId}, {"transactionId", p.transactionId}});
  std::string error;
  if (!Files::WriteAtomically(PendingPath(), nlohmann::json{{"unfinished", list}}.dump(2) + "\n", false, &error)) {
    Log::Error("sandbox store: cannot write " + PendingPath() + ": " + error);
    return false;
  }
  return true;
}

std::vector<PaidPurchase> SandboxStore::ReadUnfinished() {
  const std::string path = PendingPath();
  std::vector<PaidPurchase> out;
  // No file is the normal state before the first purchase, so it is not reported.
  if (!Files::Exists(path)) return out;
  const std::optional<std::string> text = Files::ReadAllText(path);
  // A failed read gives a null value and bad JSON a discarded one; neither is an object, so both
  // take the error branch below.
  const nlohmann::json root = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  std::string problem;
  if (!root.is_object() || !root.contains("unfinished") || !root["unfinished"].is_array()) {
    problem = "wants an object with the list \"unfinished\"";
  } else {
    for (const nlohmann::json& entry : root["unfinished"]) {
      if (!entry.is_object() || !entry.contains("productId") || !entry["productId"].is_string() ||
          !entry.contains("transactionId") || !entry["transactionId"].is_string()) {
        // One bad entry rejects the whole file: with two good entries before it, the result is
        // still empty, and all three remain in the renamed file.
        problem = "an entry of \"unfinished\" lacks the texts productId and transactionId";
        break;
      }
      out.push_back({entry["productId"].get<std::string>(), entry["transactionId"].get<std::string>()});
    }
  }
  if (problem.empty()) return out;
  const std::string aside = path + ".broken-" + std::to_string(Clock::UnixSecondsNow());
  Files::Rename(path, aside);
  Log::Error("sandbox store: " + path + " " + problem + "; set aside as " + aside);
  return {};
}

}  // namespace zoomix
