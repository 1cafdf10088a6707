/*
 * Connects gameplay events to the trackers that report them. Start launches a coroutine that waits
 * for the merge logic and the animal catalogue, then subscribes to both and to whichever ad, jail
 * and world sources exist by then. Animal events are filtered against the player's record, and
 * world events are also compared with the last zone to detect a zone change. The listener ids are
 * kept so that OnDestroy can undo the subscriptions.
 */
#include "game/online/AnalyticsManager.h"

#include "engine/core/Routine.h"
#include "game/catalog/AnimalData.h"
#include "game/catalog/AnimalManager.h"
#include "game/catalog/ZoneManager.h"
#include "game/floor/JailManager.h"
#include "game/floor/MatchingSystem.h"
#include "game/floor/WorldSwitcher.h"
#include "game/online/AnalyticsTrackers.h"
#include "game/online/AttributionTracker.h"
#include "game/rewards/AdsManager.h"
#include "game/state/PlayerManager.h"

namespace zoomix {

void AnalyticsManager::Awake() { ClaimInstance(); }

void AnalyticsManager::Start() { StartCoroutine(ListenToFloor()); }

// Checks once per frame until both required objects exist. The other three sources are looked up a
// single time, so one that is absent at that moment is not subscribed later.
Routine AnalyticsManager::ListenToFloor() {
  while (!MatchingSystem::Existing() || !AnimalManager::Instance()) co_await NextFrame{};
  // The listeners capture a handle instead of this and test it on each call, since an event may
  // outlive the manager.
  Handle<AnalyticsManager> self(this);
  auto onAnimal = [self](Animal*, const AnimalData* data, bool) {
    if (AnalyticsManager* m = self.Get()) m->OnNewKindOfAnimal(data);
  };
  mergeListener_ = MatchingSystem::Existing()->OnReadyToMerge.AddListener(onAnimal);
  openListener_ = AnimalManager::Instance()->OnOpenNewAnimal.AddListener(onAnimal);
  if (AdsManager* ads = AdsManager::Instance()) {
    adsListener_ = ads->OnRewardGranted.AddListener([](AdsSource source) {
      AdsTracker::Track(source);
      AttributionTracker::WatchAds(source);
    });
  }
  if (JailManager* jails = JailManager::Instance()) {
    jailListener_ = jails->OnJailBreakStarted.AddListener(
        [](std::int32_t jailID, std::int32_t worldIndex) { AttributionTracker::JailBreak(jailID, worldIndex); });
  }
  if (WorldSwitcher* switcher = WorldSwitcher::Instance()) {
    worldListener_ = switcher->OnWorldShown.AddListener([self](std::int32_t worldIndex) {
      if (AnalyticsManager* m = self.Get()) m->OnWorldShown(worldIndex);
    });
  }
}

void AnalyticsManager::OnDestroy() {
  Unsubscribe();
  ReleaseInstance();
}

void AnalyticsManager::Unsubscribe() {
  // Each source is looked up again and tested because it may already be gone when the scene is
  // torn down.
  if (MatchingSystem* matching = MatchingSystem::Existing()) matching->OnReadyToMerge.RemoveListener(mergeListener_);
  if (AnimalManager* animals = AnimalManager::Instance()) animals->OnOpenNewAnimal.RemoveListener(openListener_);
  if (AdsManager* ads = AdsManager::Instance()) ads->OnRewardGranted.RemoveListener(adsListener_);
  if (JailManager* jails = JailManager::Instance()) jails->OnJailBreakStarted.RemoveListener(jailListener_);
  if (WorldSwitcher* switcher = WorldSwitcher::Instance()) switcher->OnWorldShown.RemoveListener(worldListener_);
}

void AnalyticsManager::OnNewKindOfAnimal(const AnimalData* animalData) {
  const PlayerManager* player = PlayerManager::Instance();
  const AnimalManager* animals = AnimalManager::Instance();
  if (!animalData || !player || !animals) return;
  const std::int32_t id = animalData->animalType.id;
  // The event has to arrive before the animal is added to the record, otherwise a new kind would
  // count as known and go unreported.
  if (player->HasAnimal(id, animalData->level)) return;
  const auto& zones = animals->animalOrder();
  // The first zone's size stands for all zones; 0 tells the tracker not to split the order into
  // zones.
  const std::int32_t perZone = zones.empty() ? 0 : static_cast<std::int32_t>(zones.front().size());
  UnlockAnimalTracker::Track(id, animalData->level, player->Player().Playtime, animals->GetAnimalOrderList(), perZone);
}

void AnalyticsManager::OnWorldShown(std::int32_t worldIndex) {
  // Every world shown sends its token, a return to an earlier world included.
  AttributionTracker::WorldShown(worldIndex);
  const ZoneManager* zones = ZoneManager::Instance();
  const std::int32_t zone = zones ? zones->GetZoneIndexOfWorld(worldIndex) : -1;
  // shownZone_ starts at -1, so the first world only records its zone. Worlds in zones 0, 0, 1 and
  // 0 report zone 1 and then zone 0.
  if (shownZone_ >= 0 && zone != shownZone_) AttributionTracker::ZoneShown(zone);
  shownZone_ = zone;
}

}  // namespace zoomix
