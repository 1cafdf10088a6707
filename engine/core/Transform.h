// Transform: where a GameObject is. Local position, Euler rotation (degrees, applied Z, then X, then
// Y, as the game expects: a Y rotation of 180 mirrors a picture) and scale, relative to the parent;
// ordered children; world-space reads and writes. Every GameObject owns exactly one.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace zoomix {

class GameObject;

// Column-major 4x4 affine matrix used for world transforms.
struct Matrix4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static Matrix4 TRS(Vector3 position, Vector3 eulerDegrees, Vector3 scale);
  Matrix4 operator*(const Matrix4& o) const;
  Vector3 MultiplyPoint(Vector3 p) const;
  Vector3 MultiplyVector(Vector3 v) const;
  Matrix4 Inverse() const;
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : gameObject_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *gameObject_; }

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p);
  Vector3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vector3 e);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);

  Vector3 position() const;  // world
  void SetPosition(Vector3 worldPosition);
  Vector3 eulerAngles() const;  // world (sum of the chain; exact for the 2D rotations the game uses)
  void SetEulerAngles(Vector3 worldEuler);
  Vector3 lossyScale() const;

  const Matrix4& localToWorldMatrix() const;
  // The inverse of localToWorldMatrix(), kept until the chain changes (walks and UI reads ask for
  // it every frame).
  const Matrix4& worldToLocalMatrix() const;
  Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint(local); }
  Vector3 InverseTransformPoint(Vector3 world) const { return worldToLocalMatrix().MultiplyPoint(world); }

  // Hierarchy. SetParent keeps the world position when worldPositionStays is true.
  Transform* parent() const { return parent_; }
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // Finds a descendant by a "/"-separated path of child names ("SpawnerAgent/Pivot/Box"), or a direct
  // child by name. Inactive children are found too. nullptr when there is none.
  Transform* Find(std::string_view path) const;
  Transform* root();
  bool IsChildOf(const Transform* ancestor) const;

  // Changes whenever this transform or an ancestor changes (or it is re-parented); renderers and
  // colliders cache on it. Cost: one step per ancestor (the newest change stamp along the chain).
  unsigned version() const;
  // Counts every change of any transform (moves, re-parenting, sibling order).
  static std::uint64_t changeCount();
  // The structure change count (ChangeCounters::structure) of the newest change of the tree under
  // this transform, itself included: an object switched on or off, re-parented or re-ordered, a
  // component added, removed, enabled or disabled, an object marked for destruction. A walk over
  // one tree can keep what it found until this moves, whatever happens in other trees.
  std::uint64_t subtreeStructure() const { return subtreeStructure_; }
  // Counts a structure change of this object (ChangeCounters::StructureChanged) and stamps it on
  // this transform and its ancestors.
  void NoteStructureChange();
  // The same for the UI changes that can size or place a box (ChangeCounters::uiLayout): the
  // newest such change under this transform, and the call that counts one here.
  std::uint64_t subtreeUiLayout() const { return subtreeUiLayout_; }
  void NoteUiLayoutChange();
  // A UI box sits on this transform: its changes count as UI changes (ChangeCounters::ui).
  void SetCountsAsUi(bool on) { countsAsUi_ = on; }

 private:
  friend class GameObject;
  friend class Lifecycle;
  // `placesBoxes`: the change can move a UI box (a position, the parent, the sibling order); a
  // rotation or scale only changes how the box is drawn, never where a layout puts a box.
  void MarkDirty(bool placesBoxes = true);
  void DetachFromParent();
  std::uint64_t ChainStamp() const;

  GameObject* gameObject_ = nullptr;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{};
  Vector3 localEuler_{};
  Vector3 localScale_ = Vector3::one();
  mutable Matrix4 world_{};
  mutable std::uint64_t worldStamp_ = 0;  // ChainStamp() when world_ was computed
  mutable Matrix4 inverse_{};
  mutable std::uint64_t inverseStamp_ = 0;  // the same for inverse_
  std::uint64_t stamp_ = 0;               // global change counter at this transform's last change
  std::uint64_t subtreeStructure_ = 0;
  std::uint64_t subtreeUiLayout_ = 0;
  bool countsAsUi_ = false;
};

}  // namespace zoomix
