// FreeDiamondsManager: diamonds for rewarded videos, within a number of videos per section of time
// and per day. The offer sits in the main screen's videos panel (the FreeDiamondButton block): its
// watch button shows a video, after which the diamonds are claimable and its claim button pays
// them. The counts, the section's start and the claimable flag live in the record's
// FreeDiamondAdsData; whether an offer is up (showAds) lives in memory and starts false.
//
// After each reward the next offer waits until the section allows one (at once while the section
// has videos left, otherwise until it ends); once the day's number is reached no further offer
// comes in this run, even past midnight; the next start offers again as soon as the section allows.
// A claimable reward survives restarts and blocks further offers until it is claimed.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"

namespace zoomix {

class Button;
class GameObject;
class Text;
struct FreeDiamondAdsData;

class FreeDiamondsManager : public Component, public Singleton<FreeDiamondsManager> {
 public:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  // ---- settings ----
  std::int32_t amountOfDiamondsGiven = 5;
  std::int32_t numAdsPerDay = 10;
  std::int32_t numAdsPerSection = 3;
  std::int32_t sectionDuration = 3600;  // seconds
  std::string freeDescriptionId = "FREE_DIAMONDS_DESC";
  std::string claimDescriptionId = "FREE_DIAMONDS_CLAIM";
  Color descNormalColor = Color(0.33f, 0.22f, 0.16f);
  Color descActivatedColor = Color(0.2f, 0.6f, 0.2f);

  // ---- scene objects (built in the videos panel) ----
  GameObject* FreeDiamondButton = nullptr;  // the whole offer block
  Text* descriptionText = nullptr;
  Button* adsButton = nullptr;
  Button* claimButton = nullptr;

  // ---- run-time state ----
  bool showAds = false;
  // A one-time extra reward for the next video (the bank's button pays through it).
  std::function<void()> OnRewardDiamond;

  // The record's fields.
  std::int32_t NumShowedAds() const;
  void SetNumShowedAds(std::int32_t value);
  std::int32_t NumShowedAdsInSection() const;
  void SetNumShowedAdsInSection(std::int32_t value);
  std::int64_t SectionTimer() const;
  void SetSectionTimer(std::int64_t ticks);
  bool isClaimable() const;

  void AdsButton(bool fromWatchAdsPopup);
  void OnClickClaimReward();
  bool IsAdsReady() const;
  void RewardDiamond(std::int32_t amount);
  void ToggleIsClaimable(bool isOn);
  void RenderDescriptionText();
  void SwitchButtons();
  void ToggleAdsButton(bool isOn);
  void RenderNotiIcon(bool videoReady, bool claimable);
  void GiveFreeDiamonds();
  void UpdateShowedAdsInfo();
  double CalculateTimeToNextAds() const;
  void StartAdsTimer();
  void CheckDate();
  void ResetData();

  bool waitingForOffer() const { return waiting_; }

 private:
  FreeDiamondAdsData* Data() const;
  void Build(GameObject& content);
  Routine StartUp();
  Routine WaitToDisplayNextAds();

  RoutineHandle waitRoutine_;
  bool waiting_ = false;
  float claimEffectLeft_ = 0.0f;
  std::uint64_t newDayListener_ = 0;
  std::uint64_t panelListener_ = 0;
  std::uint64_t languageListener_ = 0;
};

}  // namespace zoomix
