/*
 * Draws the time panel as a thin front for the SkipTimeManager on the same object: it shows the
 * labels formatted there, edits the input strings in place and forwards clicks to handlers that
 * parse those strings.
 */
#include "game/debug/SkipTimeManagerView.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include "engine/core/GameObject.h"
#include "game/debug/SkipTimeManager.h"

namespace zoomix {

void SkipTimeManagerView::Draw() {
  SkipTimeManager* panel = gameObject().GetComponent<SkipTimeManager>();
  if (!panel) return;
  PlaceNextWindow(0);
  if (ImGui::Begin("Time")) {
    ImGui::TextUnformatted(panel->playedLabel.c_str());
    ImGui::TextUnformatted(panel->totalLabel.c_str());
    // The decimal filter still admits signs and a point, so "1.5" can be typed; the handler's
    // whole-number parse then ignores the click.
    ImGui::InputText("Seconds", &panel->secondsInput, ImGuiInputTextFlags_CharsDecimal);
    if (ImGui::Button("Skip time")) panel->OnClickSkipTime();
    ImGui::InputText("Gold", &panel->goldInput, ImGuiInputTextFlags_CharsDecimal);
    if (ImGui::Button("Add money")) panel->OnClickAddMoney();
    if (ImGui::Button("Reset player")) ImGui::OpenPopup("reset");
    if (ImGui::BeginPopup("reset")) {
      ImGui::TextUnformatted("Delete the record and all preferences, then quit?");
      if (ImGui::Button("Reset and quit")) {
        ImGui::CloseCurrentPopup();
        panel->OnClickResetPlayerData();
      }
      ImGui::SameLine();
      if (ImGui::Button("Cancel")) ImGui::CloseCurrentPopup();
      ImGui::EndPopup();
    }
  }
  // ImGui needs End even when Begin returned false for a collapsed window.
  ImGui::End();
}

}  // namespace zoomix
