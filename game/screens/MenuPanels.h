// The panels of the main screen's menu: settings (with credits), the gallery of stories and the
// encyclopedia, and the profile selector of the login. BuildMenuPanels, called right after the main screen is added to the scene, makes
// them under it and binds the menu's Settings and Gallery entries to them.
#pragma once

namespace zoomix {

void BuildMenuPanels();

}  // namespace zoomix
