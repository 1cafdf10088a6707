// DebugScriptView: the console's ImGui window. The list is clipped to the visible rows, so a long
// log costs only what is on screen, and it follows new entries while scrolled to the bottom.
#include "game/debug/DebugScriptView.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include "game/debug/DebugScript.h"

namespace zoomix {

void DrawDebugScript(DebugScript& console) {
  const Rect& area = console.windowRect;
  ImGui::SetNextWindowPos(ImVec2(area.x, area.y), ImGuiCond_Once);
  ImGui::SetNextWindowSize(ImVec2(area.width, area.height), ImGuiCond_Once);
  bool open = true;
  // The console fills most of the screen; it stays behind the panels, which would vanish under it.
  const bool expanded = ImGui::Begin(DebugScript::kWindowTitle, &open, ImGuiWindowFlags_NoBringToFrontOnFocus);
  // The window keeps where the tester dragged or sized it.
  const ImVec2 pos = ImGui::GetWindowPos();
  const ImVec2 size = ImGui::GetWindowSize();
  console.windowRect = Rect{pos.x, pos.y, size.x, size.y};
  if (expanded) {
    const ImGuiStyle& style = ImGui::GetStyle();
    const float rowHeight = ImGui::GetFrameHeightWithSpacing();
    ImGui::BeginChild("log", ImVec2(0.0f, -rowHeight), true, ImGuiWindowFlags_HorizontalScrollbar);
    const std::vector<const DebugScript::LogEntry*> entries = console.VisibleEntries();
    const bool atBottom = ImGui::GetScrollY() >= ImGui::GetScrollMaxY();
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(entries.size()));
    while (clipper.Step()) {
      for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
        const DebugScript::LogEntry& entry = *entries[static_cast<std::size_t>(i)];
        const Color c = DebugScript::ColorOf(entry.type);
        ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(c.r, c.g, c.b, c.a));
        ImGui::TextUnformatted(entry.message.c_str(), entry.message.c_str() + entry.message.size());
        ImGui::PopStyleColor();
      }
    }
    if (atBottom) ImGui::SetScrollHereY(1.0f);
    ImGui::EndChild();

    // The field takes what the button and the toggle leave of the row.
    const float submitWidth = ImGui::CalcTextSize(DebugScript::kSubmitLabel).x + style.FramePadding.x * 2.0f;
    const float toggleWidth =
        ImGui::GetFrameHeight() + style.ItemInnerSpacing.x + ImGui::CalcTextSize(DebugScript::kCollapseLabel).x;
    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - submitWidth - toggleWidth - 2.0f * style.ItemSpacing.x);
    ImGui::InputText("##script", &console.scriptText);
    ImGui::SameLine();
    // The list is drawn above, so a script that logs while it runs changes nothing being drawn.
    if (ImGui::Button(DebugScript::kSubmitLabel)) console.Submit();
    ImGui::SameLine();
    ImGui::Checkbox(DebugScript::kCollapseLabel, &console.collapse);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", DebugScript::kCollapseTooltip);
  }
  ImGui::End();
  if (!open) console.SetVisible(false);
}

}  // namespace zoomix
