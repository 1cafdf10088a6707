// Canvas: the root of a screen-space UI tree. It scales its tree from a reference resolution
// (1080 x 1920) to the box it covers (the letterboxed viewport cut to the safe area), matching width,
// height or a blend of both, and sizes its RectTransform to that box in reference units. Canvases
// draw after the world in their sorting order (higher on top), each tree in hierarchy order.
//
//   GameObject* root = GameObject::Create("MainCanvas");
//   Canvas* canvas = root->AddComponent<Canvas>();  // the RectTransform is added on first use
//   canvas->SetSortingOrder(10);
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace zoomix {

class RectTransform;

class Canvas : public Component {
 public:
  static constexpr Vector2 kReferenceResolution{1080.0f, 1920.0f};

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);
  Vector2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 resolution);
  // 0 matches the width, 1 the height; values between blend them logarithmically.
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match);

  // Output pixels per reference unit.
  float scaleFactor();
  // The canvas size in reference units (1080 x 1920 on an exact 9:16 screen with no cut-outs).
  Vector2 size();
  // The covered box in output pixels (y up).
  Rect pixelRect();
  RectTransform* rectTransform();

  // Re-places the root when the screen or the settings changed since the last call. Cheap.
  void Refresh();
  // The same with the UI viewport and the part of it the canvas covers already worked out (the
  // UI pass works them out once for every canvas of a frame).
  void Refresh(const Rect& viewport, const Rect& covered);

  // Enabled canvases, lowest sorting order first (ties keep the order they were enabled in).
  static const std::vector<Canvas*>& Active();
  // Counts the times a canvas came to need placing again (enabled, or its scaling settings
  // changed): while it and the screen stay the same, every Refresh of the enabled canvases finds
  // nothing to do.
  static std::uint64_t placementRequests();

  // Output pixels per reference unit for a covered box of `pixels` (pure function, tested).
  static float ScaleFor(Vector2 pixels, Vector2 reference, float match);

 private:
  void Place(const Rect& viewport, const Rect& covered);
  void RequestPlacement();

  RectTransform* rect_ = nullptr;
  Vector2 referenceResolution_ = kReferenceResolution;
  float match_ = 0.5f;
  int sortingOrder_ = 0;
  float scale_ = 1.0f;
  Rect placedViewport_{};
  Rect placedRect_{};
  bool placed_ = false;
};

}  // namespace zoomix
