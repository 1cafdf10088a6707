// TestView: the hello-world panel on screen (window "Test"): a command field with a "Submit"
// button (Test::Submit_OnClick), one button per language (Test::ChangeLanguageTo) and the path of
// the picture the last switch chose. Needs a Test on the same object.
#pragma once
#include <string>

#include "game/debug/DebugPanelView.h"

namespace zoomix {

class TestView : public DebugPanelView {
 public:
  std::string commandText;

 protected:
  void Draw() override;
};

}  // namespace zoomix
