/*
 * Maps a pointer position or a given number to a value in a range and shows it by moving the
 * anchors of two boxes. Value changes go through Set, which clamps, rounds if asked, redraws and
 * then notifies. Pointer input reaches it through FollowPointer and SetNormalizedValue.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace zoomix {

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetRange(float minValue, float maxValue) {
  min_ = minValue;
  // A reversed range collapses to the single value minValue, for which normalizedValue returns 0
  // instead of dividing by zero.
  max_ = maxValue < minValue ? minValue : maxValue;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  Set(value_, true);
}

void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::SetNormalizedValue(float v) { SetValue(min_ + Mathf::Clamp01(v) * (max_ - min_)); }

void Slider::SetFillRect(RectTransform* fill) {
  fill_ = fill;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
  handle_ = handle;
  UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
  float clamped = Mathf::Clamp(v, min_, max_);
  if (wholeNumbers_) clamped = std::round(clamped);
  // An unchanged value raises no event but may still need redrawing: value 1 moves from the full
  // end to a quarter when the range grows from 0..1 to 0..4.
  if (clamped == value_) {
    UpdateVisuals();
    return;
  }
  value_ = clamped;
  UpdateVisuals();
  if (notify) onValueChanged_.Invoke(value_);
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const int axis = vertical() ? 1 : 0;
  if (RectTransform* fill = fill_.Get()) {
    Vector2 lo{0, 0};
    Vector2 hi{1, 1};
    // The fill hangs on the far end when reversed: n = 0.3 spans the anchors 0.7 to 1 instead of 0
    // to 0.3.
    if (reversed()) {
      (axis ? lo.y : lo.x) = 1.0f - n;
    } else {
      (axis ? hi.y : hi.x) = n;
    }
    fill->SetAnchors(lo, hi);
  }
  if (RectTransform* handle = handle_.Get()) {
    Vector2 lo{0, 0};
    Vector2 hi{1, 1};
    const float at = reversed() ? 1.0f - n : n;
    (axis ? lo.y : lo.x) = at;
    (axis ? hi.y : hi.x) = at;
    handle->SetAnchors(lo, hi);
  }
}

// Checks interactability itself because drag events come here without passing the press handler. A
// pointer at local x = 50 in a box from -100 to 100 gives 0.75, or 0.25 when reversed; over a
// range of 0..10 that sets 2.5. Positions beyond the box clamp to its ends.
void Slider::FollowPointer(Vector2 screen) {
  if (!IsInteractable()) return;
  RectTransform* rect = RectTransform::Of(gameObject());
  Vector2 local{};
  if (!rect || !rect->ScreenPointToLocal(screen, local)) return;
  const Rect r = rect->rect();
  float n = vertical() ? (r.height > 0 ? (local.y - r.y) / r.height : 0.0f)
                       : (r.width > 0 ? (local.x - r.x) / r.width : 0.0f);
  n = Mathf::Clamp01(n);
  if (reversed()) n = 1.0f - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  FollowPointer(e.position);
}

void Slider::OnBeginDrag(const PointerEventData& e) { FollowPointer(e.position); }
void Slider::OnDrag(const PointerEventData& e) { FollowPointer(e.position); }
// Nothing to settle, as the value was already set while the pointer moved.
void Slider::OnEndDrag(const PointerEventData& /*e*/) {}

}  // namespace zoomix
