/*
 * Reads and moves a cell's box by its edges, converting between an edge and the anchored position
 * of the pivot.
 */
#include "engine/ui/ListCell.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace zoomix {

void ListCell::Awake() { rectTransform(); }

// Fetched at first use and kept, so the accessors also work before Awake has run.
RectTransform* ListCell::rectTransform() {
  if (!rect_) rect_ = RectTransform::Ensure(gameObject());
  return rect_;
}

float ListCell::Width() { return rectTransform()->size().x; }
float ListCell::Height() { return rectTransform()->size().y; }
void ListCell::SetWidth(float width) { rectTransform()->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width); }
void ListCell::SetHeight(float height) { rectTransform()->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height); }

// The box's rect is measured from its pivot, so adding the anchored position gives the edge. A box
// 100 wide with pivot x 0.5 has edges at -50 and 50; at anchored x 80 its left is 30 and its right
// 130.
float ListCell::Left() {
  RectTransform* r = rectTransform();
  return r->anchoredPosition().x + r->rect().x;
}
float ListCell::Right() {
  RectTransform* r = rectTransform();
  return r->anchoredPosition().x + r->rect().xMax();
}
float ListCell::Top() {
  RectTransform* r = rectTransform();
  return r->anchoredPosition().y + r->rect().yMax();
}
float ListCell::Bottom() {
  RectTransform* r = rectTransform();
  return r->anchoredPosition().y + r->rect().y;
}

// Solves the same sum for the position: left 30 with rect x -50 gives 80. Set the size first, as a
// later resize can move the edge.
void ListCell::SetLeft(float left) {
  RectTransform* r = rectTransform();
  r->SetAnchoredPosition({left - r->rect().x, 0.0f});
}
void ListCell::SetRight(float right) {
  RectTransform* r = rectTransform();
  r->SetAnchoredPosition({right - r->rect().xMax(), 0.0f});
}
void ListCell::SetTop(float top) {
  RectTransform* r = rectTransform();
  r->SetAnchoredPosition({0.0f, top - r->rect().yMax()});
}
void ListCell::SetBottom(float bottom) {
  RectTransform* r = rectTransform();
  r->SetAnchoredPosition({0.0f, bottom - r->rect().y});
}

void ListCell::SetAnchors(Vector2 min, Vector2 max) { rectTransform()->SetAnchors(min, max); }

// With top 10 and bottom 5 the lower y offset is 5 and the upper -10; the x offsets are written
// back unchanged.
void ListCell::SetOffsetVertical(float top, float bottom) {
  RectTransform* r = rectTransform();
  r->SetOffsetMin({r->offsetMin().x, bottom});
  r->SetOffsetMax({r->offsetMax().x, -top});
}

void ListCell::SetOffsetHorizontal(float left, float right) {
  RectTransform* r = rectTransform();
  r->SetOffsetMin({left, r->offsetMin().y});
  r->SetOffsetMax({-right, r->offsetMax().y});
}

}  // namespace zoomix
