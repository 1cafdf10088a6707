/*
 * Connects one store button to the purchase controller and fills its price label. Start hooks the
 * click and the store-ready event, then calls ShowPrice itself, so a button made after the store
 * became ready still gets the store's price. OnDestroy takes the ready listener off again, because
 * the controller outlives the scene's buttons.
 */
#include "game/store/IAPButton.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/store/IAPController.h"

namespace zoomix {

std::string IAPButton::FormatN2(double value) {
  const bool negative = value < 0;
  // Rounding to whole cents before splitting lets the carry reach the whole part: 1.999 becomes
  // 200 cents and prints "2.00".
  const long long cents = std::llround(std::fabs(value) * 100.0);
  std::string whole = std::to_string(cents / 100);
  // Works from the right, so the positions still to come do not shift: "1234567" gets commas at 4,
  // then 1, giving "1,234,567".
  for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) whole.insert(static_cast<std::size_t>(i), ",");
  char fraction[4];
  std::snprintf(fraction, sizeof fraction, "%02lld", cents % 100);
  return (negative ? "-" : "") + whole + "." + fraction;
}

void IAPButton::Start() {
  if (Button* button = gameObject().GetComponent<Button>()) {
    button->onClick().AddListener([h = Handle<IAPButton>(this)] {
      if (IAPButton* self = h.Get()) self->OnClick();
    });
  }
  if (IAPController* iap = IAPController::Instance()) {
    readyListener_ = iap->OnStoreReady.AddListener([h = Handle<IAPButton>(this)] {
      if (IAPButton* self = h.Get()) self->ShowPrice();
    });
  }
  ShowPrice();
}

void IAPButton::OnDestroy() {
  if (IAPController* iap = IAPController::Instance(); iap && readyListener_) iap->OnStoreReady.RemoveListener(readyListener_);
}

void IAPButton::OnClick() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(MYSFX::BUTTON);
  if (IAPController* iap = IAPController::Instance()) iap->BuyProduct(package.name);
}

void IAPButton::ShowPrice() {
  Text* label = price.Get();
  if (!label) return;
  label->SetText(package.defaultCurrency + " " + FormatN2(package.price));
  const IAPController* iap = IAPController::Instance();
  if (const ProductMetadata* meta = iap ? iap->GetProductMetadata(package.name) : nullptr) {
    label->SetText(meta->isoCurrencyCode + " " + meta->localizedPriceString);
  }
}

}  // namespace zoomix
