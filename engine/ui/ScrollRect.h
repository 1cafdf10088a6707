// ScrollRect: a scroll view. Its content box (a child of the viewport) moves inside the viewport
// when dragged or wheeled, vertically and/or horizontally, either clamped to the viewport's edges,
// elastic (it can be pulled past an edge and springs back) or unrestricted; after a release it
// glides on (inertia) unless a snapping hook picks a resting place. The normalized position is 0..1
// per axis (0 = left / bottom, 1 = right / top); onValueChanged reports it once a frame when the
// content or the boxes moved, and RaiseValueChanged reports it by hand. Disabling the component
// (SetEnabled(false)) stops scrolling by the player. Game lists subclass it: the drag handlers,
// SetContentAnchoredPosition and Tick are virtual.
#pragma once
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiEvents.h"

namespace zoomix {

class RectTransform;

class ScrollRect : public Component, public IUiDragHandler, public IUiScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };
  // Given where the content is and how fast it moves at release, where it should come to rest
  // (content anchored position), or nothing to let it glide.
  using SnapFn = std::function<std::optional<Vector2>(Vector2 contentPosition, Vector2 velocity)>;

  void LateUpdate() override;
  void OnDisable() override;

  RectTransform* content() const { return content_.Get(); }
  void SetContent(RectTransform* content) { content_ = content; }
  // The visible window; the scroll view's own box when none is set.
  RectTransform* viewport() const;
  void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool on) { horizontal_ = on; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool on) { vertical_ = on; }
  MovementType movementType() const { return movementType_; }
  void SetMovementType(MovementType m) { movementType_ = m; }
  // Seconds the elastic spring takes to bring the content back.
  float elasticity() const { return elasticity_; }
  void SetElasticity(float seconds) { elasticity_ = seconds; }
  bool inertia() const { return inertia_; }
  void SetInertia(bool on) { inertia_ = on; }
  // Fraction of the speed kept after one second of gliding.
  float decelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float r) { decelerationRate_ = r; }
  // UI units per wheel step.
  float scrollSensitivity() const { return scrollSensitivity_; }
  void SetScrollSensitivity(float s) { scrollSensitivity_ = s; }
  void SetSnapping(SnapFn fn, float seconds = 0.2f);

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement();
  bool isDragging() const { return dragging_; }

  Vector2 normalizedPosition();
  void SetNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float v);
  float verticalNormalizedPosition();
  void SetVerticalNormalizedPosition(float v);

  Event<Vector2>& onValueChanged() { return onValueChanged_; }
  // Raises onValueChanged now with the current position.
  void RaiseValueChanged();
  // Screen positions where drags began and ended.
  Event<Vector2>& onBeginDrag() { return onBeginDragEvent_; }
  Event<Vector2>& onEndDrag() { return onEndDragEvent_; }

  // Boxes in the viewport's local space (tests, game lists).
  Rect viewBounds();
  Rect contentBounds();

  void OnInitializePotentialDrag(const PointerEventData& e) override;
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  void OnScroll(const PointerEventData& e) override;

  // One step of gliding, springing back and change reporting; LateUpdate runs it each frame.
  virtual void Tick(float dt);
  virtual void SetContentAnchoredPosition(Vector2 position);

  // The rubber-band distance for pulling `overStretching` past an edge of a view `viewSize` long.
  static float RubberDelta(float overStretching, float viewSize);
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

 protected:
  // How far the content must move to sit inside the view (clamped/elastic), after moving by delta.
  Vector2 CalculateOffset(Vector2 delta);
  void UpdateBounds();

 private:
  float NormalizedAxis(int axis);
  void SetNormalizedAxis(int axis, float value);

  Handle<RectTransform> content_;
  Handle<RectTransform> viewport_;
  bool horizontal_ = false;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  float scrollSensitivity_ = 40.0f;
  SnapFn snap_;
  float snapTime_ = 0.2f;
  std::optional<Vector2> snapTarget_;

  Vector2 velocity_{};
  bool dragging_ = false;
  Vector2 pointerStartLocal_{};
  Vector2 contentStartPosition_{};
  Rect view_{};
  Rect contentBox_{};
  Rect prevView_{};
  Rect prevContent_{};
  Vector2 prevPosition_{};
  bool hasPrev_ = false;

  Event<Vector2> onValueChanged_;
  Event<Vector2> onBeginDragEvent_;
  Event<Vector2> onEndDragEvent_;
};

}  // namespace zoomix
