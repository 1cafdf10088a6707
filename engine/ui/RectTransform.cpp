#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <utility>

#include "engine/core/ChangeCounters.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace zoomix {
namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
Vector2 LerpV(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

}  // namespace

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
  GameObject* go = GameObject::Create(std::move(name), parent);
  return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Of(const GameObject& object) {
  // Walked for every UI node every frame: the UI flag and role instead of a dynamic_cast.
  for (const auto& c : object.components()) {
    if (c->IsDestroying()) continue;
    UiBehaviour* ui = UiBehaviour::Of(c.get());
    if (ui && (ui->uiRoles() & UiBehaviour::kRect)) return static_cast<RectTransform*>(ui);
  }
  return nullptr;
}

RectTransform* RectTransform::Ensure(GameObject& object) {
  if (RectTransform* r = Of(object)) return r;
  return object.AddComponent<RectTransform>();
}

void RectTransform::Awake() {
  transform().SetCountsAsUi(true);
  NoteUiLayoutChange();
  Sync();
}

RectTransform* RectTransform::parentRect() const {
  const Transform* p = transform().parent();
  return p ? Of(p->gameObject()) : nullptr;
}

Canvas* RectTransform::canvas() const {
  const std::uint64_t structure = ChangeCounters::structure();
  if (canvasFoundAt_ != structure) {
    canvas_ = gameObject().GetComponentInParent<Canvas>();
    canvasFoundAt_ = structure;
  }
  return canvas_;
}

Vector2 RectTransform::size() const {
  Vector2 s = sizeDelta_;
  if (const RectTransform* parent = parentRect()) {
    const Vector2 ps = parent->size();
    s = s + Mul(anchorMax_ - anchorMin_, ps);
  }
  return s;
}

Rect RectTransform::rect() const {
  const Vector2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector2 RectTransform::AnchorReference() const {
  const RectTransform* parent = parentRect();
  return parent ? AnchorReferenceIn(parent, parent->size()) : Vector2{};
}

Vector2 RectTransform::AnchorReferenceIn(const RectTransform* parent, Vector2 parentSize) const {
  if (!parent) return {};
  // The parent's rect(), from the size given.
  const Rect pr{-parent->pivot_.x * parentSize.x, -parent->pivot_.y * parentSize.y, parentSize.x, parentSize.y};
  // The point between the anchors that the pivot selects, in the parent's local space.
  const Vector2 anchor = LerpV(anchorMin_, anchorMax_, pivot_);
  return {pr.x + anchor.x * pr.width, pr.y + anchor.y * pr.height};
}

void RectTransform::Sync() {
  const RectTransform* parent = parentRect();
  SyncUnder(parent, parent ? parent->size() : Vector2{});
}

Vector2 RectTransform::SyncUnder(const RectTransform* parentBox, Vector2 parentSize) {
  const Vector3 local = transform().localPosition();
  const Transform* parent = transform().parent();
  if (placed_ && parent != lastParent_) {
    // Moved to another parent: the element stays where the Transform now puts it.
    anchoredPosition_ = local.xy() - AnchorReferenceIn(parentBox, parentSize);
  } else if (placed_ && (local.x != lastLocal_.x || local.y != lastLocal_.y)) {
    // Someone moved the Transform directly: keep that move as a move of the anchored position.
    anchoredPosition_ = anchoredPosition_ + (local.xy() - lastLocal_);
  }
  lastParent_ = parent;
  const Vector2 target = AnchorReferenceIn(parentBox, parentSize) + anchoredPosition_;
  placed_ = true;
  lastLocal_ = target;
  if (local.x != target.x || local.y != target.y) transform().SetLocalPosition({target.x, target.y, local.z});
  // size(), with the parent's size known.
  Vector2 s = sizeDelta_;
  if (parentBox) s = s + Mul(anchorMax_ - anchorMin_, parentSize);
  return s;
}

Vector2 RectTransform::SyncChain() {
  // Ancestors first, so each sees its parent's final box; UI trees are shallow. Each box's size goes
  // down to its child, so the chain costs one step per box instead of a walk up from each.
  RectTransform* chain[64] = {};
  int n = 0;
  for (RectTransform* r = this; r && n < 64; r = r->parentRect()) chain[n++] = r;
  const RectTransform* top = chain[n - 1]->parentRect();  // none, or a box beyond the 64 kept
  Vector2 size = chain[n - 1]->SyncUnder(top, top ? top->size() : Vector2{});
  for (int i = n - 2; i >= 0; --i) size = chain[i]->SyncUnder(chain[i + 1], size);
  return size;
}

void RectTransform::Changed() {
  ++version_;
  // A hidden box (a hand whose tween loops while it is away) needs no layout pass: switching it on
  // moves the structure counter, which starts one.
  if (gameObject().activeInHierarchy()) NoteUiLayoutChange();
  Sync();
}

Vector2 RectTransform::anchoredPosition() {
  Sync();
  return anchoredPosition_;
}

void RectTransform::SetAnchorMin(Vector2 v) {
  Sync();
  anchorMin_ = v;
  Changed();
}

void RectTransform::SetAnchorMax(Vector2 v) {
  Sync();
  anchorMax_ = v;
  Changed();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  Sync();
  if (anchorMin_ == min && anchorMax_ == max) return;
  anchorMin_ = min;
  anchorMax_ = max;
  Changed();
}

void RectTransform::SetPivot(Vector2 v) {
  Sync();
  if (pivot_ == v) return;  // the same value again is no change (controls followed every frame)
  pivot_ = v;
  Changed();
}

void RectTransform::SetSizeDelta(Vector2 v) {
  Sync();
  if (sizeDelta_ == v) return;  // the same value again is no change (controls followed every frame)
  sizeDelta_ = v;
  Changed();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  Sync();
  if (anchoredPosition_ == v) return;  // the same value again is no change (controls followed every frame)
  anchoredPosition_ = v;
  Changed();
}

Vector2 RectTransform::offsetMin() {
  Sync();
  return anchoredPosition_ - Mul(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() {
  Sync();
  return anchoredPosition_ + Mul(sizeDelta_, Vector2{1.0f, 1.0f} - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
  const Vector2 delta = v - offsetMin();
  sizeDelta_ = sizeDelta_ - delta;
  anchoredPosition_ = anchoredPosition_ + Mul(delta, Vector2{1.0f, 1.0f} - pivot_);
  Changed();
}

void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 delta = v - offsetMax();
  sizeDelta_ = sizeDelta_ + delta;
  anchoredPosition_ = anchoredPosition_ + Mul(delta, pivot_);
  Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value) {
  Sync();
  const RectTransform* parent = parentRect();
  const Vector2 ps = parent ? parent->size() : Vector2{};
  if (axis == Axis::Horizontal) {
    sizeDelta_.x = value - (anchorMax_.x - anchorMin_.x) * ps.x;
  } else {
    sizeDelta_.y = value - (anchorMax_.y - anchorMin_.y) * ps.y;
  }
  Changed();
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) {
  const Vector2 s = SyncChain();
  const Rect r{-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};  // rect(), from the size just found
  const Transform& t = transform();
  corners[0] = t.TransformPoint({r.x, r.y, 0});
  corners[1] = t.TransformPoint({r.x, r.yMax(), 0});
  corners[2] = t.TransformPoint({r.xMax(), r.yMax(), 0});
  corners[3] = t.TransformPoint({r.xMax(), r.y, 0});
}

Rect RectTransform::worldRect() {
  Vector3 c[4];
  GetWorldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ScreenPointToLocal(Vector2 screenPoint, Vector2& localPoint) {
  if (!canvas()) return false;
  SyncChain();
  const Vector3 local = transform().InverseTransformPoint(screenPoint);
  localPoint = local.xy();
  return true;
}

Vector2 RectTransform::LocalPointToScreen(Vector2 localPoint) {
  SyncChain();
  return transform().TransformPoint(localPoint).xy();
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) {
  Vector2 local{};
  return ScreenPointToLocal(screenPoint, local) && rect().Contains(local);
}

}  // namespace zoomix
