// LayoutPlan: what the per-frame layout pass of one canvas visits, found once. The pass runs the
// content size fitters and layout groups of the tree (children before their parents) and then
// syncs every box from the top down; which objects those are depends only on the object tree, so
// the plan keeps both lists until a structure change in that tree (Transform::subtreeStructure),
// and a frame whose only changes were texts, sizes, moves or changes in other trees does the work
// without walking the tree. A pass over a tree in which nothing that can size or place a box
// changed (Transform::subtreeUiLayout) is skipped altogether.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace zoomix {

class ContentSizeFitter;
class LayoutGroup;
class RectTransform;
class Transform;

class LayoutPlan {
 public:
  // Runs the fitters and groups of the tree under `root` (an active canvas) as
  // LayoutRebuilder does when `layout`, then syncs its boxes.
  void Run(Transform& root, bool layout);

  // The fitter and the group of one object (either may be missing).
  struct LayoutStep {
    ContentSizeFitter* fitter = nullptr;  // fits the box first
    LayoutGroup* group = nullptr;         // then places the children in it
  };

  // The objects under `t` that have a fitter or a group, children before their parent; an object
  // switched off or being destroyed is left out with its children.
  static void CollectLayout(Transform& t, std::vector<LayoutStep>& steps);

 private:
  void PlanLayout(Transform& root);
  void PlanBoxes(Transform& root);

  Transform* root_ = nullptr;
  std::uint64_t layoutAt_ = ~std::uint64_t{0};  // the root's subtreeStructure() the lists were found at
  std::uint64_t boxesAt_ = ~std::uint64_t{0};
  std::vector<LayoutStep> layout_;
  bool ran_ = false;  // the stamps of the tree when the last pass began
  bool ranLayout_ = false;
  std::uint64_t ranStructure_ = 0;
  std::uint64_t ranUi_ = 0;
  // The active boxes, parents before their children, each with the position in boxes_ of its
  // parent's box (-1 when the parent object is outside the tree or has none).
  struct Box {
    RectTransform* rect = nullptr;
    int parent = -1;
    int end = 0;  // one past its last descendant in boxes_
  };
  std::vector<Box> boxes_;
  std::vector<Vector2> sizes_;  // each box's size as the last pass that synced it found it
  // What each box's last sync saw: its parent's size and settings, and the stamps of its tree.
  struct Synced {
    bool valid = false;
    Vector2 parentSize{};
    unsigned parentVersion = 0;
    std::uint64_t structure = 0;
    std::uint64_t ui = 0;
  };
  std::vector<Synced> synced_;
};

}  // namespace zoomix
