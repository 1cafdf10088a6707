/*
 * Shows one button that signs in to or out of the cloud, either inside a given menu list or on a
 * canvas of its own. Create builds the button with the signed-out label, and Start subscribes to
 * the backend manager's status event, which from then on drives the label. A click only starts the
 * sign-in or sign-out; the label follows when the event reports the new state.
 */
#include "game/online/CloudButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/online/BackendLogin.h"
#include "game/online/BackendManager.h"
#include "game/online/OnlineUi.h"
#include "game/online/ProfileSelector.h"

namespace zoomix {

CloudButton* CloudButton::Create(Transform* menuList) {
  Transform* parent = menuList;
  if (!parent) parent = &online_ui::MakeCanvas("CloudCanvas", 30)->transform();
  // The component sits on the parent, not on the button, so the click handler goes through a
  // handle in case it is gone.
  CloudButton* c = parent->gameObject().AddComponent<CloudButton>();
  Handle<CloudButton> self(c);
  c->button_ = online_ui::MakeButton("CloudButton", parent, {0, 0}, menuList ? Vector2{380, 104} : Vector2{300, 100},
                                     "Cloud sign in", "BUTTON_SECONDARY", [self] {
                                       if (CloudButton* b = self.Get()) b->OnClick();
                                     });
  if (menuList) {
    c->label_ = c->button_->gameObject().GetComponentInChildren<Text>();
    return c;
  }
  if (RectTransform* r = RectTransform::Of(c->button_->gameObject())) {
    // Under the diamond counter, clear of the map button on the left and the delivery timer.
    r->SetAnchors({1, 1}, {1, 1});
    r->SetPivot({1, 1});
    // With anchor and pivot both in the top right corner, the 300 by 100 button spans 20 to 320
    // units from the right edge and 170 to 270 below the top.
    r->SetAnchoredPosition({-20, -170});
  }
  c->label_ = c->button_->gameObject().GetComponentInChildren<Text>();
  return c;
}

void CloudButton::Start() {
  BackendManager* backend = BackendManager::Instance();
  if (!backend) return;
  Handle<CloudButton> self(this);
  listener_ = backend->OnUpdateAuthStatus.AddListener([self] {
    BackendManager* b = BackendManager::Instance();
    if (CloudButton* c = self.Get(); c && b) c->ShowStatus(b->IsAuthenticated());
  });
}

void CloudButton::OnDestroy() {
  if (BackendManager* backend = BackendManager::Instance()) backend->OnUpdateAuthStatus.RemoveListener(listener_);
}

void CloudButton::ShowStatus(bool authenticated) {
  // shown_ lets the first report through even when it equals the initial authenticated_; after
  // that, equal reports leave the text alone.
  if (shown_ && authenticated == authenticated_) return;
  shown_ = true;
  authenticated_ = authenticated;
  if (label_) label_->SetText(authenticated ? "Cloud sign out" : "Cloud sign in");
}

void CloudButton::OnClick() {
  BackendManager* backend = BackendManager::Instance();
  if (backend && backend->IsAuthenticated()) {
    SignOutEverywhere();
  } else {
    // Also reached without a backend manager, where BackendLogin::Start returns at once.
    BackendLogin::Start();
  }
}

}  // namespace zoomix
