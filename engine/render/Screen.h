// Screen: the size of the output in pixels, its dots per inch, the safe area and the orientation,
// as the game reads them. The app sets them from the window (and on every resize); tests and
// headless runs get the headless target's size. Positions use the bottom-left origin, y up.
//
// Orientation: the current one is always concrete (portrait, upside down, landscape left or
// right). SetOrientation with a concrete value locks it; AutoRotation releases the lock and lets
// the screen turn among the orientations allowed by SetAutorotate. On a desktop the window is the
// device: the app reshapes the window when the orientation turns to the other shape, and, while
// unlocked, a window resized into the other shape turns the orientation to an allowed one of that
// shape (none allowed: it stays). A headless target keeps its size; only the orientation turns.
#pragma once
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace zoomix {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

class Screen {
 public:
  static int width();
  static int height();
  // Never 0: when the display does not tell, a desktop value of 96 is used (divisions stay finite).
  static float dpi();
  // The part of the screen free of notches and system bars (the whole screen on desktop).
  static Rect safeArea();

  // Set by the app and by tests. A size change raises `resized` (after the new values are set);
  // unlocked, a size of the other shape may turn the orientation (raised after `resized`).
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
  static void SetSafeArea(Rect area);  // a zero-sized area means "the whole screen"

  static Event<int, int>& resized();

  static ScreenOrientation orientation();
  // The last value given to SetOrientation (AutoRotation when unlocked).
  static ScreenOrientation requestedOrientation();
  static void SetOrientation(ScreenOrientation orientation);
  // Which orientations auto-rotation may turn to (portrait and upside down at start).
  static bool autorotate(ScreenOrientation orientation);
  static void SetAutorotate(ScreenOrientation orientation, bool allowed);
  static bool IsLandscape(ScreenOrientation orientation) {
    return orientation == ScreenOrientation::LandscapeLeft || orientation == ScreenOrientation::LandscapeRight;
  }
  // Raised with the new orientation whenever the current one changes.
  static Event<ScreenOrientation>& orientationChanged();

  // Back to the start state: 540 x 960 portrait, 96 dpi, whole-screen safe area, unlocked
  // (tests). Listeners are kept and nothing is raised.
  static void Reset();
};

}  // namespace zoomix
