/*
 * Builds and runs a modal purchase sheet and reports the player's answer through a callback. Open
 * makes a root object that outlives scene changes, hands the options over, builds the widgets and
 * records the dialog in one shared handle. Both buttons lead to End, which destroys the object and
 * then calls onEnd.
 */
#include "platform/store/PurchaseDialog.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

namespace zoomix {
namespace {

using namespace UiBuild;

// Nothing here resets this slot when a dialog ends, so Open works again only once the handle's
// Get() gives null.
Handle<PurchaseDialog>& CurrentDialog() {
  static Handle<PurchaseDialog> current;
  return current;
}

}  // namespace

Button* PurchaseDialog::buyButton() const { return buy_.Get(); }
Button* PurchaseDialog::cancelButton() const { return cancel_.Get(); }

PurchaseDialog* PurchaseDialog::Current() { return CurrentDialog().Get(); }

PurchaseDialog* PurchaseDialog::Open(PurchaseDialogOptions options) {
  if (Current()) return nullptr;
  GameObject* root = GameObject::Create("PurchaseDialog");
  DontDestroyOnLoad(root);
  PurchaseDialog* dialog = root->AddComponent<PurchaseDialog>();
  dialog->options_ = std::move(options);
  // Build reads the title and price from options_, so the options must be moved in first.
  dialog->Build();
  CurrentDialog() = dialog;
  return dialog;
}

void PurchaseDialog::Build() {
  Canvas* canvas = gameObject().AddComponent<Canvas>();
  canvas->SetSortingOrder(kSortingOrder);
  Transform& root = transform();

  Backdrop(root, 0.6f);

  RectTransform* sheet = Box("Sheet", root, {0, 0}, {900, 760});
  Paint(sheet, Color(0.97f, 0.97f, 0.98f), 48, true);
  Transform& s = sheet->transform();
  Label(Box("Store", s, {0, 300}, {820, 70}), "Sandbox Store", 44, Color(0.35f, 0.35f, 0.4f), false);
  Label(Box("Heading", s, {0, 200}, {820, 90}), "Confirm your purchase", 60, Color(0.1f, 0.1f, 0.15f), true);
  Label(Box("Title", s, {0, 80}, {820, 90}), options_.title, 56, Color(0.1f, 0.1f, 0.15f), false);
  Label(Box("Price", s, {0, -30}, {820, 100}), options_.price, 72, Color(0.1f, 0.45f, 0.2f), true);
  Label(Box("Note", s, {0, -120}, {820, 60}), "Test purchase: no money is charged", 36, Color(0.45f, 0.45f, 0.5f),
        false);

  Button* cancel = TextButton("CancelButton", s, {-210, -260}, {360, 130}, "Cancel", Color(0.55f, 0.55f, 0.6f));
  cancel->onClick().AddListener([this] { Cancel(); });
  cancel_ = cancel;
  Button* buy = TextButton("BuyButton", s, {210, -260}, {360, 130}, "Buy", Color(0.15f, 0.55f, 0.95f));
  buy->onClick().AddListener([this] { Buy(); });
  buy_ = buy;
}

void PurchaseDialog::End(bool bought) {
  // A second press before the object is gone stops here, which keeps onEnd to one call.
  if (ended_) return;
  ended_ = true;
  // Taken out of the dialog before Destroy, so the callback no longer depends on the component's
  // lifetime.
  std::function<void(bool)> onEnd = std::move(options_.onEnd);
  Destroy(&gameObject());
  if (onEnd) onEnd(bought);
}

}  // namespace zoomix
