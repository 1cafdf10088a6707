#include "game/screens/UIManager.h"

#include "engine/core/Log.h"
#include "game/state/MessagePanel.h"

namespace zoomix {

void UIManager::Awake() { ClaimInstance(); }

void UIManager::Start() {
  MessagePanel::Attach([this](const std::string& text) { TogglePopUpPanel(true, text); });
}

void UIManager::OnDestroy() {
  if (Instance() == this) MessagePanel::Detach();
  ReleaseInstance();
}

void UIManager::TogglePopUpPanel(bool toggle, const std::string& msg) {
  popUpShown_ = toggle;
  popUpText_ = msg;
  if (toggle) Log::Info("Message: " + msg);
}

}  // namespace zoomix
