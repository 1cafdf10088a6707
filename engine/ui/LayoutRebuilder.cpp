#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace zoomix {
namespace {

void Walk(Transform& t, bool force) {
  GameObject& go = t.gameObject();
  if (!go.activeInHierarchy()) return;
  for (Transform* child : t.children()) Walk(*child, force);
  // A fitter sizes the box first, then the group places the children in it; the fitter's measure
  // depends only on the children's sizes, never on their positions.
  for (const auto& c : go.components()) {
    if (c->IsDestroying() || !c->enabled()) continue;
    if (auto* fitter = dynamic_cast<ContentSizeFitter*>(c.get())) fitter->Fit();
  }
  for (const auto& c : go.components()) {
    if (c->IsDestroying() || !c->enabled()) continue;
    if (auto* group = dynamic_cast<LayoutGroup*>(c.get())) group->Rebuild(force);
  }
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  if (root) Walk(root->transform(), true);
}

void LayoutRebuilder::Update(RectTransform* root) {
  if (root) Walk(root->transform(), false);
}

}  // namespace zoomix
