// Renderer: base of everything drawn in the world (SpriteRenderer; particle renderers). It takes
// part in the pipeline's culling by layer and bounds and in sorting: an ancestor's SortingGroup
// first (its order), then the renderer's own sortingOrder inside the group, then depth (farther
// first) and creation order as the stable tiebreak.
//
// A renderer may take its order from a height instead of a number set on it (SortByParentHeight):
// the order is then worked out from the parent's local height whenever it is asked for, so a
// walking figure sorts in front of what stands behind it without being visited every frame.
//
// A derived renderer draws itself in DrawWorld and calls MarkChanged() whenever what it draws
// changes other than through its transform (idle frames are skipped otherwise).
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"

namespace zoomix {

class RenderDevice;
class SortingGroup;
class Sprite;

// The camera's mapping of world x, y to device pixels, handed to renderers while drawing.
struct WorldDrawContext {
  RenderDevice* device = nullptr;
  float scaleX = 1.0f;
  float offsetX = 0.0f;
  float scaleY = -1.0f;  // world y up, device y down
  float offsetY = 0.0f;
  Vector2 ToDevice(Vector3 world) const { return {world.x * scaleX + offsetX, world.y * scaleY + offsetY}; }
  // Draws a sprite's picture onto four world corners (bottom-left, bottom-right, top-right, top-left).
  void DrawSprite(const Sprite& sprite, const Vector3 corners[4], Color tint, bool flipX, bool flipY) const;
};

class Renderer : public Component {
 public:
  Renderer();
  ~Renderer() override;

  int sortingOrder() const { return byHeight_ ? HeightOrder() : sortingOrder_; }
  // Sets a fixed order (and stops sorting by height).
  void SetSortingOrder(int order);
  // From now on the order is nearbyint(y * orderPerUnit) + offset, y being the local height of the
  // parent transform (of this one without a parent).
  void SortByParentHeight(float orderPerUnit, int offset);

  // World box of what is drawn.
  virtual Bounds bounds() const = 0;
  // Draws with the camera's mapping; called only for visible renderers, in sorted order.
  virtual void DrawWorld(const WorldDrawContext& context) = 0;
  // False when there is nothing to draw (no sprite, fully transparent is still drawn).
  virtual bool HasContent() const { return true; }

  unsigned renderVersion() const { return renderVersion_; }
  // Counts every MarkChanged of any renderer: while it, the object tree and the transforms stand
  // still, the pipeline knows the world looks as it did without visiting a renderer.
  static std::uint64_t changeCount() { return changes_; }
  std::uint64_t creationSequence() const { return sequence_; }
  // The sorting group on this object or its nearest ancestor that is active and enabled, if any.
  SortingGroup* sortingGroup() const;
  // True when `a` is drawn before (under) `b` by the pipeline's order.
  static bool DrawsBefore(const Renderer& a, const Renderer& b);

 protected:
  void MarkChanged() {
    ++renderVersion_;
    ++changes_;
  }

 private:
  static inline std::uint64_t changes_ = 0;
  int HeightOrder() const;

  int sortingOrder_ = 0;
  bool byHeight_ = false;
  float orderPerUnit_ = 0.0f;
  unsigned renderVersion_ = 1;
  std::uint64_t sequence_ = 0;
  mutable SortingGroup* group_ = nullptr;
  mutable unsigned groupTransformVersion_ = 0;
  mutable unsigned groupEpoch_ = 0;
};

}  // namespace zoomix
