// DressScrollRect: the dressing room's species carousel, a horizontal scroll view that loops: a
// cell that leaves the view at one end is moved to the other end, so the row never shows an end,
// and the cell nearest the centre snaps there when a drag ends (or when tapped). Positions are in
// the view's frame: x of a cell = content x + the cell's x in the content - half the view's width.
#pragma once
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/shops/DressAnimalListCell.h"

namespace zoomix {

class DressAnimalListCell;
class RectTransform;

class DressScrollRect : public ScrollRect {
 public:
  // Subscribes the loop to the view's moves; call once after adding the component.
  void Init();
  void OnBeginDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;

  float animDuration = 0.2f;
  std::int32_t numAnimals = 5;
  float scaleFactor = 1.3f;
  float squareThick = 12.0f;
  static constexpr float kCenterSeconds = 0.2f;

  bool enableLoop = false;
  bool isScrollingFwd = false;
  float halfWidth = 0.0f;
  Event<DressAnimalListCell*> OnCenterAtItem;
  // A tap on a cell (the dressing room centres it).
  void OnItemSelected(DressAnimalListCell* cell) { CenterAtItem(cell); }

  std::int32_t NumAnimals() const { return numAnimals; }
  DressAnimalListCell* currentSpecies() const;
  RectTransform* square = nullptr;

  void AddItem(DressAnimalListCell* cell, float cellWidth);
  void LoopItem();
  bool IsContentExceedBound(float cellWidth);
  void OnValueChanged(Vector2 position);
  void ResetItemScale();
  DressAnimalListCell* NearestToCenter();
  void CenterAtItem(DressAnimalListCell* cell);
  void AtFirstTwoIndexHandler(DressAnimalListCell* cell);
  void AtLastTwoIndexHandler(DressAnimalListCell* cell);
  void InitSquare(float cellWidth);
  // A cell's centre in the view's frame.
  float CenterInView(DressAnimalListCell* cell);
  float ViewWidth();

 private:
  Handle<DressAnimalListCell> current_;
  float lastContentX_ = 0.0f;
  Tween centering_;
};

}  // namespace zoomix
