// Screen: size, dots per inch, safe area and orientation as set by the app.
#include "engine/render/Screen.h"

namespace zoomix {

namespace {
int g_width = 540;
int g_height = 960;
float g_dpi = 96.0f;
Rect g_safe{};
ScreenOrientation g_orientation = ScreenOrientation::Portrait;
ScreenOrientation g_requested = ScreenOrientation::AutoRotation;
// Indexed by the four concrete orientations.
bool g_autorotate[4] = {true, true, false, false};

int Index(ScreenOrientation o) { return static_cast<int>(o); }
bool Concrete(ScreenOrientation o) { return o != ScreenOrientation::AutoRotation; }

void Turn(ScreenOrientation o) {
  if (o == g_orientation) return;
  g_orientation = o;
  Screen::orientationChanged().Invoke(o);
}

// Where auto-rotation turns for a screen of the given shape: the current orientation if it has
// that shape, else an allowed one of it (left before right, upright before upside down), else
// nowhere (the current one stays, as a phone held sideways with rotation off).
ScreenOrientation OfShape(bool landscape) {
  if (Screen::IsLandscape(g_orientation) == landscape) return g_orientation;
  const ScreenOrientation first = landscape ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
  const ScreenOrientation second = landscape ? ScreenOrientation::LandscapeRight : ScreenOrientation::PortraitUpsideDown;
  if (g_autorotate[Index(first)]) return first;
  if (g_autorotate[Index(second)]) return second;
  return g_orientation;
}
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
float Screen::dpi() { return g_dpi; }

Rect Screen::safeArea() {
  if (g_safe.width <= 0 || g_safe.height <= 0) return Rect{0, 0, float(g_width), float(g_height)};
  return g_safe;
}

void Screen::SetSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  if (width != g_width || height != g_height) {
    g_width = width;
    g_height = height;
    resized().Invoke(width, height);
  }
  if (width != height && !Concrete(g_requested)) Turn(OfShape(width > height));
}

void Screen::SetDpi(float dpi) { g_dpi = (dpi > 1.0f && dpi < 10000.0f) ? dpi : 96.0f; }
void Screen::SetSafeArea(Rect area) { g_safe = area; }

Event<int, int>& Screen::resized() {
  static Event<int, int> e;
  return e;
}

ScreenOrientation Screen::orientation() { return g_orientation; }
ScreenOrientation Screen::requestedOrientation() { return g_requested; }

void Screen::SetOrientation(ScreenOrientation orientation) {
  g_requested = orientation;
  if (Concrete(orientation)) {
    Turn(orientation);
    return;
  }
  if (g_autorotate[Index(g_orientation)]) return;
  for (int i = 0; i < 4; ++i) {
    if (g_autorotate[i]) {
      Turn(static_cast<ScreenOrientation>(i));
      return;
    }
  }
}

bool Screen::autorotate(ScreenOrientation orientation) {
  return Concrete(orientation) && g_autorotate[Index(orientation)];
}

void Screen::SetAutorotate(ScreenOrientation orientation, bool allowed) {
  if (Concrete(orientation)) g_autorotate[Index(orientation)] = allowed;
}

Event<ScreenOrientation>& Screen::orientationChanged() {
  static Event<ScreenOrientation> e;
  return e;
}

void Screen::Reset() {
  g_width = 540;
  g_height = 960;
  g_dpi = 96.0f;
  g_safe = Rect{};
  g_orientation = ScreenOrientation::Portrait;
  g_requested = ScreenOrientation::AutoRotation;
  g_autorotate[0] = g_autorotate[1] = true;
  g_autorotate[2] = g_autorotate[3] = false;
}

}  // namespace zoomix
