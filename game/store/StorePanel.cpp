/*
 * Builds the diamond store window in code and shows or hides it. Awake builds it once, hidden;
 * Open and Close then only switch that window's active state around the pop effect, and do nothing
 * when it is already in the wanted state. Each row is given its pack and price label here, while
 * its IAPButton does the buying and the price text.
 */
#include "game/store/StorePanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PopupEffect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "game/audio/AudioManager.h"
#include "game/store/IAPButton.h"
#include "game/store/IAPController.h"

namespace zoomix {

using namespace UiBuild;

StorePanel* StorePanel::OpenStore() {
  StorePanel* store = Instance();
  if (!store) store = GameObject::Create("StorePanel")->AddComponent<StorePanel>();
  store->Open();
  return store;
}

void StorePanel::Awake() {
  if (!ClaimInstance()) return;
  Build();
}

void StorePanel::OnDestroy() { ReleaseInstance(); }

void StorePanel::Build() {
  gameObject().AddComponent<Canvas>()->SetSortingOrder(kSortingOrder);
  gameObject().AddComponent<PopupEffect>();
  RectTransform* window = Box("StoreWindow", transform(), {0, 0}, {1000, 1500});
  panel_ = &window->gameObject();
  Backdrop(window->transform(), 0.55f);
  Paint(Box("Sheet", window->transform(), {0, 0}, {1000, 1500}), Color(0.16f, 0.2f, 0.36f), 56, true);
  Label(Box("Title", window->transform(), {0, 640}, {900, 110}), "Diamond Store", 80, Color(1.0f, 0.9f, 0.45f), true);

  // Without a controller the window still lists the default packs, at their fallback prices.
  const std::vector<IAPPackage> packages =
      IAPController::Instance() ? IAPController::Instance()->packages : DefaultIAPPackages();
  float y = 440;
  for (const IAPPackage& package : packages) {
    if (!package.enabled) continue;
    Button* button = TextButton("IAPButton_" + package.name, window->transform(), {0, y}, {860, 170}, "",
                                Color(0.24f, 0.5f, 0.9f));
    Transform& row = button->transform();
    std::string diamonds = IAPButton::FormatN2(package.Diamonds());
    // FormatN2 ends in a point and two digits, so cutting three characters turns "1,500.00" into
    // "1,500".
    diamonds.resize(diamonds.size() - 3);  // whole diamonds: "1,500"
    Label(Box("Diamonds", row, {-200, 0}, {420, 120}), diamonds + " diamonds", 54, Color::white(), true);
    Text* price = Label(Box("Price", row, {220, 0}, {400, 120}), "", 50, Color(1.0f, 0.95f, 0.7f), true);
    IAPButton* iap = button->gameObject().AddComponent<IAPButton>();
    // Both fields must be set before the button's Start, which reads them through ShowPrice.
    iap->package = package;
    iap->price = price;
    // Skipped packs do not reach this step and so leave no gap. Six rows run from 440 down to
    // -510; a seventh would land at -700, on top of the close button at -660.
    y -= 190;
  }
  Button* close = TextButton("CloseStoreButton", window->transform(), {0, -660}, {420, 130}, "Close",
                             Color(0.55f, 0.3f, 0.35f));
  close->onClick().AddListener([h = Handle<StorePanel>(this)] {
    if (StorePanel* self = h.Get()) self->Close();
  });
  // Open returns early for an active window, so it has to start inactive for the first opening to
  // play the effect.
  window->gameObject().SetActive(false);
}

bool StorePanel::isOpen() const {
  const GameObject* p = panel_.Get();
  return p && p->activeSelf();
}

void StorePanel::Open() {
  GameObject* p = panel_.Get();
  if (!p || p->activeSelf()) return;
  p->SetActive(true);
  gameObject().GetComponent<PopupEffect>()->EnablePopupEffect(p);
}

void StorePanel::Close() {
  GameObject* p = panel_.Get();
  if (!p || !p->activeSelf()) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(MYSFX::BUTTON);
  // The window goes inactive only in the callback, so isOpen stays true until the effect calls it.
  // The handle covers a window destroyed in the meantime.
  gameObject().GetComponent<PopupEffect>()->DisablePopupEffect(p, [h = Handle<GameObject>(p)] {
    if (GameObject* g = h.Get()) g->SetActive(false);
  });
}

}  // namespace zoomix
