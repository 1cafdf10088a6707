// Slider: a value between minValue and maxValue (0..1 by default) set by pressing or dragging along
// its box. The fill box grows with the value and the handle box sits at it (both optional, children
// of the slider). onValueChanged tells each change.
#pragma once
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"

namespace zoomix {

class RectTransform;

class Slider : public Selectable, public IUiDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void SetRange(float minValue, float maxValue);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool on);
  Direction direction() const { return direction_; }
  void SetDirection(Direction d);
  // 0..1 along the slider.
  float normalizedValue() const;
  void SetNormalizedValue(float v);

  void SetFillRect(RectTransform* fill);
  void SetHandleRect(RectTransform* handle);
  Event<float>& onValueChanged() { return onValueChanged_; }

  void OnPointerDown(const PointerEventData& e) override;
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  bool UsesDragThreshold() const override { return false; }

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void FollowPointer(Vector2 screen);
  bool vertical() const { return direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom; }
  bool reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

  float value_ = 0.0f;
  float min_ = 0.0f;
  float max_ = 1.0f;
  bool wholeNumbers_ = false;
  Direction direction_ = Direction::LeftToRight;
  Handle<RectTransform> fill_;
  Handle<RectTransform> handle_;
  Event<float> onValueChanged_;
};

}  // namespace zoomix
