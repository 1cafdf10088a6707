// RenderPipeline: what is drawn in a frame and when. Each frame, in the Engine's Render phase, it
// clears the output, draws every camera's world renderers, then the passes added here in ascending
// order (the UI canvases at RenderPassOrder::Ui, debug panels above them).
//
// Idle frames: when nothing visible changed since the last drawn frame the pipeline draws nothing
// and the app does not present, so a still zoo costs almost no CPU. World renderers, cameras and
// transforms are watched automatically. A pass tells whether it changed through its `changed`
// function; a pass without one counts as changed every frame (always drawn). Anything else that
// alters the picture calls Invalidate().
//
//   int id = RenderPipeline::AddPass(RenderPassOrder::Ui, [](RenderDevice& d) { ...draw... },
//                                    [] { return myCanvasesChangedSinceLastDraw(); });
//   RenderPipeline::RemovePass(id);
#pragma once
#include <functional>

namespace zoomix {

class RenderDevice;

namespace RenderPassOrder {
constexpr int Ui = 100;
constexpr int Debug = 200;
}  // namespace RenderPassOrder

class RenderPipeline {
 public:
  using DrawFn = std::function<void(RenderDevice&)>;
  using ChangedFn = std::function<bool()>;

  // Hooks the pipeline into the Engine's Render phase (again after Engine::Reset). The app and the
  // test harness call it; calling it twice keeps one hook.
  static void Install();

  // Passes survive Engine::Reset; remove them when their owner goes away.
  static int AddPass(int order, DrawFn draw, ChangedFn changed = nullptr);
  static void RemovePass(int id);

  // The next frame is drawn even if nothing watched changed.
  static void Invalidate();
  // Draws the frame now into the current device, changed or not (screenshots).
  static void RenderNow();
  // True when the last Render phase drew a frame (the app presents only then).
  static bool drewLastFrame();
  // When false nothing is drawn at all (headless runs without a screenshot).
  static void SetDrawingEnabled(bool on);
  static bool drawingEnabled();
  // Frames drawn since start (statistics, tests).
  static long long framesDrawn();
};

}  // namespace zoomix
