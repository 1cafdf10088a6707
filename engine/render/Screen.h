// Screen: the size of the output in pixels, its dots per inch and the safe area, as the game reads
// them. The app sets them from the window (and on every resize); tests and headless runs get the
// headless target's size. Positions use the bottom-left origin, y up.
#pragma once
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace zoomix {

class Screen {
 public:
  static int width();
  static int height();
  // Never 0: when the display does not tell, a desktop value of 96 is used (divisions stay finite).
  static float dpi();
  // The part of the screen free of notches and system bars (the whole screen on desktop).
  static Rect safeArea();

  // Set by the app and by tests. A size change raises `resized` (after the new values are set).
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
  static void SetSafeArea(Rect area);  // a zero-sized area means "the whole screen"

  static Event<int, int>& resized();
};

}  // namespace zoomix
