// UiScreen: the box the canvases cover. By default the largest 9:16 box centred in the output (16:9
// while the screen is in landscape; the letterboxed viewport) cut to the safe area, both read from Screen. Positions are output pixels
// with the origin at the bottom-left, y up: the same space as Input's screen positions, so the UI's
// world space is screen space.
#pragma once
#include "engine/core/Math.h"

namespace zoomix {

class UiScreen {
 public:
  // Width over height of the game's picture.
  static constexpr float kAspect = 9.0f / 16.0f;

  static Vector2 outputSize();
  // The letterboxed viewport, unless one was set explicitly (the app may place the picture itself).
  static Rect viewport();
  static void SetViewport(const Rect& pixels);
  static void ClearViewport();
  // Screen's safe area (the whole output when it tells nothing).
  static Rect safeArea();
  // The box canvases cover: the viewport cut to the safe area.
  static Rect canvasRect();

  // The largest box of `aspect` centred in `output`.
  static Rect Letterbox(Vector2 output, float aspect);
  static Rect Intersect(const Rect& a, const Rect& b);
};

}  // namespace zoomix
