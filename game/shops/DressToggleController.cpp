/*
 * Redraws the tab from its current toggle state; the image is optional, the sound needs none.
 */
#include "game/shops/DressToggleController.h"

#include "engine/ui/Image.h"
#include "game/shops/ShopText.h"

namespace zoomix {

void DressToggleController::SetUI() {
  const bool on = isOn();
  if (image) image->SetMaterial(on ? UiMaterial::Default : UiMaterial::Grey);
  if (on) shoptext::PlaySound("BUTTON");
}

}  // namespace zoomix
