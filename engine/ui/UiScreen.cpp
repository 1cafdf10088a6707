/*
 * Works out the canvas box from the output size, the orientation and the safe area. Values are
 * computed afresh at each call; the one thing kept is the explicit viewport, which replaces the
 * letterboxing until it is cleared.
 */
#include "engine/ui/UiScreen.h"

#include <algorithm>

#include "engine/render/Screen.h"

namespace zoomix {
namespace {

struct ViewportOverride {
  Rect rect{};
  bool set = false;
};

ViewportOverride& Override() {
  static ViewportOverride o;
  return o;
}

}  // namespace

Vector2 UiScreen::outputSize() {
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Rect UiScreen::Letterbox(Vector2 output, float aspect) {
  if (output.x <= 0 || output.y <= 0 || aspect <= 0) return {};
  float w = output.x;
  float h = output.x / aspect;
  // Full width is tried first. An output of 1080x2400 at 9:16 gives 1080x1920 with 240 free above
  // and below; 1920x1080 would need a height of about 3413, so height leads and the width becomes
  // 607.5.
  if (h > output.y) {
    h = output.y;
    w = output.y * aspect;
  }
  return {(output.x - w) * 0.5f, (output.y - h) * 0.5f, w, h};
}

Rect UiScreen::Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x);
  const float y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax());
  const float y1 = std::min(a.yMax(), b.yMax());
  // Boxes that do not overlap give a size of zero, never a negative one.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect UiScreen::viewport() {
  if (Override().set) return Override().rect;
  // A landscape screen (the intro story) letterboxes the other way round.
  return Letterbox(outputSize(), Screen::IsLandscape(Screen::orientation()) ? 1.0f / kAspect : kAspect);
}

void UiScreen::SetViewport(const Rect& pixels) { Override() = {pixels, true}; }

void UiScreen::ClearViewport() { Override() = {}; }

Rect UiScreen::safeArea() {
  const Rect s = Screen::safeArea();
  if (s.width <= 0 || s.height <= 0) {
    const Vector2 out = outputSize();
    return {0, 0, out.x, out.y};
  }
  return s;
}

Rect UiScreen::canvasRect() { return Intersect(viewport(), safeArea()); }

}  // namespace zoomix
