/*
 * Moves a content box inside a viewport by drag, wheel, snapping, spring or glide. Input handlers
 * and Tick all measure first with UpdateBounds, which stores both boxes in the viewport's local
 * space; CalculateOffset then works from those stored boxes, so they must be fresh. Handlers move
 * the content at once, while Tick, run from LateUpdate, carries on the motion between and after
 * them. Velocity is the shared state: Tick samples it during a drag, the snap hook reads it at
 * release, and later Ticks use it up.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace zoomix {
namespace {

// Axis 0 is x and 1 is y here and in the loops below; this one returns a reference so a single
// component can be written.
float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
float MinOf(const Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float SizeOf(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }
constexpr float kEdgeTolerance = 0.1f;  // UI units

}  // namespace

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = viewport_.Get()) return v;
  return RectTransform::Of(gameObject());
}

void ScrollRect::LateUpdate() { Tick(Time::deltaTime()); }

// Clearing the drag flag makes later OnDrag and OnEndDrag calls of the same gesture do nothing
// until a new drag begins.
void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
  snapTarget_.reset();
}

// An empty function turns snapping off for later releases, since OnEndDrag tests it before
// calling.
void ScrollRect::SetSnapping(SnapFn fn, float seconds) {
  snap_ = std::move(fn);
  snapTime_ = seconds;
}

void ScrollRect::StopMovement() {
  velocity_ = {};
  snapTarget_.reset();
}

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0.0f;
  // The result grows ever more slowly and stays below viewSize. With a view of 400, a pull of 100
  // gives k = 1 - 1/1.1375, about 0.12, so roughly 48 units; a pull of 400 gives only about 142.
  const float k = 1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f);
  return k * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

float ScrollRect::SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Keeps omega finite when the smoothing time is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  if (dt <= 0) return current;
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  if ((target - current > 0.0f) == (output > target)) {  // overshot: stop at the target
    output = target;
    velocity = 0.0f;
  }
  return output;
}

// Refreshes view_ and contentBox_. Without a viewport both keep their last values; without content
// the content box equals the view, so no edge offset arises.
void ScrollRect::UpdateBounds() {
  RectTransform* view = viewport();
  RectTransform* content = content_.Get();
  if (!view) return;
  view->SyncChain();
  view_ = view->rect();
  if (!content) {
    contentBox_ = view_;
    return;
  }
  Vector3 corners[4];
  content->GetWorldCorners(corners);
  const Transform& vt = view->transform();
  Vector2 lo{1e30f, 1e30f};
  Vector2 hi{-1e30f, -1e30f};
  // Taking the extremes of all four corners gives an upright box even when the content is rotated
  // or scaled against the viewport.
  for (const Vector3& c : corners) {
    const Vector2 p = vt.InverseTransformPoint(c).xy();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  contentBox_ = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  // A content smaller than the view counts as view-sized, grown away from its pivot, so a short
  // list stays where it is anchored instead of being pushed to the far edge.
  const Vector2 pivot = content->pivot();
  const float excessX = view_.width - contentBox_.width;
  if (excessX > 0) {
    contentBox_.x -= excessX * pivot.x;
    contentBox_.width = view_.width;
  }
  const float excessY = view_.height - contentBox_.height;
  // For a view from 0 to 400 and content from 300 to 400 with pivot y = 1, the excess is 300 and
  // the box becomes 0 to 400: the top edge stays put.
  if (excessY > 0) {
    contentBox_.y -= excessY * pivot.y;
    contentBox_.height = view_.height;
  }
}

Rect ScrollRect::viewBounds() {
  UpdateBounds();
  return view_;
}

Rect ScrollRect::contentBounds() {
  UpdateBounds();
  return contentBox_;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) {
  Vector2 offset{};
  if (movementType_ == MovementType::Unrestricted) return offset;
  // Tests the box as it would lie after the move. With the view at 0 to 100, content at 0 to 300
  // and delta.x = 20, the left edge lands at 20 and the offset is -20.
  const float minX = contentBox_.x + delta.x, maxX = contentBox_.xMax() + delta.x;
  const float minY = contentBox_.y + delta.y, maxY = contentBox_.yMax() + delta.y;
  if (horizontal_) {
    // A content narrower than the view sits at the left edge.
    if (minX > view_.x) {
      offset.x = view_.x - minX;
    } else if (maxX < view_.xMax()) {
      offset.x = view_.xMax() - maxX;
    }
  }
  if (vertical_) {
    // A content shorter than the view sits at the top edge.
    if (maxY < view_.yMax()) {
      offset.y = view_.yMax() - maxY;
    } else if (minY > view_.y) {
      offset.y = view_.y - minY;
    }
  }
  return offset;
}

// An axis that is switched off keeps its current coordinate, whatever the caller asks. The boxes
// are measured again after a move so that the next CalculateOffset starts from the new place.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* content = content_.Get();
  if (!content) return;
  const Vector2 current = content->anchoredPosition();
  if (!horizontal_) position.x = current.x;
  if (!vertical_) position.y = current.y;
  if (position != current) {
    content->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

float ScrollRect::NormalizedAxis(int axis) {
  UpdateBounds();
  const float contentSize = SizeOf(contentBox_, axis);
  const float viewSize = SizeOf(view_, axis);
  const float viewMin = MinOf(view_, axis);
  const float contentMin = MinOf(contentBox_, axis);
  // Nothing is hidden on this axis, so the division below would have a zero divisor; the answer is
  // one end or the other.
  if (contentSize <= viewSize) return viewMin > contentMin ? 1.0f : 0.0f;
  return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedAxis(int axis, float value) {
  RectTransform* content = content_.Get();
  if (!content) return;
  UpdateBounds();
  const float hidden = SizeOf(contentBox_, axis) - SizeOf(view_, axis);
  // With a view from 0 to 100 and content 300 long, 200 units are hidden: value 0 puts the
  // content's low edge at 0, value 1 puts it at -200, which brings its high edge to 100.
  const float targetMin = MinOf(view_, axis) - value * hidden;
  Vector2 position = content->anchoredPosition();
  const float move = targetMin - MinOf(contentBox_, axis);
  // Writing back a position that is already in force must not kill a glide, so velocity is cleared
  // only for a real move. This path sets the content directly and so also works on an axis the
  // player can't scroll.
  if (std::abs(move) > 0.01f) {
    Axis(position, axis) += move;
    content->SetAnchoredPosition(position);
    Axis(velocity_, axis) = 0.0f;
    UpdateBounds();
  }
}

Vector2 ScrollRect::normalizedPosition() { return {NormalizedAxis(0), NormalizedAxis(1)}; }
void ScrollRect::SetNormalizedPosition(Vector2 p) {
  SetNormalizedAxis(0, p.x);
  SetNormalizedAxis(1, p.y);
}
float ScrollRect::horizontalNormalizedPosition() { return NormalizedAxis(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(0, v); }
float ScrollRect::verticalNormalizedPosition() { return NormalizedAxis(1); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(1, v); }

void ScrollRect::RaiseValueChanged() { onValueChanged_.Invoke(normalizedPosition()); }

void ScrollRect::OnInitializePotentialDrag(const PointerEventData& /*e*/) {
  // A finger put on a gliding list stops it, as on a phone.
  if (isActiveAndEnabled()) velocity_ = {};
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
  RectTransform* content = content_.Get();
  RectTransform* view = viewport();
  if (!isActiveAndEnabled() || !content || !view) return;
  UpdateBounds();
  // Measured from the press, so the content follows the finger from where it touched down (the
  // drag threshold already lies behind it).
  if (!view->ScreenPointToLocal(e.pressPosition, pointerStartLocal_)) return;
  contentStartPosition_ = content->anchoredPosition();
  dragging_ = true;
  // Tick ignores the snap target during a drag but would resume it after release if it were kept.
  snapTarget_.reset();
  onBeginDragEvent_.Invoke(e.position);
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  RectTransform* content = content_.Get();
  RectTransform* view = viewport();
  if (!dragging_ || !isActiveAndEnabled() || !content || !view) return;
  Vector2 local{};
  if (!view->ScreenPointToLocal(e.position, local)) return;
  UpdateBounds();
  // Computed from the fixed start of the drag, not added up per event, so rounding doesn't build
  // up and a stretched content returns exactly as the finger does.
  Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
  // Clamp or stretch against the edges, measured from where the content is now.
  const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
  position = position + offset;
  if (movementType_ == MovementType::Elastic) {
    // The offset has just put the content on the edge, and it points inward, so subtracting the
    // softened amount stretches outward again. Pulled 100 past the left edge of a 400 view, the
    // offset is -100 and the content rests about 48 past it.
    if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, view_.width);
    if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, view_.height);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData& e) {
  if (!dragging_) return;
  dragging_ = false;
  if (snap_ && content_.Get()) {
    // The hook must see the release velocity before it is cleared; the move to the target then
    // starts from rest.
    if (auto target = snap_(content_->anchoredPosition(), velocity_)) {
      snapTarget_ = *target;
      velocity_ = {};
    }
  }
  onEndDragEvent_.Invoke(e.position);
}

void ScrollRect::OnScroll(const PointerEventData& e) {
  RectTransform* content = content_.Get();
  if (!isActiveAndEnabled() || !content) return;
  UpdateBounds();
  Vector2 delta = e.scrollDelta;
  // Wheel away from the user shows what is above (or to the left).
  delta.y = -delta.y;
  if (vertical_ && !horizontal_) {
    // With one scrolling axis, the stronger wheel direction drives it: a delta of (3, -1) on a
    // vertical view becomes y = 3.
    if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal_ && !vertical_) {
    if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vector2 position = content->anchoredPosition() + delta * scrollSensitivity_;
  // Only the clamped type is held at the edge here; an elastic content may be wheeled past it, and
  // Tick springs it back.
  if (movementType_ == MovementType::Clamped) position = position + CalculateOffset(position - content->anchoredPosition());
  snapTarget_.reset();
  SetContentAnchoredPosition(position);
}

// Runs in a fixed order: move the content if no drag is on, sample velocity if one is, then
// compare with the previous state and report. Sampling has to come before prevPosition_ is
// overwritten.
void ScrollRect::Tick(float dt) {
  RectTransform* content = content_.Get();
  if (!content) return;
  UpdateBounds();
  Vector2 offset = CalculateOffset({});
  // A few hundredths past an edge is the rounding of a far scrolled position (a float holds
  // 200,000 only to a sixtieth), not a stretch: springing back from it would swallow the next fling.
  if (std::abs(offset.x) < kEdgeTolerance) offset.x = 0.0f;
  if (std::abs(offset.y) < kEdgeTolerance) offset.y = 0.0f;
  Vector2 position = content->anchoredPosition();
  if (!dragging_ && dt > 0.0f) {
    if (snapTarget_) {
      for (int axis = 0; axis < 2; ++axis) {
        float v = AxisOf(velocity_, axis);
        Axis(position, axis) = SmoothDamp(AxisOf(position, axis), AxisOf(*snapTarget_, axis), v, snapTime_, dt);
        Axis(velocity_, axis) = v;
      }
      // Ends the approach within half a unit, landing exactly on the target.
      if (Vector2::Distance(position, *snapTarget_) < 0.5f) {
        position = *snapTarget_;
        snapTarget_.reset();
        velocity_ = {};
      }
      SetContentAnchoredPosition(position);
    } else if (offset != Vector2{} || velocity_ != Vector2{}) {
      for (int axis = 0; axis < 2; ++axis) {
        float v = AxisOf(velocity_, axis);
        if (movementType_ == MovementType::Elastic && AxisOf(offset, axis) != 0.0f) {
          const float p = AxisOf(position, axis);
          Axis(position, axis) = SmoothDamp(p, p + AxisOf(offset, axis), v, elasticity_, dt);
          if (std::abs(v) < 1.0f) {  // the spring has died down: rest on the edge itself
            v = 0.0f;
            Axis(position, axis) = p + AxisOf(offset, axis);
          }
        } else if (inertia_) {
          // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135 a frame
          // of 1/60 s keeps about 0.967 of the speed, and a full second keeps 0.135. Below one
          // unit per second the glide stops.
          v *= std::pow(decelerationRate_, dt);
          if (std::abs(v) < 1.0f) v = 0.0f;
          Axis(position, axis) += v * dt;
        } else {
          v = 0.0f;
        }
        Axis(velocity_, axis) = v;
      }
      if (movementType_ == MovementType::Clamped) {
        // contentBox_ still describes the content before this step, so the pending move is passed
        // as the delta.
        position = position + CalculateOffset(position - content->anchoredPosition());
      }
      SetContentAnchoredPosition(position);
    }
  }
  if (dragging_ && inertia_ && dt > 0.0f && hasPrev_) {
    const Vector2 now = content->anchoredPosition();
    const Vector2 fresh = (now - prevPosition_) / dt;
    // Blends in the newest speed, by 0.2 for a frame of 0.02 s, so one uneven frame doesn't decide
    // the fling. Holding the finger still feeds in zeros and lets the velocity die away before
    // release.
    velocity_ = Vector2::Lerp(velocity_, fresh, std::min(1.0f, dt * 10.0f));
  }
  UpdateBounds();
  const Vector2 now = content->anchoredPosition();
  if (!hasPrev_ || view_ != prevView_ || contentBox_ != prevContent_ || now != prevPosition_) {
    // The first pass only records a starting state and raises nothing. The state is stored before
    // the event, so a listener that moves the content causes another report on the next Tick.
    const bool first = !hasPrev_;
    prevView_ = view_;
    prevContent_ = contentBox_;
    prevPosition_ = now;
    hasPrev_ = true;
    if (!first) onValueChanged_.Invoke(normalizedPosition());
  }
}

}  // namespace zoomix
