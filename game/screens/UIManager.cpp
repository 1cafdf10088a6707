#include "game/screens/UIManager.h"

#include "engine/core/Log.h"

namespace zoomix {

void UIManager::Awake() { ClaimInstance(); }

void UIManager::OnDestroy() { ReleaseInstance(); }

void UIManager::TogglePopUpPanel(bool toggle, const std::string& msg) {
  popUpShown_ = toggle;
  popUpText_ = msg;
  if (toggle) Log::Info("Message: " + msg);
}

}  // namespace zoomix
