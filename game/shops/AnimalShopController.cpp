#include "game/shops/AnimalShopController.h"

#include <string>

#include "engine/core/Log.h"

namespace zoomix {

void AnimalShopController::Awake() {
  if (!ClaimInstance()) return;
  player_.LinkWhenReady(*this, [this](PlayerManager&) {
    player_.Listen(&PlayerManager::OnWorldFull, [this](std::int32_t worldIndex) { TogglePopupPanel(true, worldIndex); });
  });
}

void AnimalShopController::OnDestroy() {
  if (Instance() != this) return;
  player_.Clear();
  ReleaseInstance();
}

void AnimalShopController::TogglePopupPanel(bool isOn, std::int32_t worldIdx) {
  popupShown_ = isOn;
  popupWorldIndex_ = worldIdx;
  if (isOn) Log::Info("Animal shop: world " + std::to_string(worldIdx) + " is full");
}

}  // namespace zoomix
