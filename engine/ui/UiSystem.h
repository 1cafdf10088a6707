// UiSystem: hooks the UI into the frame. Install() (the app and test harnesses call it, again after
// Engine::Reset) adds, once each:
//   - a step after the frame's late updates that re-places canvases when the screen changed, runs
//     the layouts that need it and carries parent box changes down to the children;
//   - the UI pass of the render pipeline, which draws every canvas after the world, lowest sorting
//     order first, each tree in hierarchy order, and reports "unchanged" when no element of any
//     canvas moved or changed its picture since the last drawn frame (an idle UI costs no redraw);
//   - the pointer layer (UiEventSystem), asked by Input before the world.
#pragma once
#include <cstdint>

namespace zoomix {

class Canvas;
class RenderDevice;

class UiSystem {
 public:
  static void Install();
  static void Uninstall();

  // Canvases placed, layouts run, boxes carried down. Cheap when nothing changed.
  static void PrepareFrame();
  // Draws every canvas now.
  static void Draw(RenderDevice& device);
  // A value that changes whenever anything drawn by a canvas changes.
  static std::uint64_t Signature();
};

}  // namespace zoomix
