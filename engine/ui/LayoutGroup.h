// LayoutGroup: places the active children of its object inside its box. The vertical, horizontal
// and grid groups derive from it. Children that are hidden (inactive) leave the layout. A group
// lays out again only when something it depends on changed (its box, its settings, the set, order,
// sizes or visibility of its children), checked by the UI pass once a frame before drawing; call
// LayoutRebuilder::ForceRebuildLayoutImmediate to lay out at once. Children are anchored to the
// group's top-left corner.
#pragma once
#include <cstdint>

#include "engine/core/ChangeCounters.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace zoomix {

class RectTransform;

struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  bool operator==(const RectOffset&) const = default;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

// Anything that can tell a ContentSizeFitter the size it would like.
class LayoutSource {
 public:
  virtual ~LayoutSource() = default;
  virtual Vector2 PreferredSize() = 0;
};

class LayoutGroup : public UiBehaviour, public LayoutSource {
 public:
  unsigned uiRoles() const override { return kLayoutGroup; }

  const RectOffset& padding() const { return padding_; }
  void SetPadding(const RectOffset& p) { padding_ = p; SetDirty(); }
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor a) { childAlignment_ = a; SetDirty(); }

  // Lays out now if anything changed since the last layout (or always with force).
  void Rebuild(bool force = false);
  void SetDirty() {
    dirty_ = true;
    NoteUiLayoutChange();
  }
  // The box the children need, padding included.
  Vector2 PreferredSize() override;

 protected:
  // Counts the children that take part; fills up to `capacity` of them into `out` (null to count).
  int CollectChildren(RectTransform** out, int capacity);
  // Places child i of n; the group's own size is `size`.
  virtual void Place(RectTransform** children, int count, Vector2 size) = 0;
  virtual Vector2 Measure(RectTransform** children, int count) = 0;
  // Puts a child's top-left corner at (x, y) measured from the group's top-left (y down).
  static void PlaceChild(RectTransform* child, float x, float y);
  std::uint64_t Signature();

  RectOffset padding_{};
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;

 private:
  static constexpr int kMaxChildren = 1024;
  bool dirty_ = true;
  std::uint64_t lastSignature_ = 0;
  // The group's tree stamps and size when the signature was last found unchanged or renewed.
  bool signedKnown_ = false;
  std::uint64_t signedStructure_ = 0;
  std::uint64_t signedUi_ = 0;
  Vector2 signedSize_{};
};

// Stacks children along one axis with `spacing` between them, aligned on the other axis by
// childAlignment; optionally stretched across. The vertical and horizontal groups below.
class StackLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void SetSpacing(float s) { spacing_ = s; SetDirty(); }

 protected:
  explicit StackLayoutGroup(bool vertical) : vertical_(vertical) {}
  void Place(RectTransform** children, int count, Vector2 size) override;
  Vector2 Measure(RectTransform** children, int count) override;

  bool stretch_ = false;  // every child's cross size set to the group's inner cross size

 private:
  float spacing_ = 0.0f;
  bool vertical_ = true;
};

// Stacks children top to bottom with `spacing` between them.
class VerticalLayoutGroup : public StackLayoutGroup {
 public:
  VerticalLayoutGroup() : StackLayoutGroup(true) {}
  // When set, every child's width is stretched to the group's inner width.
  bool stretchWidth() const { return stretch_; }
  void SetStretchWidth(bool on) { stretch_ = on; SetDirty(); }
};

// Lines children up left to right with `spacing` between them.
class HorizontalLayoutGroup : public StackLayoutGroup {
 public:
  HorizontalLayoutGroup() : StackLayoutGroup(false) {}
  // When set, every child's height is stretched to the group's inner height.
  bool stretchHeight() const { return stretch_; }
  void SetStretchHeight(bool on) { stretch_ = on; SetDirty(); }
};

// Puts children in cells of one size, row by row from the top-left.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize() const { return cellSize_; }
  void SetCellSize(Vector2 s) { cellSize_ = s; SetDirty(); }
  Vector2 spacing() const { return spacing_; }
  void SetSpacing(Vector2 s) { spacing_ = s; SetDirty(); }
  Constraint constraint() const { return constraint_; }
  void SetConstraint(Constraint c) { constraint_ = c; SetDirty(); }
  int constraintCount() const { return constraintCount_; }
  void SetConstraintCount(int n) { constraintCount_ = n < 1 ? 1 : n; SetDirty(); }

  // Columns used for `count` children in a box `width` wide.
  int ColumnsFor(int count, float width) const;

 protected:
  void Place(RectTransform** children, int count, Vector2 size) override;
  Vector2 Measure(RectTransform** children, int count) override;

 private:
  Vector2 cellSize_{100.0f, 100.0f};
  Vector2 spacing_{};
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
};

}  // namespace zoomix
