/*
 * Carries purchases from the store into the player record. Start gives the store the packs and
 * this listener; OnInitialized then supplies the controller that BuyProduct and the metadata
 * lookup depend on. A delivered purchase goes through ProcessPurchase to CreditAndSave; when that
 * fails it waits in awaiting_, and Update calls RetryAwaiting, which runs CreditAndSave again and
 * confirms the purchase once it succeeds. The ids in the record and the amounts in unannounced_
 * carry the progress from one try to the next.
 */
#include "game/store/IAPController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/state/PlayerManager.h"
#include "platform/analytics/Analytics.h"
#include "platform/store/SandboxStore.h"
#ifdef ZOOMIX_DEV_TOOLS
#include "engine/input/Input.h"
#include "game/store/StorePanel.h"
#endif

namespace zoomix {
namespace {

IAPController::StoreFactory& Factory() {
  static IAPController::StoreFactory factory;
  return factory;
}

constexpr float kRetrySeconds = 1.0f;

}  // namespace

void IAPController::SetStoreFactory(StoreFactory factory) { Factory() = std::move(factory); }

void IAPController::Awake() {
  if (!ClaimInstance()) return;
  DontDestroyOnLoad(&gameObject());
}

void IAPController::Start() {
  if (store_) return;
  store_ = Factory() ? Factory()() : CreateStore();
  std::vector<ProductDefinition> products;
  for (const IAPPackage& p : packages) {
    products.push_back({p.name, p.storeId, p.productType, p.enabled, p.payouts});
  }
  store_->Initialize(*this, std::move(products));
}

void IAPController::OnDestroy() {
  // The store goes first: nothing it queued may reach this listener any more.
  controller = nullptr;
  store_.reset();
  ReleaseInstance();
}

void IAPController::Update() {
#ifdef ZOOMIX_DEV_TOOLS
  if (Input::GetKeyDown(KeyCode::F2)) {
    Log::Info("Developer: opening the diamond store (F2)");
    StorePanel::OpenStore();
  }
#endif
  if (awaiting_.empty()) {
#ifndef ZOOMIX_DEV_TOOLS
    PauseUpdate();  // until a purchase waits (the developer key wants every frame)
#endif
    return;
  }
  // Waiting for a record: tried as soon as one exists. A failed save: tried again each second.
  if (!PlayerManager::Instance()) {
    // A full clock makes the first frame that has a record retry at once; from then on each failed
    // try waits a second, as the clock restarts from 0.
    retryClock_ = kRetrySeconds;
    return;
  }
  retryClock_ += Time::unscaledDeltaTime();
  if (retryClock_ < kRetrySeconds) return;
  retryClock_ = 0.0f;
  RetryAwaiting();
}

void IAPController::BuyProduct(const std::string& id) {
  if (!controller) return;
  const Product* product = controller->WithID(id);
  if (!product || !product->availableToPurchase) return;
  controller->InitiatePurchase(id);
}

const ProductMetadata* IAPController::GetProductMetadata(const std::string& id) const {
  if (!controller) return nullptr;
  const Product* product = controller->WithID(id);
  return product && product->hasMetadata ? &product->metadata : nullptr;
}

void IAPController::GrantDiamond(float amount) {
  if (PlayerManager* pm = PlayerManager::Instance()) pm->SetDiamond(pm->Diamond() + amount);
}

void IAPController::AttributionIAPLog(const Product& product) {
  AttributionEvent event;
  event.token = kPurchaseToken;
  event.transactionId = product.transactionID;
  std::string tier;
  double revenue = 0.0;
  // The tier table is keyed by store id, not by pack name. An id it lacks still sends the event,
  // but without revenue, currency or tier.
  if (IAPTier(product.definition.storeSpecificId, tier, revenue)) {
    event.revenue = revenue;
    event.currency = "USD";
    event.callbackParameters["InAppPurchase"] = tier;
  }
  Analytics::Attribution().TrackEvent(event);
}

void IAPController::OnInitialized(StoreController& storeController) {
  controller = &storeController;
  OnStoreReady.Invoke();
}

void IAPController::OnInitializeFailed(InitializationFailureReason error) {
  Analytics::Service().CustomEvent("IAP_OnInitializeFailed", {{"reason", ToString(error)}});
}

void IAPController::OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) {
  Analytics::Service().CustomEvent("IAP_OnPurchaseFailed", {{"transaction_id", product.transactionID},
                                                           {"product", product.definition.id},
                                                           {"reason", ToString(reason)}});
}

PurchaseProcessingResult IAPController::ProcessPurchase(const Product& product) {
  if (CreditAndSave(product)) return PurchaseProcessingResult::Complete;
  const bool known = std::any_of(awaiting_.begin(), awaiting_.end(),
                                 [&](const Product& p) { return p.transactionID == product.transactionID; });
  if (!known) awaiting_.push_back(product);
  // Update pauses itself while nothing waits, so without this call the purchase just queued would
  // not be retried.
  ResumeUpdate();
  return PurchaseProcessingResult::Pending;
}

bool IAPController::CreditAndSave(const Product& product) {
  PlayerManager* pm = PlayerManager::Instance();
  if (!pm) return false;
  std::vector<std::string>& credited = pm->Player().CreditedPurchases;
  const bool paid = !product.transactionID.empty() &&
                    std::find(credited.begin(), credited.end(), product.transactionID) != credited.end();
  float diamonds = 0.0f;
  if (paid) {
    Log::Info("IAP: purchase " + product.transactionID + " was credited before; not paid again");
  } else {
    for (const PayoutDefinition& payout : product.definition.payouts) {
      if (payout.type != PayoutType::Currency || payout.subtype != "diamond") continue;
      // A NaN has to be stopped here: once added to the balance it would survive every later
      // addition.
      if (!std::isfinite(payout.quantity) || payout.quantity <= 0.0) {
        Log::Warning("IAP: a diamond payout of " + product.definition.id + " is not above 0; skipped");
        continue;
      }
      GrantDiamond(static_cast<float>(payout.quantity));
      AttributionIAPLog(product);
      diamonds += static_cast<float>(payout.quantity);
    }
    // Keeps the amount for the event, since a retry finds the id already credited and adds
    // nothing. With 500 diamonds and a failed first save, the second try leaves the balance alone,
    // saves, and announces the 500 stored here.
    unannounced_.emplace_back(product.transactionID, diamonds);
    if (!product.transactionID.empty()) {
      credited.push_back(product.transactionID);
      if (credited.size() > Player::kMaxCreditedPurchases) {
        // New ids are appended, so cutting from the front drops the oldest and keeps the latest
        // kMaxCreditedPurchases.
        credited.erase(credited.begin(), credited.end() - static_cast<std::ptrdiff_t>(Player::kMaxCreditedPurchases));
      }
    }
  }
  // Runs for an already credited purchase too: its id may be in memory only, left by a try whose
  // save failed, and true must mean the credit is on disk.
  if (!pm->SavePlayerDataNow()) {
    Log::Warning("IAP: the purchase " + product.transactionID + " could not be saved yet; it stays pending");
    return false;
  }
  for (auto it = unannounced_.begin(); it != unannounced_.end(); ++it) {
    if (it->first != product.transactionID) continue;
    const float credit = it->second;
    // The amount is copied and the entry erased before the event, so a listener that leads back
    // here cannot announce it twice. The erase invalidates the iterator, hence the break.
    unannounced_.erase(it);
    OnPurchaseCredited.Invoke(product, credit);
    break;
  }
  return true;
}

void IAPController::RetryAwaiting() {
  if (!PlayerManager::Instance()) return;
  std::vector<Product> waiting;
  // Taking the list out first lets failed purchases be pushed back into awaiting_ without
  // disturbing the loop that walks it.
  waiting.swap(awaiting_);
  for (const Product& product : waiting) {
    if (CreditAndSave(product)) {
      // ProcessPurchase answered Pending for this purchase, so the store has to be told separately
      // that it is now complete.
      if (controller) controller->ConfirmPendingPurchase(product);
    } else {
      awaiting_.push_back(product);
    }
  }
}

}  // namespace zoomix
