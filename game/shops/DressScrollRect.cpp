/*
 * Scrolls the species row, snaps it to a cell and makes it appear endless by moving end cells to
 * the other side. Dragging changes the content's position, which sets the direction in
 * OnValueChanged and may loop a cell; letting go sends the nearest cell to CenterAtItem. That
 * method starts the slide, swaps the enlarged picture and raises OnCenterAtItem. Looping depends
 * on the children's sibling order matching their order from left to right.
 */
#include "game/shops/DressScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/shops/DressAnimalListCell.h"

namespace zoomix {

void DressScrollRect::Init() {
  SetHorizontal(true);
  SetVertical(false);
  // The snap takes over where the finger lets go.
  SetInertia(false);
  Handle<DressScrollRect> self(this);
  onValueChanged().AddListener([self](Vector2 position) {
    if (DressScrollRect* view = self.Get()) view->OnValueChanged(position);
  });
}

DressAnimalListCell* DressScrollRect::currentSpecies() const { return current_.Get(); }

float DressScrollRect::ViewWidth() {
  RectTransform* view = viewport();
  return view ? view->rect().width : 0.0f;
}

// Gives the cell's signed distance from the middle of the view, negative to the left. With a view
// of 940, content at -376 and a cell at 846, the result is -376 + 846 - 470 = 0, so it is centred.
// A missing cell or content also gives 0.
float DressScrollRect::CenterInView(DressAnimalListCell* cell) {
  RectTransform* box = cell ? cell->rectTransform() : nullptr;
  RectTransform* area = content();
  if (!box || !area) return 0.0f;
  return area->anchoredPosition().x + box->anchoredPosition().x - ViewWidth() * 0.5f;
}

void DressScrollRect::AddItem(DressAnimalListCell* cell, float cellWidth) {
  RectTransform* area = content();
  RectTransform* box = cell->rectTransform();
  if (!area || !box) return;
  box->transform().SetParent(&area->transform(), false);
  box->transform().SetLocalScale(Vector3(1, 1, 1));
  halfWidth = ViewWidth() * 0.5f;
  // The new cell is already a child, so the count includes it. With a view of 940 and cells of
  // 188, the third lands at 470 + 376 = 846 and the content becomes 1316 wide. The half view left
  // at both ends lets the first and last cells reach the middle.
  const int c = area->transform().childCount();
  box->SetAnchors({0, 0.5f}, {0, 0.5f});
  box->SetAnchoredPosition({halfWidth + static_cast<float>(c - 1) * cellWidth, 0});
  area->SetSizeDelta({2 * halfWidth + static_cast<float>(c - 1) * cellWidth, area->sizeDelta().y});
  // Looping needs the cells to be wider than the view together: five of 188 exactly fill 940 and
  // stay clamped, while a sixth turns looping on.
  enableLoop = IsContentExceedBound(cellWidth);
  SetMovementType(enableLoop ? MovementType::Unrestricted : MovementType::Clamped);
}

bool DressScrollRect::IsContentExceedBound(float cellWidth) {
  RectTransform* area = content();
  return area && static_cast<float>(area->transform().childCount()) * cellWidth > ViewWidth();
}

void DressScrollRect::LoopItem() {
  RectTransform* area = content();
  if (!area || area->transform().childCount() == 0) return;
  Transform& row = area->transform();
  const float half = ViewWidth() * 0.5f;
  if (isScrollingFwd) {
    auto* first = row.GetChild(0)->gameObject().GetComponent<DressAnimalListCell>();
    auto* last = row.GetChild(row.childCount() - 1)->gameObject().GetComponent<DressAnimalListCell>();
    if (!first || !last || first == last) return;
    const float w = first->rectTransform()->rect().width;
    // The cell must be wholly past the left edge. With a half view of 470 and a width of 188, its
    // centre has to be below -564. One call moves at most one cell.
    if (CenterInView(first) + w * 0.5f < -half) {
      first->rectTransform()->SetAnchoredPosition({last->rectTransform()->anchoredPosition().x + w, 0});
      // The sibling order has to follow the new position, because the next call takes its end
      // cells from the first and last child.
      first->transform().SetAsLastSibling();
    }
  } else {
    auto* first = row.GetChild(0)->gameObject().GetComponent<DressAnimalListCell>();
    auto* last = row.GetChild(row.childCount() - 1)->gameObject().GetComponent<DressAnimalListCell>();
    if (!first || !last || first == last) return;
    const float w = first->rectTransform()->rect().width;
    if (CenterInView(last) - last->rectTransform()->rect().width * 0.5f > half) {
      last->rectTransform()->SetAnchoredPosition({first->rectTransform()->anchoredPosition().x - w, 0});
      last->transform().SetAsFirstSibling();
    }
  }
}

void DressScrollRect::OnValueChanged(Vector2) {
  RectTransform* area = content();
  if (!area) return;
  // Forward means towards the later cells: the content moves left.
  const float x = area->anchoredPosition().x;
  // An unchanged position counts as backward.
  isScrollingFwd = x < lastContentX_;
  lastContentX_ = x;
  if (enableLoop) LoopItem();
}

void DressScrollRect::OnBeginDrag(const PointerEventData& e) {
  // Stops a running snap, which would otherwise keep pulling the content away from the finger.
  centering_.Kill();
  ResetItemScale();
  ScrollRect::OnBeginDrag(e);
}

void DressScrollRect::OnEndDrag(const PointerEventData& e) {
  ScrollRect::OnEndDrag(e);
  CenterAtItem(NearestToCenter());
}

void DressScrollRect::ResetItemScale() {
  DressAnimalListCell* cell = current_.Get();
  if (!cell || !cell->image) return;
  Tweens::Kill(&cell->image->transform());
  Tweens::Scale(cell->image->transform(), 1.0f, animDuration).SetTarget(&cell->image->transform());
}

DressAnimalListCell* DressScrollRect::NearestToCenter() {
  RectTransform* area = content();
  if (!horizontal() || !area) return nullptr;
  DressAnimalListCell* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (int i = 0; i < area->transform().childCount(); ++i) {
    auto* cell = area->transform().GetChild(i)->gameObject().GetComponent<DressAnimalListCell>();
    if (!cell) continue;
    const float d = std::fabs(CenterInView(cell));
    // The strict comparison keeps the earlier child when two cells are equally far from the
    // middle.
    if (d < best) {
      best = d;
      nearest = cell;
    }
  }
  return nearest;
}

void DressScrollRect::CenterAtItem(DressAnimalListCell* cell) {
  RectTransform* area = content();
  if (!cell || !area) return;
  const float p = CenterInView(cell);
  StopMovement();
  centering_.Kill();
  Handle<RectTransform> box(area);
  // Shifting the content by the cell's distance brings that distance to zero: with content at -100
  // and the cell 188 to the right, the target is -288.
  const float to = area->anchoredPosition().x - p;
  centering_ = Tweens::To([box] { return box.Get() ? box->anchoredPosition().x : 0.0f; },
                          [box](float x) {
                            if (RectTransform* b = box.Get()) b->SetAnchoredPosition({x, b->anchoredPosition().y});
                          },
                          to, kCenterSeconds)
                   .SetLink(&gameObject());
  // Called while current_ still names the previous cell, so that one shrinks back. If the same
  // cell is centred again, the Kill below replaces the shrinking with growth.
  ResetItemScale();
  current_ = cell;
  if (cell->image) {
    Tweens::Kill(&cell->image->transform());
    Tweens::Scale(cell->image->transform(), scaleFactor, animDuration).SetTarget(&cell->image->transform());
  }
  // Raised as the slide starts, not when it ends; current_ is already the new cell for listeners
  // that read it.
  OnCenterAtItem.Invoke(cell);
  AtFirstTwoIndexHandler(cell);
  AtLastTwoIndexHandler(cell);
}

void DressScrollRect::AtFirstTwoIndexHandler(DressAnimalListCell* cell) {
  const int index = cell->transform().GetSiblingIndex();
  if (index > 1) return;
  // The direction is forced so that LoopItem takes cells from the far right and puts them in
  // front, giving a cell near the left end neighbours on that side.
  isScrollingFwd = false;
  LoopItem();
  LoopItem();
}

void DressScrollRect::AtLastTwoIndexHandler(DressAnimalListCell* cell) {
  RectTransform* area = content();
  const int count = area ? area->transform().childCount() : 0;
  const int index = cell->transform().GetSiblingIndex();
  // With seven cells this acts on indexes 5 and 6, the mirror image of the check for the first
  // two.
  if (index < count - 2) return;
  isScrollingFwd = true;
  LoopItem();
  LoopItem();
}

void DressScrollRect::InitSquare(float cellWidth) {
  // The frame's thickness is added on both sides, so the square shows around a cell of the given
  // width.
  if (square) square->SetSizeDelta({cellWidth + 2 * squareThick, square->sizeDelta().y});
}

}  // namespace zoomix
