#include "game/debug/Test.h"

#include "game/localize/LangController.h"
#include "game/script/ScriptCommand.h"

namespace zoomix {

// The panel's field is not used: the button checks that the runner and the log work.
void Test::Submit_OnClick(const std::string& /*commandText*/) { ScriptCommand::Execute("print(\"hello world\")", "test panel"); }

void Test::ChangeLanguageTo(int id) {
  if (LangController* lang = LangController::Instance()) image = lang->SetUserLanguage(id);
}

}  // namespace zoomix
