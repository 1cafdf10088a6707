// AnimalShopAds: the animal shop's free animal for a video. A schedule, running once per start of
// the gameplay scene, puts an offer on one of the listed cells (counted from the end of the list)
// every so often: a section of sectionDuration seconds holds numAdsPerSection offers, at least
// minTimeToNextAds apart, and numAdsPerDay rewarded offers end it until the next start. The counts
// and the pending offer live in the player record (AnimalShopAdsData); they reset when the scene
// starts on a new UTC day and at each UTC midnight while the game runs (which leaves a shown offer
// button visible).
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"

namespace zoomix {

class AnimalItem;

class AnimalShopAds : public Component, public Singleton<AnimalShopAds> {
 public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  float sectionDuration = 1800.0f;
  float minTimeToNextAds = 240.0f;
  std::int32_t numAdsPerSection = 2;
  std::int32_t randAmount = 4;
  std::int32_t numAdsPerDay = 6;

  std::int32_t RandAnimal() const;
  void SetRandAnimal(std::int32_t value);
  std::int32_t NumShowedAds() const;
  void SetNumShowedAds(std::int32_t value);
  std::int32_t NumShowedAdsInSection() const;
  void SetNumShowedAdsInSection(std::int32_t value);
  std::int64_t SectionTimer() const;
  void SetSectionTimer(std::int64_t ticks);

  float CalculateTimeToNextAds() const;
  void RandomAdsAnimal(std::int32_t amount);
  void HandleWatchAdsButton(AnimalItem* displayItem);
  void ResetWatchAds();
  void CheckDate();
  void ResetData();

  AnimalItem* prevWatchAdsButton() const { return prevWatchAdsButton_; }
  // The schedule ended at the daily number (until the next start of the scene).
  bool scheduleEnded() const { return scheduleEnded_; }

 private:
  Routine StartAdsTimer();
  // Seconds since the section started (0 while none).
  double SecondsSinceSection() const;

  AnimalItem* prevWatchAdsButton_ = nullptr;
  bool scheduleEnded_ = false;
  ListenerId newDayListener_ = 0;
};

}  // namespace zoomix
