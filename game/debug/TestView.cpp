/*
 * Draws the "Test" panel one row below the time panel and forwards its clicks to the Test on the
 * same object.
 */
#include "game/debug/TestView.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include "engine/core/GameObject.h"
#include "game/localize/StateLanguage.h"
#include "game/debug/Test.h"

namespace zoomix {

void TestView::Draw() {
  Test* test = gameObject().GetComponent<Test>();
  if (!test) return;
  PlaceNextWindow(1);
  if (ImGui::Begin("Test")) {
    ImGui::InputText("##command", &commandText);
    ImGui::SameLine();
    if (ImGui::Button("Submit")) test->Submit_OnClick(commandText);
    for (int id = 0; id < kLocalizeLanguageCount; ++id) {
      // Three buttons share a line: ids 0, 3, 6 and so on start a new one.
      if (id % 3 != 0) ImGui::SameLine();
      if (ImGui::Button(LocalizeLanguageName(id).c_str())) test->ChangeLanguageTo(id);
    }
    if (!test->image.empty()) ImGui::TextUnformatted(test->image.c_str());
  }
  ImGui::End();
}

}  // namespace zoomix
