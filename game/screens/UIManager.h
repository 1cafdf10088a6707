// UIManager: the main screen of the gameplay scene, reached through Instance(). For now it holds
// the texts of the gold, diamond and coins-per-second counters and writes the one-line message
// panel (TogglePopUpPanel) to the game log; the drawn screen comes with the UI layer.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

namespace zoomix {

class UIManager : public Component, public Singleton<UIManager> {
 public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SetGoldText(const std::string& text) { goldText_ = text; }
  void SetDiamondText(const std::string& text) { diamondText_ = text; }
  void SetCoinPerSecText(const std::string& text) { coinPerSecText_ = text; }
  const std::string& GoldText() const { return goldText_; }
  const std::string& DiamondText() const { return diamondText_; }
  const std::string& CoinPerSecText() const { return coinPerSecText_; }

  // Shows (or hides) the message panel with msg.
  void TogglePopUpPanel(bool toggle, const std::string& msg);
  bool popUpShown() const { return popUpShown_; }
  const std::string& popUpText() const { return popUpText_; }

 private:
  std::string goldText_;
  std::string diamondText_;
  std::string coinPerSecText_;
  bool popUpShown_ = false;
  std::string popUpText_;
};

}  // namespace zoomix
