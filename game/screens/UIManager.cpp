#include "game/screens/UIManager.h"

#include "engine/core/Log.h"
#include "game/state/Helper.h"
#include "game/state/MessagePanel.h"

namespace zoomix {

void UIManager::Awake() {
  if (!ClaimInstance()) return;
  player_.LinkWhenReady(*this, [this](PlayerManager& pm) { ListenToPlayer(pm); });
}

void UIManager::Start() {
  MessagePanel::Attach([this](const std::string& text) { TogglePopUpPanel(true, text); });
}

void UIManager::OnDestroy() {
  if (Instance() != this) return;
  MessagePanel::Detach();
  player_.Clear();
  ReleaseInstance();
}

void UIManager::ListenToPlayer(PlayerManager& pm) {
  // The counters show the balances from the moment the screen is linked, then every change.
  SetGoldText(Helper::CurrencyFormat(pm.Gold(), 2));
  SetDiamondText(Helper::CurrencyFormat(pm.Diamond(), 2));
  player_.Listen(&PlayerManager::OnGoldChanged, [this](float gold) { SetGoldText(Helper::CurrencyFormat(gold, 2)); });
  player_.Listen(&PlayerManager::OnDiamondChanged,
                 [this](float diamond) { SetDiamondText(Helper::CurrencyFormat(diamond, 2)); });
}

void UIManager::TogglePopUpPanel(bool toggle, const std::string& msg) {
  popUpShown_ = toggle;
  popUpText_ = msg;
  if (toggle) Log::Info("Message: " + msg);
}

}  // namespace zoomix
