// DebugUi: the developer overlay drawn with Dear ImGui above the game's UI (developer builds only).
// Code registers a window function; while at least one registered window is shown, every frame
// runs an ImGui frame after the game's late updates (so a button's action runs with the game's
// logic, not while drawing) and the render pipeline draws it in its debug pass through the current
// RenderDevice: the window's SDL renderer, or the software renderer of a headless screenshot.
// Without a device that draws pixels nothing runs. Input reaches the overlay before the game: a
// press on an overlay window, and keys while an overlay text field is active, never reach the game.
//
//   int id = DebugUi::AddWindow([] { ImGui::Begin("Stats"); ImGui::Text("..."); ImGui::End(); });
//   DebugUi::SetShown(id, true);
//   ...
//   DebugUi::RemoveWindow(id);
#pragma once
#include <functional>

#include "engine/input/Input.h"

namespace zoomix {

class DebugUi {
 public:
  using DrawFn = std::function<void()>;

  // A new window, hidden. Its function makes the ImGui calls of one frame.
  static int AddWindow(DrawFn draw);
  static void RemoveWindow(int id);
  static void SetShown(int id, bool shown);
  static bool IsShown(int id);

  // This key always reaches the game, even while an overlay text field is active, and its typed
  // character is dropped (the key that toggles the overlay must be able to close it).
  static void SetPassThroughKey(KeyCode key);
  static KeyCode passThroughKey();

  // Overlay frames run so far (tests).
  static long long framesRun();
};

}  // namespace zoomix
