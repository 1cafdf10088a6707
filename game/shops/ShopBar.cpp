/*
 * Builds a row of three buttons and keeps at most one of the shops they stand for open. Start
 * makes each button from a small table that names its picture, its colour and two functions, one
 * finding the shop and one finding its new-item mark. A tap looks up the shop at that moment and
 * passes it to OpenOnly, which closes the others before it toggles the chosen one. The red dots
 * are handed to the shops' marks once, while the row is built.
 */
#include "game/shops/ShopBar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/shops/AbstractExclamationMark.h"
#include "game/shops/AnimalShopController.h"
#include "game/shops/AnimalShopExclamationMark.h"
#include "game/shops/DressExclamationMark.h"
#include "game/shops/DressManager.h"
#include "game/shops/PowerUpExclamationMark.h"
#include "game/shops/PowerUpShopController.h"
#include "game/shops/ShopUi.h"

namespace zoomix {

// Shops whose instance is missing are skipped. With a null shop the loop closes the ones that
// exist and nothing opens.
void ShopBar::OpenOnly(AbstractShopController* shop) {
  AbstractShopController* shops[] = {AnimalShopController::Instance(), PowerUpShopController::Instance(),
                                     DressManager::Instance()};
  for (AbstractShopController* s : shops) {
    if (s && s != shop) s->TogglePanel(false);
  }
  // Toggling comes last, after the other panels were told to close; an open shop is closed by its
  // own button here, since the loop left it alone.
  if (shop) shop->TogglePanel(!shop->IsPanelOpen());
}

void ShopBar::Start() {
  // Sorting above kCanvasOrder keeps the buttons over a canvas of that order, so a tap can still
  // reach the open shop's button and close it.
  gameObject().AddComponent<Canvas>()->SetSortingOrder(AbstractShopController::kCanvasOrder + 2);
  struct Entry {
    const char* name;
    const char* icon;
    Color color;
    AbstractShopController* (*shop)();
    AbstractExclamationMark* (*mark)();
  };
  const Entry entries[] = {
      {"AnimalShopButton", "ICON_ANIMALSHOP", Color(0.95f, 0.55f, 0.25f),
       [] { return static_cast<AbstractShopController*>(AnimalShopController::Instance()); },
       [] { return AnimalShopController::Instance() ? static_cast<AbstractExclamationMark*>(AnimalShopController::Instance()->exclamationMark()) : nullptr; }},
      {"UpgradeShopButton", "ICON_UPGRADESHOP", Color(0.35f, 0.7f, 0.35f),
       [] { return static_cast<AbstractShopController*>(PowerUpShopController::Instance()); },
       [] { return PowerUpShopController::Instance() ? static_cast<AbstractExclamationMark*>(PowerUpShopController::Instance()->exclamationMark()) : nullptr; }},
      {"DressingRoomButton", "ICON_DRESSINGROOM", Color(0.75f, 0.42f, 0.94f),
       [] { return static_cast<AbstractShopController*>(DressManager::Instance()); },
       [] { return DressManager::Instance() ? static_cast<AbstractExclamationMark*>(DressManager::Instance()->exclamationMark()) : nullptr; }},
  };
  for (int i = 0; i < 3; ++i) {
    const Entry& e = entries[i];
    // Centres fall at x = -230, 0 and 230 around the bottom middle; buttons 190 wide leave gaps of
    // 40.
    RectTransform* box = shopui::Box(e.name, transform(), {0.5f, 0}, {(static_cast<float>(i) - 1.0f) * 230.0f, 110}, {190, 190});
    Button* button = shopui::KitButton(box, e.icon, e.color, "", 30);
    // Copies the plain function pointer, because the table is gone by the time a tap arrives.
    auto open = e.shop;
    button->onClick().AddListener([open] { OpenOnly(open()); });
    RectTransform* markBox = shopui::Box("Mark", box->transform(), {1, 1}, {-20, -20}, {70, 70});
    Image* mark = shopui::KitImage(markBox, "NOTIFY_DOT", Color(1, 0.23f, 0.23f), 35);
    // Asked for only here, so a shop's mark must exist before this Start runs to receive its dot.
    if (AbstractExclamationMark* m = e.mark()) m->SetMarkImage(mark);
  }
}

}  // namespace zoomix
