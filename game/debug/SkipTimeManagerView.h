// SkipTimeManagerView: the time panel on screen (window "Time"): the "Played" and "Total" labels,
// the seconds input with its skip-time button, the gold input with its add-money button, and the
// reset-player button, which asks first because it wipes the record and quits. Needs a
// SkipTimeManager on the same object.
#pragma once

#include "game/debug/DebugPanelView.h"

namespace zoomix {

class SkipTimeManagerView : public DebugPanelView {
 protected:
  void Draw() override;
};

}  // namespace zoomix
