// LayoutRebuilder: runs the layout groups and content size fitters of a UI tree. Children are done
// before their parents, so a parent group sees the sizes its children's fitters chose. The UI pass
// does the same for every canvas once a frame through a LayoutPlan (only groups whose inputs
// changed do any work); game code calls ForceRebuildLayoutImmediate when it must read positions in
// the same frame.
#pragma once

namespace zoomix {

class RectTransform;

class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(RectTransform* root);
};

}  // namespace zoomix
