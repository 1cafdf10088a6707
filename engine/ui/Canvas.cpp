/*
 * Keeps a sorted registry of enabled canvases and fits each root to the screen. Changes to the
 * scaling settings only mark the placement stale; the next Refresh, also run by scaleFactor and
 * size, does the work in Place. Refresh compares the viewport and covered box with those last
 * used, so an unchanged screen costs two comparisons.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ChangeCounters.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"

namespace zoomix {
namespace {

std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

void Unregister(Canvas* canvas) { std::erase(Registry(), canvas); }

void SortRegistry() {
  std::stable_sort(Registry().begin(), Registry().end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
}

std::uint64_t g_placementRequests = 0;

}  // namespace

void Canvas::RequestPlacement() {
  placed_ = false;
  ++g_placementRequests;
}

std::uint64_t Canvas::placementRequests() { return g_placementRequests; }

void Canvas::OnEnable() {
  // Removing first keeps a canvas from being listed twice.
  Unregister(this);
  Registry().push_back(this);
  SortRegistry();
  RequestPlacement();
}

void Canvas::OnDisable() { Unregister(this); }

void Canvas::OnDestroy() { Unregister(this); }

// A disabled canvas is not in the registry; its new order takes effect when OnEnable sorts it in.
// The order does not affect placement, so none is requested.
void Canvas::SetSortingOrder(int order) {
  sortingOrder_ = order;
  NoteUiLayoutChange();
  SortRegistry();
}

void Canvas::SetReferenceResolution(Vector2 resolution) {
  referenceResolution_ = resolution;
  RequestPlacement();
}

void Canvas::SetMatchWidthOrHeight(float match) {
  match_ = Mathf::Clamp01(match);
  RequestPlacement();
}

// A match of 0.5 gives the geometric mean of the two ratios: 2160 x 1920 against 1080 x 1920 gives
// 2 and 1, so about 1.41. An empty screen or reference gives 1, which also keeps Place from
// dividing by zero.
float Canvas::ScaleFor(Vector2 pixels, Vector2 reference, float match) {
  if (pixels.x <= 0 || pixels.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
  // Blending in log space keeps the result symmetric: a screen twice as wide and half as tall as the
  // reference scales by 1 at a match of 0.5.
  const float logW = std::log2(pixels.x / reference.x);
  const float logH = std::log2(pixels.y / reference.y);
  return std::exp2(Mathf::LerpUnclamped(logW, logH, match));
}

float Canvas::scaleFactor() {
  Refresh();
  return scale_;
}

Vector2 Canvas::size() {
  Refresh();
  // The size delta equals the full size only because Place sets both anchors to the same point.
  return rect_->sizeDelta();
}

Rect Canvas::pixelRect() { return UiScreen::canvasRect(); }

void Canvas::Refresh() {
  const Rect viewport = UiScreen::viewport();
  Refresh(viewport, UiScreen::Intersect(viewport, UiScreen::safeArea()));
}

void Canvas::Refresh(const Rect& viewport, const Rect& covered) {
  if (placed_ && placedViewport_ == viewport && placedRect_ == covered) return;
  Place(viewport, covered);
}

void Canvas::Place(const Rect& viewport, const Rect& covered) {
  if (!rect_) rect_ = RectTransform::Ensure(gameObject());
  // The scale follows the whole viewport so that a safe-area cut makes the canvas smaller in
  // reference units instead of shrinking every element.
  placedViewport_ = viewport;
  placedRect_ = covered;
  placed_ = true;
  scale_ = ScaleFor({viewport.width, viewport.height}, referenceResolution_, match_);
  rect_->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect_->SetPivot({0.5f, 0.5f});
  // With a 2160 x 3840 viewport at scale 2, a covered box of 2160 x 3600 gives a canvas of 1080 x
  // 1800 units.
  rect_->SetSizeDelta({covered.width / scale_, covered.height / scale_});
  rect_->SetAnchoredPosition(covered.center());
  transform().SetLocalScale({scale_, scale_, 1.0f});
  transform().SetLocalEulerAngles({});
}

RectTransform* Canvas::rectTransform() {
  if (!rect_) rect_ = RectTransform::Ensure(gameObject());
  return rect_;
}

// This is the live list, so enabling, disabling or reordering a canvas while walking it changes
// the walk.
const std::vector<Canvas*>& Canvas::Active() { return Registry(); }

}  // namespace zoomix
