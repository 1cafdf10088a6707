#include "game/shops/AnimalShopController.h"

#include <string>

#include "engine/core/Log.h"

namespace zoomix {

void AnimalShopController::Awake() { ClaimInstance(); }

void AnimalShopController::OnDestroy() { ReleaseInstance(); }

void AnimalShopController::TogglePopupPanel(bool isOn, std::int32_t worldIdx) {
  popupShown_ = isOn;
  popupWorldIndex_ = worldIdx;
  if (isOn) Log::Info("Animal shop: world " + std::to_string(worldIdx) + " is full");
}

}  // namespace zoomix
