#include "engine/ui/LayoutPlan.h"

#include "engine/core/ChangeCounters.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"

namespace zoomix {
namespace {

// Every box under an object that is switched on itself, parents first; `parent` is the position
// of the parent object's box, -1 without one.
template <class Box>
void CollectBoxes(Transform& t, int parent, std::vector<Box>& boxes) {
  GameObject& go = t.gameObject();
  if (!go.activeSelf()) return;
  int own = -1;
  if (RectTransform* r = RectTransform::Of(go)) {
    own = static_cast<int>(boxes.size());
    boxes.push_back({r, parent});
  }
  for (Transform* child : t.children()) CollectBoxes(*child, own, boxes);
}

}  // namespace

void LayoutPlan::CollectLayout(Transform& t, std::vector<LayoutStep>& steps) {
  GameObject& go = t.gameObject();
  if (!go.activeSelf() || go.IsDestroying()) return;
  for (Transform* child : t.children()) CollectLayout(*child, steps);
  ContentSizeFitter* fitter = nullptr;
  LayoutGroup* group = nullptr;
  for (const auto& c : go.components()) {
    if (c->IsDestroying() || !c->enabled()) continue;
    UiBehaviour* ui = UiBehaviour::Of(c.get());
    if (!ui) continue;
    if (!fitter && (ui->uiRoles() & UiBehaviour::kFitter)) fitter = static_cast<ContentSizeFitter*>(ui);
    if (!group && (ui->uiRoles() & UiBehaviour::kLayoutGroup)) group = static_cast<LayoutGroup*>(ui);
  }
  if (fitter || group) steps.push_back({fitter, group});
}

void LayoutPlan::PlanLayout(Transform& root) {
  layout_.clear();
  CollectLayout(root, layout_);
  layoutAt_ = ChangeCounters::structure();
}

void LayoutPlan::PlanBoxes(Transform& root) {
  boxes_.clear();
  CollectBoxes(root, -1, boxes_);
  boxesAt_ = ChangeCounters::structure();
}

void LayoutPlan::Run(Transform& root, bool layout) {
  if (&root != root_) {
    root_ = &root;
    layoutAt_ = boxesAt_ = ~std::uint64_t{0};
  }
  if (layout) {
    if (layoutAt_ != ChangeCounters::structure()) PlanLayout(root);
    // A fitter or group may give its own object a box; it never switches objects or adds the
    // fitters and groups that the plan lists, so the list stays right while it runs.
    for (const LayoutStep& step : layout_) {
      if (step.fitter) step.fitter->Fit();
      if (step.group) step.group->Rebuild(false);
    }
  }
  // The boxes are found after the layout, as a box added by it is synced in the same pass.
  if (boxesAt_ != ChangeCounters::structure()) PlanBoxes(root);
  // Top-down, so each box's parent is synced and its size known before the box.
  sizes_.resize(boxes_.size());
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    const Box& box = boxes_[i];
    if (box.parent >= 0) {
      sizes_[i] = box.rect->SyncUnder(boxes_[static_cast<std::size_t>(box.parent)].rect,
                                      sizes_[static_cast<std::size_t>(box.parent)]);
    } else {
      const RectTransform* parent = box.rect->parentRect();
      sizes_[i] = box.rect->SyncUnder(parent, parent ? parent->size() : Vector2{});
    }
  }
}

}  // namespace zoomix
