/*
 * Collects the subtree's fitters and groups afresh and runs them in that order with force, so a
 * group places its children even when nothing changed. Boxes are not synced here as
 * LayoutPlan::Run does.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutPlan.h"
#include "engine/ui/RectTransform.h"

namespace zoomix {

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  if (!root || !root->gameObject().activeInHierarchy()) return;
  std::vector<LayoutPlan::LayoutStep> steps;
  LayoutPlan::CollectLayout(root->transform(), steps);
  for (const LayoutPlan::LayoutStep& step : steps) {
    if (step.fitter) step.fitter->Fit();
    if (step.group) step.group->Rebuild(true);
  }
}

}  // namespace zoomix
