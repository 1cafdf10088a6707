/*
 * Lays out equal tabs from left to right and joins each toggle to its controller. Each controller
 * is bound to its toggle and tab id first, and the bar gets the finished list last, in the order
 * of the tabs given.
 */
#include "game/shops/ShopTabs.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/shops/NavigationBarController.h"
#include "game/shops/ShopUi.h"
#include "game/shops/ToggleController.h"

namespace zoomix {

NavigationBarController* BuildShopTabs(RectTransform& row, const std::vector<ShopTabInfo>& tabs,
                                       const std::function<ToggleController*(GameObject&)>& make) {
  auto* bar = row.gameObject().AddComponent<NavigationBarController>();
  std::vector<ToggleController*> controllers;
  // A row that stretches with its parent may have no positive sizeDelta, so 940 stands in.
  const float width = row.sizeDelta().x > 0 ? row.sizeDelta().x : 940.0f;
  // The minimum of one avoids dividing by zero for an empty list. Two tabs on 940 get 470 each:
  // boxes 458 wide, starting at 6 and 476.
  const float tabWidth = width / static_cast<float>(std::max<std::size_t>(tabs.size(), 1));
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    RectTransform* box = RectTransform::Create("Tab" + std::to_string(tabs[i].tabId), &row.transform());
    box->SetAnchors({0, 0}, {0, 1});
    box->SetPivot({0, 0.5f});
    box->SetSizeDelta({tabWidth - 12, 0});
    box->SetAnchoredPosition({static_cast<float>(i) * tabWidth + 6, 0});
    Image* face = shopui::KitImage(box, "TAB_ON", Color(0.98f, 0.62f, 0.22f), 30);
    face->SetRaycastTarget(true);
    Text* caption = shopui::Label(shopui::Fill("Label", box->transform(), 10, 4, 10, 4), 42, Color::white(), true,
                                  TextAnchor::MiddleCenter);
    caption->SetText(tabs[i].caption);
    caption->SetBestFit(true, 22, 42);
    caption->SetOutline(true, Color(0, 0, 0, 0.35f), 2);
    auto* toggle = box->gameObject().AddComponent<Toggle>();
    toggle->SetTargetGraphic(face);
    // Starts off without calling listeners, as no controller is bound yet.
    toggle->SetIsOnWithoutNotify(false);
    ToggleController* tab = make ? make(box->gameObject()) : nullptr;
    // Covers both a missing `make` and one that returns null for this tab.
    if (!tab) tab = box->gameObject().AddComponent<ToggleController>();
    tab->Bind(toggle, tabs[i].tabId);
    controllers.push_back(tab);
  }
  bar->SetToggles(controllers);
  return bar;
}

}  // namespace zoomix
