// ListCell: one reusable cell of a RecyclingListView. It remembers which item it shows (dataIndex,
// -1 before the first assignment) and reads and places its own box in the list content's
// coordinates: the four edges are the anchored position plus the matching edge of the box, so a
// cell template may use any pivot. Setting Left or Right places the cell along x and puts its
// anchored y at 0; Top and Bottom do the same along y. The cell object's root carries this
// component (or a BaseCell<T>, which derives from it); the list adds a plain one when it is missing.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace zoomix {

class RectTransform;

class ListCell : public Component {
 public:
  void Awake() override;

  RectTransform* rectTransform();
  std::int32_t dataIndex() const { return dataIndex_; }
  void SetDataIndex(std::int32_t index) { dataIndex_ = index; }

  float Width();
  float Height();
  // The other size stays as it is.
  void SetWidth(float width);
  void SetHeight(float height);

  float Left();
  float Right();
  float Top();
  float Bottom();
  void SetLeft(float left);
  void SetRight(float right);
  void SetTop(float top);
  void SetBottom(float bottom);

  void SetAnchors(Vector2 min, Vector2 max);
  // Distances of the box's edges inside stretched anchors: lower y offset = bottom, upper = -top.
  void SetOffsetVertical(float top, float bottom);
  // Lower x offset = left, upper = -right.
  void SetOffsetHorizontal(float left, float right);

 private:
  RectTransform* rect_ = nullptr;  // the cell's own box, taken once; it lives as long as the cell
  std::int32_t dataIndex_ = -1;
};

}  // namespace zoomix
