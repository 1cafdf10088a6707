// LuckyWheelManager: the lucky-wheel panel, opened by the main screen's wheel button. The wheel
// (LuckySpin) has eight equally likely segments: coins worth some hours of the zoo's production,
// diamonds, free spins and animals delivered onto the floor. The player spins once a day for free,
// up to four times a day for a rewarded video, or for diamonds. Most coin and diamond prizes grow
// each time they are won; every counter lives in the record's LuckySpinSaveData and returns to its
// start value on a new day (at scene start and on a return from the background, against the time
// the player left, and at each UTC midnight while the game runs).
//
// The prize is paid the moment the spin starts; the wheel then turns onto the paid segment and the
// prize block shows it; its continue button plays the prize's effect and brings the spin buttons
// back. While the wheel turns every spin button and the close button are blocked.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Singleton.h"
#include "engine/render/Sprite.h"

namespace zoomix {

struct AnimalData;
class Button;
class GameObject;
class Image;
class LuckySpin;
class PopupEffect;
class RectTransform;
class RewardHandler;
class Text;
struct LuckySpinSaveData;

enum class SpinMethod { SpinFree = 0, SpinByAds = 1, SpinByDiamonds = 2 };

class LuckyWheelManager : public Component, public Singleton<LuckyWheelManager> {
 public:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  // ---- settings ----
  bool DEBUGGING = false;  // reset the daily data at every start
  std::int32_t diamondPerSpin = 10;
  std::int32_t freeSpinFlag = 1;
  std::int32_t numAnimalPerZone = 31;
  std::string timerLocalizeTextID = "WHEEL_TIMER";
  std::string RichText = "<size=50>X</size> ";
  float effectSeconds = 1.0f;  // how long a prize effect plays

  // ---- scene objects (built in Awake) ----
  LuckySpin* luckySpin = nullptr;
  GameObject* panel = nullptr;
  GameObject* FreeSpinPanel = nullptr;
  GameObject* NormalSpinPanel = nullptr;
  GameObject* RewardSpinPanel = nullptr;
  Button* FreeSpinNoRecordButton = nullptr;
  Text* FreeSpinButtonText = nullptr;
  Button* AdSpinButton = nullptr;
  Image* AdButtonIcon = nullptr;
  Button* DiamondSpinButton = nullptr;
  Text* DiamondButtonText = nullptr;
  Image* RewardImage = nullptr;
  Text* RewardText = nullptr;
  Button* continueButton = nullptr;
  GameObject* notiMark = nullptr;  // the main screen's mark on the wheel button
  Text* timer = nullptr;
  GameObject* closeButton = nullptr;
  std::array<RewardHandler*, 8> iconRewardList{};
  std::array<SpritePtr, 2> FreeSpin{};
  std::array<SpritePtr, 4> CoinSprite{};
  std::array<SpritePtr, 4> DiamondSprite{};
  SpritePtr FreeSpinIcon;

  // ---- run-time state ----
  bool spinning = false;
  bool spinAd = false;
  bool playCoinEffect = false;
  bool playDiamondEffect = false;
  bool rewardEffect = false;
  std::int32_t rewardItemID = 0;
  const AnimalData* dataAnimal5LevelBelow = nullptr;
  const AnimalData* dataAnimal3LevelBelow = nullptr;
  std::string timerTextValue;
  // The last paid prize, for tests and the prize block: its text without the rich prefix.
  std::string rewardShownText;

  // ---- bound to the panel's controls ----
  void Open();
  void Close();
  void SpinFree();
  void SpinAd();
  void SpinDiamond();
  void ContinueButtonEffects();
  void PlayButtonAudio();
  // The video's two endings.
  void SpinByAd();
  void SpinByAdFail();

  // ---- the panel ----
  void FetchData();
  void CheckButtonStatus();
  void CheckAdButtonStatus();
  void CheckFreeSpin();
  void UpdateTimerAndMarker();
  void UpdateSpinWheelUI();
  void UpdateSpecificIcon(std::int32_t itemIndex);
  void ShowRewardPanel(std::int32_t itemID);
  void UpdateRewardPanel(const SpritePtr& sprite, const std::string& text, bool coinEffect, bool diamondEffect);
  void HandleContinueButton();
  // The wheel came to rest on `itemNumber` (LuckySpin).
  void OnWheelStopped(std::int32_t itemNumber);

  // ---- prizes ----
  void GetPrice(std::int32_t itemNumber);
  float GetGold(std::int32_t tier) const;
  void GetFreeSpin(std::int32_t& playerSave, std::int32_t freeSpinNumber);
  void SpawnAnimal5LevelBelow(std::int32_t quantity);
  void SpawnAnimal3LevelBelow(std::int32_t quantity);
  void FetchAnimalToSpawn();
  SpritePtr GetCoinSprite(std::int32_t saveValue) const;
  SpritePtr GetDiamondSprite(std::int32_t saveData) const;

  // ---- days ----
  void CheckDate(std::int64_t saveDateTicks);
  void ResetData();
  static std::string CalculateTimeUntilNextDay();

  bool panelShown() const;
  bool effectRunning() const { return effectLeft_ > 0.0f; }

 private:
  void Build();
  void BuildSpinButtons(RectTransform& card);
  void BuildRewardBlock(RectTransform& card);
  void RefreshLabels();
  Text* Localize(Text* label, const char* textId);
  void PlayEffect(const char* picture, Color fallback);
  void SpawnAnimal(const AnimalData* data, std::int32_t quantity);
  LuckySpinSaveData* Data() const;
  bool AdsReady() const;

  PopupEffect* popup_ = nullptr;
  GameObject* dim_ = nullptr;
  RectTransform* effectLayer_ = nullptr;
  GameObject* scaledIcon_ = nullptr;
  float effectLeft_ = 0.0f;
  bool closing_ = false;  // the close effect runs: another close tap would start it again
  bool continuePressed_ = false;
  std::uint64_t newDayListener_ = 0;
  std::uint64_t languageListener_ = 0;
  std::vector<std::pair<Text*, std::string>> localized_;
};

}  // namespace zoomix
