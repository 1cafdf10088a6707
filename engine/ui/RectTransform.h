// RectTransform: the box of a UI element inside its parent's box. Anchors (fractions of the parent's
// box), a pivot (fraction of the own box), an anchored position (pivot relative to the anchor
// reference point) and a size delta (size beyond the anchors' span), as UI layouts are usually
// authored. It lives on the GameObject next to the core Transform and drives the Transform's local
// position, so the parent chain, scale and rotation of the core apply unchanged. A move of the local
// position made by someone else (a tween) is taken over as a move of the anchored position.
//
// UI world space is screen space: output pixels with the origin at the bottom-left, y up, as
// Input reports pointer positions.
#pragma once
#include <string>

#include "engine/ui/UiBehaviour.h"
#include "engine/core/Math.h"

namespace zoomix {

class Canvas;

class RectTransform : public UiBehaviour {
 public:
  unsigned uiRoles() const final { return kRect; }  // RectTransform::Of relies on it

  enum class Axis { Horizontal = 0, Vertical = 1 };

  // A new UI object with a RectTransform under `parent` (a canvas or another UI object).
  static RectTransform* Create(std::string name, Transform* parent);
  // The RectTransform on an object, or nullptr.
  static RectTransform* Of(const GameObject& object);
  // The RectTransform on an object, added when missing.
  static RectTransform* Ensure(GameObject& object);

  void Awake() override;

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  Vector2 anchoredPosition();
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetSizeDelta(Vector2 v);
  void SetAnchoredPosition(Vector2 v);

  // Edges of the box relative to the anchors: lower-left and upper-right.
  Vector2 offsetMin();
  Vector2 offsetMax();
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);

  // The box in the element's own local space (the pivot at the origin).
  Rect rect() const;
  Vector2 size() const;
  // Sets the size along an axis, keeping the anchors (sizeDelta takes the difference).
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // Corners in UI world space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 corners[4]);
  // Axis-aligned bounds of the world corners.
  Rect worldRect();

  // The parent's RectTransform, or nullptr at the top of a UI tree.
  RectTransform* parentRect() const;
  // The canvas this element is drawn by (the nearest Canvas on it or an ancestor), or nullptr.
  Canvas* canvas() const;

  // Screen point to the element's local space. False when the element is not under a canvas (the
  // point is then left unchanged).
  bool ScreenPointToLocal(Vector2 screenPoint, Vector2& localPoint);
  // Local point to a screen point.
  Vector2 LocalPointToScreen(Vector2 localPoint);
  bool ContainsScreenPoint(Vector2 screenPoint);

  // Places the Transform's local position from the anchors and the parent's current box. Cheap; the
  // canvas calls it top-down before drawing so parents that changed size carry their children along.
  void Sync();
  // Sync for a pass that goes top-down and knows the parent's box: `parent` is parentRect() and
  // `parentSize` its size() (ignored without a parent). Returns this box's size(), for its children.
  Vector2 SyncUnder(const RectTransform* parent, Vector2 parentSize);
  // Syncs every ancestor from the top down, then this one, so world reads are current. Returns
  // this box's size().
  Vector2 SyncChain();

  // Bumped by every change of anchors, pivot, size or position made through this class.
  unsigned version() const { return version_; }

 private:
  Vector2 AnchorReference() const;
  Vector2 AnchorReferenceIn(const RectTransform* parent, Vector2 parentSize) const;
  void Changed();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  Vector2 anchoredPosition_{};
  Vector2 lastLocal_{};  // the local position this class wrote last; a difference is an outside move
  const Transform* lastParent_ = nullptr;  // compared only: a new parent re-derives the position
  bool placed_ = false;
  unsigned version_ = 1;
  // canvas() as found at the structure count it was looked up at: a canvas comes, goes or moves
  // only with a structure change.
  mutable Canvas* canvas_ = nullptr;
  mutable std::uint64_t canvasFoundAt_ = ~std::uint64_t{0};
};

}  // namespace zoomix
