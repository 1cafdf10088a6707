// Transform: TRS matrices, hierarchy edits and the change stamps renderers cache on.
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ChangeCounters.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace zoomix {
namespace {

// One counter for every transform: a change anywhere takes a new, larger stamp, so the largest
// stamp along a chain changes whenever any link of it changes.
std::uint64_t& ChangeCounter() {
  static std::uint64_t counter = 0;
  return counter;
}

struct Mat3 {
  float a[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // a[row][col]
  Mat3 operator*(const Mat3& o) const {
    Mat3 r;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) r.a[i][j] = a[i][0] * o.a[0][j] + a[i][1] * o.a[1][j] + a[i][2] * o.a[2][j];
    return r;
  }
};

Mat3 RotX(float deg) {
  const float r = deg * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
  Mat3 m;
  m.a[1][1] = c; m.a[1][2] = -s; m.a[2][1] = s; m.a[2][2] = c;
  return m;
}
Mat3 RotY(float deg) {
  const float r = deg * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
  Mat3 m;
  m.a[0][0] = c; m.a[0][2] = s; m.a[2][0] = -s; m.a[2][2] = c;
  return m;
}
Mat3 RotZ(float deg) {
  const float r = deg * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
  Mat3 m;
  m.a[0][0] = c; m.a[0][1] = -s; m.a[1][0] = s; m.a[1][1] = c;
  return m;
}

float SafeDivide(float a, float b) { return b == 0.0f ? a : a / b; }

// An angle of exactly +0 (not -0, whose sine is -0).
bool PlusZero(float degrees) { return degrees == 0.0f && !std::signbit(degrees); }

}  // namespace

Matrix4 Matrix4::TRS(Vector3 position, Vector3 eulerDegrees, Vector3 scale) {
  // Z first, then X, then Y: R = Ry * Rx * Rz acting on column vectors. Most objects are not
  // turned: their rotation is the same product at angles of +0, worked out once, bit for bit.
  static const Mat3 kUnturned = RotY(0.0f) * RotX(0.0f) * RotZ(0.0f);
  const bool unturned = PlusZero(eulerDegrees.x) && PlusZero(eulerDegrees.y) && PlusZero(eulerDegrees.z);
  const Mat3 r = unturned ? kUnturned : RotY(eulerDegrees.y) * RotX(eulerDegrees.x) * RotZ(eulerDegrees.z);
  const float s[3] = {scale.x, scale.y, scale.z};
  Matrix4 out;
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) out.m[col * 4 + row] = r.a[row][col] * s[col];
  out.m[3] = out.m[7] = out.m[11] = 0.0f;
  out.m[12] = position.x;
  out.m[13] = position.y;
  out.m[14] = position.z;
  out.m[15] = 1.0f;
  return out;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
  Matrix4 r;
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[col * 4 + k];
      r.m[col * 4 + row] = sum;
    }
  return r;
}

Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vector3 Matrix4::MultiplyVector(Vector3 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4 Matrix4::Inverse() const {
  // Affine inverse: invert the 3x3 part, then the translation.
  const float a = m[0], b = m[4], c = m[8];
  const float d = m[1], e = m[5], f = m[9];
  const float g = m[2], h = m[6], i = m[10];
  const float co00 = e * i - f * h, co01 = -(d * i - f * g), co02 = d * h - e * g;
  const float det = a * co00 + b * co01 + c * co02;
  Matrix4 r;
  if (std::fabs(det) < 1e-20f) {
    // A zero scale has no inverse; undo the translation only, which keeps points finite.
    r.m[12] = -m[12];
    r.m[13] = -m[13];
    r.m[14] = -m[14];
    return r;
  }
  const float inv = 1.0f / det;
  const float i00 = co00 * inv, i01 = -(b * i - c * h) * inv, i02 = (b * f - c * e) * inv;
  const float i10 = co01 * inv, i11 = (a * i - c * g) * inv, i12 = -(a * f - c * d) * inv;
  const float i20 = co02 * inv, i21 = -(a * h - b * g) * inv, i22 = (a * e - b * d) * inv;
  r.m[0] = i00; r.m[4] = i01; r.m[8] = i02;
  r.m[1] = i10; r.m[5] = i11; r.m[9] = i12;
  r.m[2] = i20; r.m[6] = i21; r.m[10] = i22;
  const float tx = m[12], ty = m[13], tz = m[14];
  r.m[12] = -(i00 * tx + i01 * ty + i02 * tz);
  r.m[13] = -(i10 * tx + i11 * ty + i12 * tz);
  r.m[14] = -(i20 * tx + i21 * ty + i22 * tz);
  return r;
}

std::uint64_t Transform::changeCount() { return ChangeCounter(); }

void Transform::MarkDirty(bool placesBoxes) {
  stamp_ = ++ChangeCounter();
  // A hidden UI box that moves (a looping tween on a hidden hand) changes nothing on screen:
  // switching it on moves the structure counter, which starts the layout pass and a new signature.
  if (!countsAsUi_ || !gameObject_->activeInHierarchy()) return;
  // A pulsing icon scales every frame; that must not start a layout pass of every canvas.
  if (placesBoxes) {
    NoteUiLayoutChange();
  } else {
    ChangeCounters::UiAppearanceChanged();
  }
}

std::uint64_t Transform::ChainStamp() const {
  std::uint64_t newest = stamp_;
  for (const Transform* t = parent_; t; t = t->parent_) newest = std::max(newest, t->stamp_);
  return newest;
}

unsigned Transform::version() const {
  // Fold the 64-bit stamp so the value changes on every change even after 2^32 changes.
  const std::uint64_t s = ChainStamp() + 1;
  return static_cast<unsigned>(s ^ (s >> 32));
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalEulerAngles(Vector3 e) {
  localEuler_ = e;
  MarkDirty(false);
}

void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  MarkDirty(false);
}

const Matrix4& Transform::localToWorldMatrix() const {
  const std::uint64_t stamp = ChainStamp() + 1;  // +1: a never-changed transform still computes once
  if (worldStamp_ != stamp) {
    const Matrix4 local = Matrix4::TRS(localPosition_, localEuler_, localScale_);
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    worldStamp_ = stamp;
  }
  return world_;
}

const Matrix4& Transform::worldToLocalMatrix() const {
  const std::uint64_t stamp = ChainStamp() + 1;
  if (inverseStamp_ != stamp) {
    inverse_ = localToWorldMatrix().Inverse();
    inverseStamp_ = stamp;
  }
  return inverse_;
}

Vector3 Transform::position() const {
  const Matrix4& w = localToWorldMatrix();
  return {w.m[12], w.m[13], w.m[14]};
}

void Transform::SetPosition(Vector3 worldPosition) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition);
}

Vector3 Transform::eulerAngles() const {
  Vector3 sum = localEuler_;
  for (const Transform* t = parent_; t; t = t->parent_) sum += t->localEuler_;
  return sum;
}

void Transform::SetEulerAngles(Vector3 worldEuler) {
  SetLocalEulerAngles(parent_ ? worldEuler - parent_->eulerAngles() : worldEuler);
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->localScale_);
  return s;
}

void Transform::NoteStructureChange() {
  ChangeCounters::StructureChanged();
  const std::uint64_t now = ChangeCounters::structure();
  // An ancestor stamped with this count already has its own ancestors stamped.
  for (Transform* t = this; t && t->subtreeStructure_ != now; t = t->parent_) t->subtreeStructure_ = now;
}

void Transform::NoteUiLayoutChange() {
  ChangeCounters::UiChanged();
  const std::uint64_t now = ChangeCounters::uiLayout();
  for (Transform* t = this; t && t->subtreeUiLayout_ != now; t = t->parent_) t->subtreeUiLayout_ = now;
}

void Transform::DetachFromParent() {
  NoteStructureChange();  // the old parents lose a child
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  NoteStructureChange();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && (newParent == this || newParent->IsChildOf(this))) {
    Log::Error("SetParent: \"" + gameObject_->name() + "\" cannot become a child of itself or its descendant");
    return;
  }
  const Vector3 worldPos = position();
  const Vector3 worldEuler = eulerAngles();
  const Vector3 worldScale = lossyScale();
  const bool wasActive = gameObject_->activeInHierarchy();
  ChangeCounters::StructureChanged();

  DetachFromParent();
  parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(this);
    Scene& target = newParent->gameObject().scene();
    if (&target != &gameObject_->scene()) Lifecycle::MoveTree(gameObject_, target);
  }
  if (worldPositionStays) {
    const Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::one();
    localScale_ = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                   SafeDivide(worldScale.z, parentScale.z)};
    localEuler_ = newParent ? worldEuler - newParent->eulerAngles() : worldEuler;
    localPosition_ = newParent ? newParent->InverseTransformPoint(worldPos) : worldPos;
  }
  NoteStructureChange();  // the new parents gain a child
  MarkDirty();

  const bool nowActive = gameObject_->activeInHierarchy();
  if (!wasActive && nowActive) Lifecycle::OnBecameActive(gameObject_);
  if (wasActive && !nowActive) Lifecycle::OnBecameInactive(gameObject_);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  NoteStructureChange();
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + clamped, this);
  MarkDirty();  // drawing order of UI follows sibling order
}

void Transform::SetAsLastSibling() { SetSiblingIndex(parent_ ? static_cast<int>(parent_->children_.size()) : 0); }

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  std::size_t begin = 0;
  while (begin <= path.size()) {
    std::size_t end = path.find('/', begin);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(begin, end - begin);
    begin = end + 1;
    if (part.empty()) {
      if (end == path.size()) break;
      continue;
    }
    const Transform* next = nullptr;
    for (const Transform* child : at->children_) {
      if (child->gameObject_->name() == part) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    if (end == path.size()) break;
  }
  return at == this ? nullptr : const_cast<Transform*>(at);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == ancestor) return true;
  }
  return false;
}

}  // namespace zoomix
