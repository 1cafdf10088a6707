// DoubleCoinProduction: the double-production offer in the main screen's videos panel. For four
// hours after a rewarded video or a diamond payment every coin the floor pays counts double
// (PlayerManager::SetDoubleCoinProduction, which the coin spawner reads). The start time is kept in
// the record (DoubleCoinProductionData.StartDoubleCoinTime, UTC ticks), so the boost resumes with
// the right time left after a restart or an absence, and the keeper pays the part of an absence it
// still ran (KeeperManager::doubleDuration). While it runs the panel shows a countdown instead of
// the two offer buttons; starting again restarts the four hours.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"

namespace zoomix {

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;

class DoubleCoinProduction : public Component, public Singleton<DoubleCoinProduction> {
 public:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;
  void OnDestroy() override;

  // Length of one double production in seconds: the keeper's doubleDuration, which pays the
  // offline share with the same length.
  static float doubleDuration();

  std::int32_t diamondPrice = 5;
  float timeLeft = 0.0f;
  std::string doubleDescriptionId = "DOUBLE_DESC";
  std::string doubleActivateId = "DOUBLE_ACTIVE";
  Color descNormalColor = Color(0.33f, 0.22f, 0.16f);
  Color descActivatedColor = Color(0.2f, 0.6f, 0.2f);

  // ---- scene objects (built in the videos panel) ----
  GameObject* DoubleCoinButton = nullptr;  // the whole offer block
  Button* adsButton = nullptr;
  Button* diamondButton = nullptr;
  Text* diamondPriceText = nullptr;
  GameObject* doubleCoinIcon = nullptr;
  GameObject* timerObject = nullptr;
  Text* timerText = nullptr;
  Text* descriptionText = nullptr;

  // The record's start of the running double production (0 = none or unreadable).
  std::int64_t startDoubleCoinTime() const;
  void SetStartDoubleCoinTime(std::int64_t ticks);

  void AdsButton();
  void DiamondButton();
  void StartDoubleCoinProduction();
  void ResumeDoubleCoinProduction();
  void CalculateTimeLeft();
  void ToggleDoubleCoinProduction(bool isOn);
  void RefreshDescription();

  bool running() const { return timeLeft > 0.0f; }

 private:
  void Build(GameObject& content);
  Routine WaitForManagers();
  void RedrawButtons();

  bool ready_ = false;
  bool built_ = false;
  std::uint64_t panelListener_ = 0;
  std::uint64_t languageListener_ = 0;
};

}  // namespace zoomix
