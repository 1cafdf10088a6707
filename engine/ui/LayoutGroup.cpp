/*
 * Decides when a group must lay out its children and computes where they go. Rebuild compares
 * change stamps, then a hash of the inputs, and hands the collected children to the derived
 * class's Place when a layout is due. Place calls Measure to find the free space, turns the
 * alignment into a start offset and puts each child down through PlaceChild. Positions run right
 * and down from the group's top-left corner until PlaceChild converts them.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace zoomix {
namespace {

// FNV-1a over the bytes of the values that decide a layout.
struct Hasher {
  std::uint64_t h = 1469598103934665603ull;
  void Add(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      h ^= (v >> (i * 8)) & 0xFF;
      h *= 1099511628211ull;
    }
  }
  void Add(float f) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(f))); }
  void Add(Vector2 v) {
    Add(v.x);
    Add(v.y);
  }
};

}  // namespace

// Fills out in sibling order, which becomes the placing order. The result never exceeds capacity,
// so callers can loop over it without passing the end of their array; children past the capacity
// are not placed.
int LayoutGroup::CollectChildren(RectTransform** out, int capacity) {
  int n = 0;
  for (Transform* child : transform().children()) {
    GameObject& go = child->gameObject();
    if (!go.activeSelf() || go.IsDestroying()) continue;
    RectTransform* r = RectTransform::Of(go);
    if (!r) continue;
    if (out && n < capacity) out[n] = r;
    ++n;
  }
  return std::min(n, capacity);
}

// Covers what can change without SetDirty: the group's size and each child's identity, order,
// visibility, size and pivot. Padding, spacing and alignment are not in it, so their setters must
// call SetDirty.
std::uint64_t LayoutGroup::Signature() {
  Hasher h;
  if (RectTransform* self = RectTransform::Of(gameObject())) h.Add(self->size());
  for (Transform* child : transform().children()) {
    GameObject& go = child->gameObject();
    h.Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(child)));
    h.Add(static_cast<std::uint64_t>(go.activeSelf() && !go.IsDestroying()));
    if (RectTransform* r = RectTransform::Of(go)) {
      h.Add(r->size());
      h.Add(r->pivot());
    }
  }
  return h.h;
}

// Matching stamps and size return at once. Otherwise the children are hashed, and a hash equal to
// the last one skips the placing but still renews the stamps, so the next call can return early.
void LayoutGroup::Rebuild(bool force) {
  // The signature reads the group's size and its children's switches, sizes and pivots: while no
  // change was stamped on the group's tree and its size is the same, it is the same.
  const RectTransform* own = RectTransform::Of(gameObject());
  const Vector2 size = own ? own->size() : Vector2{};
  const Transform& t = transform();
  if (!force && !dirty_ && signedKnown_ && t.subtreeStructure() == signedStructure_ && t.subtreeUiLayout() == signedUi_ &&
      size.x == signedSize_.x && size.y == signedSize_.y) {
    return;
  }
  const std::uint64_t before = Signature();
  if (force || dirty_ || before != lastSignature_) {
    RectTransform* self = RectTransform::Ensure(gameObject());
    own = self;
    RectTransform* children[kMaxChildren] = {};
    const int n = CollectChildren(children, kMaxChildren);
    Place(children, n, self->size());
    dirty_ = false;
    // Hashed again because Place may resize children; keeping the earlier value would make the
    // next check see the group's own work as a change.
    lastSignature_ = Signature();
  }
  // Taken after the placing: the group's own moves of its children are not changes to look at.
  signedKnown_ = true;
  signedStructure_ = t.subtreeStructure();
  signedUi_ = t.subtreeUiLayout();
  signedSize_ = own ? own->size() : Vector2{};
}

Vector2 LayoutGroup::PreferredSize() {
  RectTransform* children[kMaxChildren] = {};
  const int n = CollectChildren(children, kMaxChildren);
  return Measure(children, n);
}

void LayoutGroup::PlaceChild(RectTransform* child, float x, float y) {
  const Vector2 size = child->size();
  const Vector2 pivot = child->pivot();
  // The size is read before the anchors change; with both anchors on one point, the size delta is
  // the size itself.
  if (child->anchorMin() != Vector2{0, 1} || child->anchorMax() != Vector2{0, 1}) {
    child->SetAnchors({0, 1}, {0, 1});
    child->SetSizeDelta(size);  // keep the size the child had under its old anchors
  }
  // The anchored position locates the pivot, with y up. A 100 by 40 child with pivot (0.5, 0.5)
  // put at (10, 20) gets (10 + 50, -20 - 20) = (60, -40).
  const Vector2 target{x + pivot.x * size.x, -y - (1.0f - pivot.y) * size.y};
  if (child->anchoredPosition() != target) child->SetAnchoredPosition(target);
}

// Stack (vertical and horizontal) --------------------------------------------------------------
// Axis 0 is x (left to right), axis 1 is y (top to bottom, as the layout places children).

namespace {

float Along(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

Vector2 StackLayoutGroup::Measure(RectTransform** children, int count) {
  const int main = vertical_ ? 1 : 0;
  float length = 0.0f;
  float thickness = 0.0f;
  for (int i = 0; i < count; ++i) {
    const Vector2 s = children[i]->size();
    // Spacing goes between children only: three of length 30 with spacing 10 give 110.
    length += Along(s, main) + (i > 0 ? spacing_ : 0.0f);
    thickness = std::max(thickness, Along(s, 1 - main));
  }
  const Vector2 inner = vertical_ ? Vector2(thickness, length) : Vector2(length, thickness);
  return {inner.x + static_cast<float>(padding_.horizontal()), inner.y + static_cast<float>(padding_.vertical())};
}

void StackLayoutGroup::Place(RectTransform** children, int count, Vector2 size) {
  const int main = vertical_ ? 1 : 0;
  const int cross = 1 - main;
  const float padStart[2] = {static_cast<float>(padding_.left), static_cast<float>(padding_.top)};
  const float padSum[2] = {static_cast<float>(padding_.horizontal()), static_cast<float>(padding_.vertical())};
  const float innerCross = Along(size, cross) - padSum[cross];
  // Stretching comes first, as the measuring and placing below read the children's sizes.
  if (stretch_) {
    const auto axis = vertical_ ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical;
    for (int i = 0; i < count; ++i) {
      if (Along(children[i]->size(), cross) != innerCross) children[i]->SetSizeWithCurrentAnchors(axis, innerCross);
    }
  }
  // How far along each axis (from the left, from the top) the children sit in the free space.
  const Vector2 align = AnchorFraction(childAlignment_);
  const float fraction[2] = {align.x, 1.0f - align.y};
  const float used = Along(Measure(children, count), main) - padSum[main];
  const float extra = Along(size, main) - padSum[main] - used;
  float at[2] = {0.0f, 0.0f};
  // In a vertical group of height 200 with padding 10 at top and bottom, 110 used and a fraction
  // of 0.5, extra is 70 and the first child starts at 10 + 35 = 45.
  at[main] = padStart[main] + extra * fraction[main];
  for (int i = 0; i < count; ++i) {
    const Vector2 s = children[i]->size();
    at[cross] = padStart[cross] + (innerCross - Along(s, cross)) * fraction[cross];
    PlaceChild(children[i], at[0], at[1]);
    at[main] += Along(s, main) + spacing_;
  }
}

// Grid -----------------------------------------------------------------------------------------

int GridLayoutGroup::ColumnsFor(int count, float width) const {
  if (count <= 0) return 1;
  switch (constraint_) {
    case Constraint::FixedColumnCount:
      return constraintCount_;
    case Constraint::FixedRowCount:
      // Rounds up, so the rows never exceed the constraint: 7 children in 3 rows need (7 + 2) / 3
      // = 3 columns.
      return std::max(1, (count + constraintCount_ - 1) / constraintCount_);
    case Constraint::Flexible:
      break;
  }
  const float inner = width - static_cast<float>(padding_.horizontal());
  const float step = cellSize_.x + spacing_.x;
  // A row of n cells has n - 1 gaps, so one spacing is added before dividing: cells of 100 with
  // spacing 10 in an inner width of 320 give 330 / 110 = 3. The small addition keeps rounding
  // error from losing a column that just fits.
  const int fit = step > 0 ? static_cast<int>(std::floor((inner + spacing_.x + 0.001f) / step)) : count;
  return std::clamp(fit, 1, count);
}

Vector2 GridLayoutGroup::Measure(RectTransform** /*children*/, int count) {
  RectTransform* self = RectTransform::Of(gameObject());
  const float width = self ? self->size().x : 0.0f;
  const int cols = ColumnsFor(count, width);
  const int rows = count > 0 ? (count + cols - 1) / cols : 0;
  // Two children under four fixed columns occupy only two, so the block is measured and aligned at
  // that width.
  const int usedCols = std::min(cols, std::max(count, 0));
  const float w = usedCols > 0 ? usedCols * cellSize_.x + (usedCols - 1) * spacing_.x : 0.0f;
  const float h = rows > 0 ? rows * cellSize_.y + (rows - 1) * spacing_.y : 0.0f;
  return {w + static_cast<float>(padding_.horizontal()), h + static_cast<float>(padding_.vertical())};
}

void GridLayoutGroup::Place(RectTransform** children, int count, Vector2 size) {
  const int cols = ColumnsFor(count, size.x);
  const Vector2 used = Measure(children, count) -
                       Vector2{static_cast<float>(padding_.horizontal()), static_cast<float>(padding_.vertical())};
  const Vector2 align = AnchorFraction(childAlignment_);
  const float extraX = size.x - static_cast<float>(padding_.horizontal()) - used.x;
  const float extraY = size.y - static_cast<float>(padding_.vertical()) - used.y;
  // The whole block is aligned, not each row, so a short last row starts at the block's left edge.
  const float x0 = static_cast<float>(padding_.left) + extraX * align.x;
  const float y0 = static_cast<float>(padding_.top) + extraY * (1.0f - align.y);
  for (int i = 0; i < count; ++i) {
    RectTransform* child = children[i];
    if (child->size() != cellSize_) {
      child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, cellSize_.x);
      child->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, cellSize_.y);
    }
    const int col = i % cols;
    const int row = i / cols;
    PlaceChild(child, x0 + col * (cellSize_.x + spacing_.x), y0 + row * (cellSize_.y + spacing_.y));
  }
}

}  // namespace zoomix
