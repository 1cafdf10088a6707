#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace zoomix {
namespace {

// Walks top-down from an active object, so the object's own flag tells whether it is active.
void Walk(Transform& t, bool force) {
  GameObject& go = t.gameObject();
  if (!go.activeSelf() || go.IsDestroying()) return;
  for (Transform* child : t.children()) Walk(*child, force);
  ContentSizeFitter* fitter = nullptr;
  LayoutGroup* group = nullptr;
  for (const auto& c : go.components()) {
    if (c->IsDestroying() || !c->enabled()) continue;
    UiBehaviour* ui = UiBehaviour::Of(c.get());
    if (!ui) continue;
    if (!fitter && (ui->uiRoles() & UiBehaviour::kFitter)) fitter = static_cast<ContentSizeFitter*>(ui);
    if (!group && (ui->uiRoles() & UiBehaviour::kLayoutGroup)) group = static_cast<LayoutGroup*>(ui);
  }
  // A fitter sizes the box first, then the group places the children in it; the fitter's measure
  // depends only on the children's sizes, never on their positions.
  if (fitter) fitter->Fit();
  if (group) group->Rebuild(force);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  if (root && root->gameObject().activeInHierarchy()) Walk(root->transform(), true);
}

void LayoutRebuilder::Update(RectTransform* root) {
  if (root && root->gameObject().activeInHierarchy()) Walk(root->transform(), false);
}

}  // namespace zoomix
