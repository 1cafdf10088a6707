// DebugPanelView: registration with the debug overlay and visibility that follows the console.
#include "game/debug/DebugPanelView.h"

#include <imgui.h>

#include "engine/core/GameObject.h"
#include "engine/debug/DebugUi.h"
#include "game/debug/DebugScript.h"

namespace zoomix {

void DebugPanelView::OnEnable() { window_ = DebugUi::AddWindow([this] { Draw(); }); }

void DebugPanelView::OnDisable() {
  DebugUi::RemoveWindow(window_);
  window_ = 0;
}

// The console is looked up anew each frame, so a console that is missing, disabled or hidden hides
// this panel too.
void DebugPanelView::Update() {
  const DebugScript* console = gameObject().GetComponent<DebugScript>();
  DebugUi::SetShown(window_, console && console->isActiveAndEnabled() && console->visible());
}

void DebugPanelView::PlaceNextWindow(int row) {
  const ImGuiIO& io = ImGui::GetIO();
  const float width = ImGui::GetFontSize() * 20.0f;
  // Row 0 starts 1.5 frame heights below y 30 and row 1 starts 3 below it, so collapsed title bars
  // do not overlap; ImGuiCond_Once then lets the tester's own moves stand.
  const float top = 30.0f + ImGui::GetFrameHeight() * 1.5f * float(row + 1);
  ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x - width - 30.0f, top), ImGuiCond_Once);
  ImGui::SetNextWindowSize(ImVec2(width, 0.0f), ImGuiCond_Once);
  ImGui::SetNextWindowCollapsed(true, ImGuiCond_Once);
}

}  // namespace zoomix
