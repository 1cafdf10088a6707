// Screen: size, dots per inch and safe area as set by the app.
#include "engine/render/Screen.h"

namespace zoomix {

namespace {
int g_width = 540;
int g_height = 960;
float g_dpi = 96.0f;
Rect g_safe{};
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
  if (width == g_width && height == g_height) return;
  g_width = width;
  g_height = height;
  resized().Invoke(width, height);
}

void Screen::SetDpi(float dpi) { g_dpi = (dpi > 1.0f && dpi < 10000.0f) ? dpi : 96.0f; }
void Screen::SetSafeArea(Rect area) { g_safe = area; }

Event<int, int>& Screen::resized() {
  static Event<int, int> e;
  return e;
}

}  // namespace zoomix
