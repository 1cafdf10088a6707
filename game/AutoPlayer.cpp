/*
 * Plays the game by itself, sending pointer events to the animals and calling the managers, and
 * prints milestones and a closing summary. Start notes what the account already holds, subscribes
 * to the managers' events and starts the Play coroutine. Play looks at the game once per
 * thinkSeconds, and the first step that reports success ends that look, so the order of the steps
 * is their priority. The counters feed the summary, while failed_ carries unsuccessful merge pairs
 * from one look to the next.
 */
#include "game/AutoPlayer.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "game/catalog/AnimalData.h"
#include "game/catalog/AnimalManager.h"
#include "game/catalog/ItemManager.h"
#include "game/catalog/ZoneManager.h"
#include "game/floor/Animal.h"
#include "game/floor/JailManager.h"
#include "game/floor/SpawnManager.h"
#include "game/floor/Tree.h"
#include "game/floor/World.h"
#include "game/floor/WorldManager.h"
#include "game/floor/WorldSwitcher.h"
#include "game/state/Helper.h"
#include "game/state/PlayerManager.h"

namespace zoomix {
namespace {

// Projects the world position through the main camera; with no camera the world coordinates pass
// through unchanged.
PointerEventData PointerAt(Vector3 world) {
  PointerEventData e;
  const Camera* cam = Camera::main();
  const Vector3 s = cam ? cam->WorldToScreenPoint(world) : world;
  e.position = Vector2(s.x, s.y);
  e.pressPosition = e.position;
  return e;
}

// True for an animal that can take part in a merge now. One with lockFlag set is still a basket
// and is left to TapBasket; a null animal gives false.
bool Idle(const Animal* a) {
  return a && a->GetAnimalData() && !a->lockFlag && a->isReady() && !a->isDragging && !a->onSequences &&
         a->coll && a->coll->enabled();
}

}  // namespace

// Uses the name in the species' level 1 entry, or the id as text when there is no catalogue or no
// such entry.
std::string AutoPlayer::SpeciesName(std::int32_t id) {
  const AnimalManager* animals = AnimalManager::Instance();
  const AnimalData* d = animals ? animals->GetAnimalData(id, 1) : nullptr;
  return d ? d->animalType.name : std::to_string(id);
}

// Ties the wall clock to game time, counted from kStartTicks, so clock-based waits pass at the
// pace of the game. The lambda captures nothing and so does not depend on this object's lifetime.
void AutoPlayer::DriveWallClock() {
  Clock::SetSource([] { return kStartTicks + static_cast<std::int64_t>(Time::timeAsDouble() * kTicksPerSecond); });
}

void AutoPlayer::Awake() {
  if (!ClaimInstance()) return;
  // A print function set before Awake is kept. The default flushes each line, so the log is
  // readable while the run goes on.
  if (!print) print = [](const std::string& line) { std::printf("%s\n", line.c_str()), std::fflush(stdout); };
}

void AutoPlayer::Start() {
  PlayerManager* player = PlayerManager::Instance();
  if (player) {
    // Species already on the account go in first, so the listener below reports only new ones.
    for (const AccountAnimalData& r : player->Player().AccountAnimalDatas) speciesSeen_.insert(r.AnimalId);
    // Species bought in an earlier run get no second "first ... bought" line.
    if (const ItemManager* items = ItemManager::Instance()) {
      for (const ItemData& item : items->allItemsData()) {
        if (item.itemType == static_cast<std::int32_t>(ItemType::Animal) && player->Inventory().GetQuantity(item.id) > 0) {
          speciesBought_.insert(item.objId);
        }
      }
    }
    countedListener_ = player->OnAnimalCounted.AddListener([this](std::int32_t id, std::int32_t, std::int32_t increment) {
      // The increment is tested before the insert, so a falling count does not mark a species as
      // seen. The insert succeeds once per id, which gives one line per species.
      if (increment <= 0 || !speciesSeen_.insert(id).second) return;
      Milestone("species " + std::to_string(id) + " (" + SpeciesName(id) + ") on the floor");
    });
    worldListener_ = player->OnWorldUnlocked.AddListener([this](std::int32_t world) {
      Milestone("world " + std::to_string(world) + " opened");
    });
  }
  if (ZoneManager* zones = ZoneManager::Instance()) {
    zoneListener_ = zones->OnUnlockZone.AddListener([this](std::int32_t zone) {
      Milestone("zone " + std::to_string(zone) + " opened");
    });
  }
  Milestone("autoplay starts");
  StartCoroutine(Play());
}

void AutoPlayer::OnDestroy() {
  PrintSummary();
  // The listeners capture this, so they must be gone before the object is. Either manager may
  // already have been destroyed, hence the checks.
  if (PlayerManager* player = PlayerManager::Instance()) {
    player->OnAnimalCounted.RemoveListener(countedListener_);
    player->OnWorldUnlocked.RemoveListener(worldListener_);
  }
  if (ZoneManager* zones = ZoneManager::Instance()) zones->OnUnlockZone.RemoveListener(zoneListener_);
  ReleaseInstance();
}

void AutoPlayer::Milestone(const std::string& what) {
  const PlayerManager* player = PlayerManager::Instance();
  char head[48];
  std::snprintf(head, sizeof head, "[%8.1f s] ", Time::timeAsDouble());
  print(std::string(head) + what + ", gold " + Helper::CurrencyFormat(player ? player->Gold() : 0.0f, 2));
}

void AutoPlayer::PrintSummary() {
  // A summary printed before the object is destroyed is not repeated by OnDestroy.
  if (summaryDone_ || !print) return;
  summaryDone_ = true;
  const PlayerManager* player = PlayerManager::Instance();
  int worlds = 0;
  int zones = 0;
  if (player) {
    for (const AccountWorldData& w : player->Player().AccountWorldDatas) worlds += w.Unlock ? 1 : 0;
    zones = static_cast<int>(player->Player().PlayerZones.size());
  }
  char line[768];
  std::snprintf(line, sizeof line,
                "autoplay summary: %.0f s played, gold %s, diamonds %s, species %zu, worlds open %d, zones open %d, "
                "baskets opened %d, merges %d, heroes %d, refused heroes %d, trees harvested %d, bought: animals %d, "
                "power-ups %d, tree levels %d, dresses %d (gold spent %s), offline earnings taken %d, achievements claimed %d "
                "(%d diamonds), free wheel spins %d",
                Time::timeAsDouble(), Helper::CurrencyFormat(player ? player->Gold() : 0.0f, 2).c_str(),
                Helper::CurrencyFormat(player ? player->Diamond() : 0.0f, 2).c_str(), speciesSeen_.size(), worlds, zones,
                basketsOpened, merges, heroes, refused, treesHarvested, animalsBought, powerUpsBought, treeLevelsBought,
                dressesBought, Helper::CurrencyFormat(static_cast<float>(goldSpent), 2).c_str(), offlineTaken,
                achievementsClaimed, achievementDiamonds, wheelSpins);
  // The lesson part is joined as a string, outside the fixed buffer, so its length is not limited
  // by line.
  print(std::string(line) + "; " + LessonSummary());
}

Routine AutoPlayer::Play() {
  // TapBasket, HarvestTree and MergeTwins use these managers without a null check, so no look may
  // start before they exist.
  co_await WaitUntil{[] {
    const ZoneManager* zones = ZoneManager::Instance();
    return zones && !zones->ZoneList().empty() && SpawnManager::Instance();
  }};
  double nextShop = 0.0;
  for (int look = 0;; ++look) {
    co_await WaitForSeconds{thinkSeconds};
    // A continue still advances look, so the clearing comes every 60 looks whatever was done; at
    // 0.5 s per look that is about every 30 s.
    if (look % 60 == 0) failed_.clear();  // pairs that failed get another try now and then
    NoteLessons();
    if (TakeOfflineEarnings()) continue;
    const WorldSwitcher* switcher = WorldSwitcher::Instance();
    // Everything below waits while the view switches worlds.
    if (switcher && switcher->Transitioning()) continue;
    if (FollowTutorial()) continue;
    if (SpinFreeWheel() || ClaimAchievement()) continue;
    if (Time::timeAsDouble() >= nextShop) {
      // Set before the visit, so one that buys nothing also waits shopSeconds. Starting from 0,
      // the first look to get this far shops.
      nextShop = Time::timeAsDouble() + shopSeconds;
      if (Shop()) continue;
    }
    if (TapBasket() || HarvestTree() || MergeTwins()) continue;
  }
}

bool AutoPlayer::TapBasket() {
  SpawnManager* spawns = SpawnManager::Instance();
  for (Animal* a : spawns->ActiveAnimals()) {
    // A basket that has landed (its collider is on) opens with a tap.
    if (!a->lockFlag || !a->coll || !a->coll->enabled()) continue;
    // Press and release at the same point make a tap. The loop is left right after it, so a change
    // the tap makes to the active list cannot disturb the iteration.
    const PointerEventData e = PointerAt(a->transform().position());
    a->OnPointerDown(e);
    a->OnPointerUp(e);
    ++basketsOpened;
    return true;
  }
  return false;
}

bool AutoPlayer::HarvestTree() {
  ZoneManager* zones = ZoneManager::Instance();
  for (WorldManager* zone : zones->ZoneList()) {
    if (!zone || !zone->gameObject().activeInHierarchy()) continue;
    for (World* world : zone->worldsPool) {
      PlayerManager* player = PlayerManager::Instance();
      if (!world || !world->tree || !player || !player->CheckWorldUnlockStatus(world->WorldIndex())) continue;
      // A tree that yields nothing lets the search go on to the next; one harvest ends the look.
      if (world->tree->Harvest()) {
        ++treesHarvested;
        return true;
      }
    }
  }
  return false;
}

bool AutoPlayer::MergeTwins() {
  SpawnManager* spawns = SpawnManager::Instance();
  const JailManager* jails = JailManager::Instance();
  // The first idle animal of each entry; a zoo holds a few dozen entries at most.
  std::vector<std::pair<const AnimalData*, Animal*>> firstOf;
  for (Animal* a : spawns->ActiveAnimals()) {
    if (!Idle(a)) continue;
    const AnimalData* d = a->GetAnimalData();
    if (d->level > static_cast<std::int32_t>(AnimalLevel::Adult)) continue;
    // Twins share the same catalogue entry, compared by address. With idle twins A, B and C in
    // list order, B is tried with A, then C with A if that pair has failed; B with C is not tried
    // in this pass.
    auto it = std::find_if(firstOf.begin(), firstOf.end(), [d](const auto& entry) { return entry.first == d; });
    if (it == firstOf.end()) {
      firstOf.emplace_back(d, a);
      continue;
    }
    if (d->level == static_cast<std::int32_t>(AnimalLevel::Adult) && (!jails || !jails->IsNextWorldFree(*a))) {
      // A patient player does not ask again while the next world is full.
      continue;
    }
    Animal* partner = it->second;
    // Carry the lower one onto the higher one: dropped on a twin at the ground's front edge, the
    // feet would land off the ground.
    Animal* from = a;
    if (from->transform().position().y > partner->transform().position().y) std::swap(from, partner);
    // The key is ordered as carried, then target, so a failed pair whose heights have swapped
    // counts as a new one.
    const std::pair<std::uint64_t, std::uint64_t> key(from->id().index, partner->id().index);
    if (failed_.count(key)) continue;
    const bool hero = d->level == static_cast<std::int32_t>(AnimalLevel::Adult);
    // Success is read from the list size, for example 12 before and 11 after. This relies on a
    // merge shrinking the active list before Drag returns.
    const std::size_t before = spawns->ActiveAnimals().size();
    Drag(*from, *partner);
    if (spawns->ActiveAnimals().size() >= before) failed_.insert(key);
    if (spawns->ActiveAnimals().size() < before) {
      // The floor has changed, so pairs that failed before are worth another try.
      failed_.clear();
      ++merges;
      if (hero) {
        ++heroes;
        if (heroes == 1) Milestone("first hero (" + d->animalType.name + ")");
      }
    }
    // A failed drag also uses up the look; failed_ makes the next look choose another pair.
    return true;
  }
  return false;
}

void AutoPlayer::Drag(Animal& from, Animal& onto) {
  // Both positions are copied before the first event, since the handlers may move the animals.
  const Vector3 start = from.transform().position();
  const Vector3 target = onto.transform().position();
  PointerEventData e = PointerAt(start);
  from.OnPointerDown(e);
  e = PointerAt(target);
  // Marks the gesture as a drag and not a click. A single drag event jumps straight to the target,
  // and the release reuses it, so the drop lands at the same point.
  e.dragging = true;
  e.eligibleForClick = false;
  from.OnPointerDrag(e);
  from.OnPointerUp(e);
}

}  // namespace zoomix
