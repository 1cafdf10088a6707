/*
 * Runs the free-animal offers as a loop around one pending position, RandAnimal, kept in the
 * player record. StartAdsTimer waits while an offer is pending, then sleeps and draws the next;
 * the shop's DisplayItems passes the matching cell to HandleWatchAdsButton. ResetWatchAds counts
 * the finished offer and zeroes RandAnimal, which lets the loop go on. Beyond its settings, the
 * component itself holds just the cell showing the button, the end flag and its listener id.
 */
#include "game/shops/AnimalShopAds.h"

#include <charconv>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "game/shops/AnimalItem.h"
#include "game/state/CheckDateManager.h"
#include "game/state/PlayerManager.h"
#include "game/state/UtcTime.h"

namespace zoomix {
namespace {

// Fetched anew on each call, and null until PlayerManager exists: the getters then read 0 and the
// setters drop the value.
AnimalShopAdsData* Data() {
  PlayerManager* pm = PlayerManager::Instance();
  return pm ? &pm->Player().AnimalShopAdsData : nullptr;
}

}  // namespace

void AnimalShopAds::Awake() {
  // A duplicate returns before it adds a listener, and OnDestroy skips it the same way.
  if (!ClaimInstance(DuplicateRemoval::Component)) return;
  Handle<AnimalShopAds> self(this);
  newDayListener_ = CheckDateManager::OnNewDay().AddListener([self] {
    if (AnimalShopAds* ads = self.Get()) ads->ResetData();
  });
}

void AnimalShopAds::Start() { StartCoroutine(StartAdsTimer()); }

void AnimalShopAds::OnDestroy() {
  if (Instance() != this) return;
  CheckDateManager::OnNewDay().RemoveListener(newDayListener_);
  ReleaseInstance();
}

std::int32_t AnimalShopAds::RandAnimal() const { return Data() ? Data()->RandAnimal : 0; }
void AnimalShopAds::SetRandAnimal(std::int32_t value) { if (Data()) Data()->RandAnimal = value; }
std::int32_t AnimalShopAds::NumShowedAds() const { return Data() ? Data()->NumShowedAds : 0; }
void AnimalShopAds::SetNumShowedAds(std::int32_t value) { if (Data()) Data()->NumShowedAds = value; }
std::int32_t AnimalShopAds::NumShowedAdsInSection() const { return Data() ? Data()->NumShowedAdsInSection : 0; }
void AnimalShopAds::SetNumShowedAdsInSection(std::int32_t value) { if (Data()) Data()->NumShowedAdsInSection = value; }

std::int64_t AnimalShopAds::SectionTimer() const {
  const AnimalShopAdsData* data = Data();
  if (!data) return 0;
  std::int64_t ticks = 0;
  const std::string& text = data->SectionTimer;
  // A saved value that is not a tick count reads as no section.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
  return error == std::errc() && end == text.data() + text.size() ? ticks : 0;
}

void AnimalShopAds::SetSectionTimer(std::int64_t ticks) { if (Data()) Data()->SectionTimer = std::to_string(ticks); }

double AnimalShopAds::SecondsSinceSection() const {
  const std::int64_t start = SectionTimer();
  if (start == 0) return 0.0;
  return static_cast<double>(UtcTime::NowTicks() - start) / static_cast<double>(kTicksPerSecond);
}

Routine AnimalShopAds::StartAdsTimer() {
  co_await WaitUntil{[] { return PlayerManager::Instance() != nullptr; }};
  CheckDate();
  while (true) {
    co_await WaitUntil{[this] { return RandAnimal() == 0; }};
    if (NumShowedAds() >= numAdsPerDay) {
      scheduleEnded_ = true;
      co_return;
    }
    co_await WaitForSeconds{CalculateTimeToNextAds()};
    RandomAdsAnimal(0);
  }
}

// Spreads the offers left in the section over the time left. With the defaults and no section
// running, 1800 / 2 gives t = 900, so the wait is drawn between 240 and 900; with one offer
// counted and 1700 s gone, t = 100 lies under the minimum and is returned as it is. A full section
// waits out its remainder.
float AnimalShopAds::CalculateTimeToNextAds() const {
  double t = sectionDuration;
  if (SectionTimer() != 0) t -= SecondsSinceSection();
  if (NumShowedAdsInSection() >= numAdsPerSection) return static_cast<float>(t);
  t /= static_cast<double>(numAdsPerSection - NumShowedAdsInSection());
  if (minTimeToNextAds < t) return Random::Range(minTimeToNextAds, static_cast<float>(t));
  return static_cast<float>(t);
}

// An amount of 0 stands for randAmount. The result starts at 1, since 0 means that no offer is
// pending.
void AnimalShopAds::RandomAdsAnimal(std::int32_t amount) {
  if (amount == 0) amount = randAmount;
  SetRandAnimal(amount <= 1 ? 1 : Random::Range(1, amount));
}

void AnimalShopAds::HandleWatchAdsButton(AnimalItem* displayItem) {
  if (prevWatchAdsButton_ && prevWatchAdsButton_ != displayItem) prevWatchAdsButton_->DisplayWatchAds(false);
  if (displayItem) displayItem->DisplayWatchAds(true);
  prevWatchAdsButton_ = displayItem;
}

void AnimalShopAds::ResetWatchAds() {
  SetNumShowedAds(NumShowedAds() + 1);
  SetNumShowedAdsInSection(NumShowedAdsInSection() + 1);
  const double remaining = SectionTimer() == 0 ? sectionDuration : sectionDuration - SecondsSinceSection();
  // A section starts with its first counted offer, not when that offer was drawn, so the count
  // restarts at 1 to include this one.
  if (remaining <= 0.0 || SectionTimer() == 0) {
    SetSectionTimer(UtcTime::NowTicks());
    SetNumShowedAdsInSection(1);
  }
  if (prevWatchAdsButton_) prevWatchAdsButton_->DisplayWatchAds(false);
  prevWatchAdsButton_ = nullptr;
  SetRandAnimal(0);
}

void AnimalShopAds::CheckDate() {
  const PlayerManager* pm = PlayerManager::Instance();
  if (pm && CheckDateManager::IsNewDay(pm->Player().lastLogin.ticks)) ResetData();
}

void AnimalShopAds::ResetData() {
  SetNumShowedAds(0);
  SetNumShowedAdsInSection(0);
  SetSectionTimer(0);
  SetRandAnimal(0);
}

}  // namespace zoomix
