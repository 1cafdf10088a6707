#include "engine/ui/LayoutPlan.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"

namespace zoomix {
namespace {

// Every box under an object that is switched on itself, parents first; `parent` is the position
// of the parent object's box, -1 without one.
// `end` is one past the box's last descendant: a box's subtree is a run of the list.
template <class Box>
void CollectBoxes(Transform& t, int parent, std::vector<Box>& boxes) {
  GameObject& go = t.gameObject();
  if (!go.activeSelf()) return;
  int own = -1;
  if (RectTransform* r = RectTransform::Of(go)) {
    own = static_cast<int>(boxes.size());
    boxes.push_back({r, parent, 0});
  }
  for (Transform* child : t.children()) CollectBoxes(*child, own, boxes);
  if (own >= 0) boxes[static_cast<std::size_t>(own)].end = static_cast<int>(boxes.size());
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
  layoutAt_ = root.subtreeStructure();
}

void LayoutPlan::PlanBoxes(Transform& root) {
  boxes_.clear();
  CollectBoxes(root, -1, boxes_);
  boxesAt_ = root.subtreeStructure();
  synced_.assign(boxes_.size(), Synced{});
}

void LayoutPlan::Run(Transform& root, bool layout) {
  if (&root != root_) {
    root_ = &root;
    layoutAt_ = boxesAt_ = ~std::uint64_t{0};
    ran_ = false;
  }
  // Nothing in this tree changed since the last pass began: every box is where that pass put it.
  const std::uint64_t structure = root.subtreeStructure();
  const std::uint64_t ui = root.subtreeUiLayout();
  if (ran_ && structure == ranStructure_ && ui == ranUi_ && layout == ranLayout_) return;
  // Taken before the pass: a change the pass makes itself (a fitter resizing a box) runs it again.
  ran_ = true;
  ranStructure_ = structure;
  ranUi_ = ui;
  ranLayout_ = layout;
  if (layout) {
    if (layoutAt_ != root.subtreeStructure()) PlanLayout(root);
    // A fitter or group may give its own object a box; it never switches objects or adds the
    // fitters and groups that the plan lists, so the list stays right while it runs.
    for (const LayoutStep& step : layout_) {
      if (step.fitter) step.fitter->Fit();
      if (step.group) step.group->Rebuild(false);
    }
  }
  // The boxes are found after the layout, as a box added by it is synced in the same pass.
  if (boxesAt_ != root.subtreeStructure()) PlanBoxes(root);
  // Top-down, so each box's parent is synced and its size known before the box. A box whose
  // tree saw no change, under a parent of the same size and settings as at its last sync, would be
  // synced to where it is: it is skipped with everything under it.
  sizes_.resize(boxes_.size());
  for (std::size_t i = 0; i < boxes_.size();) {
    const Box& box = boxes_[i];
    const RectTransform* parent =
        box.parent >= 0 ? boxes_[static_cast<std::size_t>(box.parent)].rect : box.rect->parentRect();
    const Vector2 parentSize =
        box.parent >= 0 ? sizes_[static_cast<std::size_t>(box.parent)] : (parent ? parent->size() : Vector2{});
    const unsigned parentVersion = parent ? parent->version() : 0;
    const Transform& t = box.rect->transform();
    Synced& last = synced_[i];
    if (last.valid && last.parentSize.x == parentSize.x && last.parentSize.y == parentSize.y &&
        last.parentVersion == parentVersion && last.structure == t.subtreeStructure() &&
        last.ui == t.subtreeUiLayout()) {
      i = static_cast<std::size_t>(box.end);
      continue;
    }
    sizes_[i] = box.rect->SyncUnder(parent, parentSize);
    // Taken after the sync: the box's own move to its place is not a change to sync again.
    last = Synced{true, parentSize, parentVersion, t.subtreeStructure(), t.subtreeUiLayout()};
    ++i;
  }
}

}  // namespace zoomix
