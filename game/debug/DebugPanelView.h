// DebugPanelView: the base of the testers' panels drawn with the debug overlay. A panel registers
// one overlay window while enabled and is shown together with the console (DebugScript) on the
// same object, so the back-quote key shows or hides all of them at once.
#pragma once

#include "engine/core/Component.h"

namespace zoomix {

class DebugPanelView : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 protected:
  // The ImGui calls of one frame, Begin and End included.
  virtual void Draw() = 0;
  // The panel's first place: collapsed, under the console's title, `row` rows down at the right.
  static void PlaceNextWindow(int row);

 private:
  int window_ = 0;
};

}  // namespace zoomix
