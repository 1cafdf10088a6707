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

std::uint64_t LayoutGroup::Signature() {
  Hasher h;
  if (RectTransform* self = RectTransform::Of(gameObject())) h.Add(self->size());
  for (Transform* child : transform().children()) {
    GameObject& go = child->gameObject();
    h.Add(reinterpret_cast<std::uintptr_t>(child));
    h.Add(static_cast<std::uint64_t>(go.activeSelf() && !go.IsDestroying()));
    if (RectTransform* r = RectTransform::Of(go)) {
      h.Add(r->size());
      h.Add(r->pivot());
    }
  }
  return h.h;
}

void LayoutGroup::Rebuild(bool force) {
  const std::uint64_t before = Signature();
  if (!force && !dirty_ && before == lastSignature_) return;
  RectTransform* self = RectTransform::Ensure(gameObject());
  RectTransform* children[kMaxChildren] = {};
  const int n = CollectChildren(children, kMaxChildren);
  Place(children, n, self->size());
  dirty_ = false;
  lastSignature_ = Signature();
}

Vector2 LayoutGroup::PreferredSize() {
  RectTransform* children[kMaxChildren] = {};
  const int n = CollectChildren(children, kMaxChildren);
  return Measure(children, n);
}

void LayoutGroup::PlaceChild(RectTransform* child, float x, float y) {
  const Vector2 size = child->size();
  const Vector2 pivot = child->pivot();
  if (child->anchorMin() != Vector2{0, 1} || child->anchorMax() != Vector2{0, 1}) {
    child->SetAnchors({0, 1}, {0, 1});
    child->SetSizeDelta(size);  // keep the size the child had under its old anchors
  }
  const Vector2 target{x + pivot.x * size.x, -y - (1.0f - pivot.y) * size.y};
  if (child->anchoredPosition() != target) child->SetAnchoredPosition(target);
}

// Vertical -------------------------------------------------------------------------------------

Vector2 VerticalLayoutGroup::Measure(RectTransform** children, int count) {
  float width = 0.0f;
  float height = 0.0f;
  for (int i = 0; i < count; ++i) {
    const Vector2 s = children[i]->size();
    width = std::max(width, s.x);
    height += s.y + (i > 0 ? spacing_ : 0.0f);
  }
  return {width + static_cast<float>(padding_.horizontal()), height + static_cast<float>(padding_.vertical())};
}

void VerticalLayoutGroup::Place(RectTransform** children, int count, Vector2 size) {
  const float innerWidth = size.x - static_cast<float>(padding_.horizontal());
  if (stretch_) {
    for (int i = 0; i < count; ++i) {
      if (children[i]->size().x != innerWidth) {
        children[i]->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, innerWidth);
      }
    }
  }
  const Vector2 align = AnchorFraction(childAlignment_);
  const float used = Measure(children, count).y - static_cast<float>(padding_.vertical());
  const float extra = size.y - static_cast<float>(padding_.vertical()) - used;
  float y = static_cast<float>(padding_.top) + extra * (1.0f - align.y);
  for (int i = 0; i < count; ++i) {
    const Vector2 s = children[i]->size();
    const float x = static_cast<float>(padding_.left) + (innerWidth - s.x) * align.x;
    PlaceChild(children[i], x, y);
    y += s.y + spacing_;
  }
}

// Horizontal -----------------------------------------------------------------------------------

Vector2 HorizontalLayoutGroup::Measure(RectTransform** children, int count) {
  float width = 0.0f;
  float height = 0.0f;
  for (int i = 0; i < count; ++i) {
    const Vector2 s = children[i]->size();
    height = std::max(height, s.y);
    width += s.x + (i > 0 ? spacing_ : 0.0f);
  }
  return {width + static_cast<float>(padding_.horizontal()), height + static_cast<float>(padding_.vertical())};
}

void HorizontalLayoutGroup::Place(RectTransform** children, int count, Vector2 size) {
  const float innerHeight = size.y - static_cast<float>(padding_.vertical());
  if (stretch_) {
    for (int i = 0; i < count; ++i) {
      if (children[i]->size().y != innerHeight) {
        children[i]->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, innerHeight);
      }
    }
  }
  const Vector2 align = AnchorFraction(childAlignment_);
  const float used = Measure(children, count).x - static_cast<float>(padding_.horizontal());
  const float extra = size.x - static_cast<float>(padding_.horizontal()) - used;
  float x = static_cast<float>(padding_.left) + extra * align.x;
  for (int i = 0; i < count; ++i) {
    const Vector2 s = children[i]->size();
    const float y = static_cast<float>(padding_.top) + (innerHeight - s.y) * (1.0f - align.y);
    PlaceChild(children[i], x, y);
    x += s.x + spacing_;
  }
}

// Grid -----------------------------------------------------------------------------------------

int GridLayoutGroup::ColumnsFor(int count, float width) const {
  if (count <= 0) return 1;
  switch (constraint_) {
    case Constraint::FixedColumnCount:
      return constraintCount_;
    case Constraint::FixedRowCount:
      return std::max(1, (count + constraintCount_ - 1) / constraintCount_);
    case Constraint::Flexible:
      break;
  }
  const float inner = width - static_cast<float>(padding_.horizontal());
  const float step = cellSize_.x + spacing_.x;
  const int fit = step > 0 ? static_cast<int>(std::floor((inner + spacing_.x + 0.001f) / step)) : count;
  return std::clamp(fit, 1, count);
}

Vector2 GridLayoutGroup::Measure(RectTransform** /*children*/, int count) {
  RectTransform* self = RectTransform::Of(gameObject());
  const float width = self ? self->size().x : 0.0f;
  const int cols = ColumnsFor(count, width);
  const int rows = count > 0 ? (count + cols - 1) / cols : 0;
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
