// DoubleIdleCoin: the offline-earnings popup. When the keeper offers the coins of a long absence it
// pops open with the time the keeper worked and the coins; the player takes them, or doubles them
// with a video or with diamonds, which opens the success popup with the doubled amount. Taking pays
// at once with a burst of coins and the coin sounds. While a doubling is decided the coins wait in
// the keeper's collectedGold (see KeeperManager), so a pause in between keeps them safe.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

namespace zoomix {

class Button;
class GameObject;
class Image;
class PopupEffect;
class RectTransform;
class Text;

class DoubleIdleCoin : public Component, public Singleton<DoubleIdleCoin> {
 public:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  std::int32_t diamondPrice = 5;
  std::string xcoinsId = "XCOINS";
  std::string idleDescId = "IDLE_DESC";
  float burstSeconds = 0.9f;  // the coin burst; buttons wait until it has played

  GameObject* mainPopup = nullptr;
  Text* mainText = nullptr;
  Text* goldText = nullptr;
  Button* adsButton = nullptr;
  Text* adsLabel = nullptr;
  Text* loadingLabel = nullptr;
  Button* diamondButton = nullptr;
  Text* diamondPriceLabel = nullptr;
  Button* collectButton = nullptr;
  GameObject* successPopup = nullptr;
  Text* successGoldText = nullptr;
  Button* successButton = nullptr;

  void DisplayMainPopup(float gold, float rewardTime);
  // The popup's three answers and the success popup's close.
  void CollectCoins();
  void WatchVideo();
  void PayDiamonds();
  void CloseSuccessPopup();
  // The video's two endings.
  void OnVideoRewarded();
  void OnVideoIncomplete();

  bool mainShown() const;
  bool successShown() const;
  bool bursting() const { return burstLeft_ > 0.0f; }

 private:
  void Build();
  Text* Localize(Text* label, const char* textId);
  void RefreshLabels();
  void Doubling();
  void RedrawButtons();
  void Burst(GameObject* popup);
  void HideNow();
  bool AdsReady() const;

  PopupEffect* popup_ = nullptr;
  RectTransform* burstLayer_ = nullptr;
  GameObject* dim_ = nullptr;
  GameObject* hideAfterBurst_ = nullptr;
  float burstLeft_ = 0.0f;
  float shownGold_ = 0.0f;  // the offer on show, for a change of language
  float shownTime_ = 0.0f;
  float countUpIn_ = -1.0f;
  std::uint64_t keeperShown_ = 0;
  std::uint64_t keeperClosed_ = 0;
  std::uint64_t languageListener_ = 0;
  std::vector<std::pair<Text*, std::string>> localized_;  // fixed labels and their text ids
};

}  // namespace zoomix
