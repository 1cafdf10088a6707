/*
 * Pays an animal's gold through two routines that share one clock. AutoSpawn sleeps until the
 * running cycle ends, then starts PayOne, which holds the animal still, pays and squashes the
 * picture; a direct SpawnCoin call starts the same PayOne. cycleStart_ is the truth while
 * counting_ is set, and counted_ holds the elapsed seconds while it is not, so starting and
 * pausing must convert one into the other.
 */
#include "game/floor/AnimalSpawnCoin.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/catalog/AnimalData.h"
#include "game/catalog/AnimalManager.h"
#include "game/floor/Animal.h"
#include "game/floor/AnimalMovement.h"
#include "game/floor/CoinSpawner.h"
#include "game/floor/SpawnManager.h"

namespace zoomix {

// Stopping first moves any running count into counted_, and the start is then set back by that
// much: with 3 s counted at time 100, cycleStart_ becomes 97. An earlyStart of 0.1 or more
// replaces the length of the first cycle only.
void AnimalSpawnCoin::StartAutoSpawnCoin(std::function<void()> onSpawnedCoin, float earlyStart) {
  StopAutoSpawnCoin();
  cycleStart_ = Time::timeAsDouble() - counted_;
  counting_ = true;
  production_ = StartCoroutine(AutoSpawn(std::move(onSpawnedCoin), earlyStart));
}

void AnimalSpawnCoin::StopAutoSpawnCoin() {
  PauseCount();
  if (production_) StopCoroutine(production_);
  production_ = RoutineHandle{};
}

bool AnimalSpawnCoin::IsProducing() const { return production_.IsRunning(); }

float AnimalSpawnCoin::spawnCoinTimer() const {
  return static_cast<float>(counting_ ? Time::timeAsDouble() - cycleStart_ : counted_);
}

// Switched off, its routines end: the count keeps what it had, as a stop keeps it.
void AnimalSpawnCoin::OnDisable() { PauseCount(); }

bool AnimalSpawnCoin::Standing() const {
  return animal && gameObject().activeInHierarchy() && (animal->isReady() || animal->isDragging);
}

// Resets both forms of the count, so a payment made while production is stopped also clears the
// saved seconds.
void AnimalSpawnCoin::RestartCount() {
  cycleStart_ = Time::timeAsDouble();
  counted_ = 0.0;
}

// The guard matters: a second pause would otherwise overwrite counted_ from a stale cycleStart_.
void AnimalSpawnCoin::PauseCount() {
  if (!counting_) return;
  counted_ = Time::timeAsDouble() - cycleStart_;
  counting_ = false;
}

void AnimalSpawnCoin::CheckStandingNextFrame() {
  if (!IsProducing() || standingCheck_.IsRunning() || !gameObject().activeInHierarchy()) return;
  standingCheck_ = StartCoroutine(StopUnlessStanding());
}

Routine AnimalSpawnCoin::StopUnlessStanding() {
  co_await NextFrame{};
  // Cleared before the test so that a later request can start a new check.
  standingCheck_ = RoutineHandle{};
  if (!Standing()) StopAutoSpawnCoin();
}

// With an interval of 10 and a cycle begun at 100, the loop sleeps until 110. If a tap at 104
// restarted the count, only 6 s have passed on waking, so it pays nothing and waits 104 + 10 - 110
// = 4 s more.
Routine AnimalSpawnCoin::AutoSpawn(std::function<void()> onSpawnedCoin, float earlyStart) {
  const AnimalData* entry = animal ? animal->GetAnimalData() : nullptr;
  const float interval = entry ? static_cast<float>(std::max(1, entry->interval)) : 1.0f;
  float duration = earlyStart < 0.1f ? interval : earlyStart;
  while (Standing()) {
    const double now = Time::timeAsDouble();
    // The same slack as a timed wait's, so the wake-up below finds its cycle over.
    if (now - cycleStart_ + 1e-6 >= duration) {
      duration = interval;
      SpawnCoin(onSpawnedCoin, 1.0f);
      RestartCount();
    }
    // A tap during the wait restarts the count: the loop then waits for the rest of the new cycle.
    co_await WaitForSeconds{static_cast<float>(cycleStart_ + duration - now)};
  }
  PauseCount();
  production_ = RoutineHandle{};
}

void AnimalSpawnCoin::SpawnCoin(std::function<void()> onSpawnedCoin, float percentage) {
  StartCoroutine(PayOne(std::move(onSpawnedCoin), percentage));
}

Routine AnimalSpawnCoin::PayOne(std::function<void()> onSpawnedCoin, float percentage) {
  RestartCount();
  if (animal && animal->animalMovement) animal->animalMovement->StopMove();
  const AnimalData* entry = animal ? animal->GetAnimalData() : nullptr;
  const AnimalManager* animals = AnimalManager::Instance();
  const float gold = entry && animals ? animals->GetGold(*entry) : 0.0f;
  const float amount = std::max(1.0f, gold * percentage);
  co_await WaitForSeconds{stoppingDuration};
  const std::int32_t world = animal ? animal->WorldIndex() : -1;
  const Vector3 at = transform().position() + GetCoinTextOffset();
  if (CoinSpawner* coins = CoinSpawner::Instance()) {
    coins->SpawnCoin(world, Vector2(at.x, at.y), amount, std::move(onSpawnedCoin));
  } else if (onSpawnedCoin) {
    onSpawnedCoin();
  }
  if (animal && !animal->isDragging && animal->render) {
    const SpawnManager* spawns = SpawnManager::Instance();
    const Vector3 rest = spawns ? spawns->animalMaxScale : Vector3(0.8f, 0.8f, 1);
    Transform& pic = animal->render->transform();
    // A punch cut short leaves the picture at an in-between scale, so the rest scale is restored
    // before the next one starts.
    squash_.Kill();
    pic.SetLocalScale(rest);
    if (!animal->OnScreen()) co_return;  // a squash nobody sees is left out
    const float d = -0.2f * rest.x;
    squash_ = Tweens::PunchScale(pic, Vector3(d, d, d), 0.25f, 0, 1.0f).OnComplete([&pic, rest] {
      pic.SetLocalScale(rest);
    });
  }
}

Vector3 AnimalSpawnCoin::GetCoinTextOffset() const {
  const AnimalData* entry = animal ? animal->GetAnimalData() : nullptr;
  if (!entry) return coinTextOffsets[0];
  const int level = entry->level;
  if (level == static_cast<int>(AnimalLevel::Golden)) return coinTextOffsets[0];
  // Levels count from 1 and the array from 0: level 3 reads index 2, and anything above 4 reads
  // the last offset.
  const int i = std::clamp(level - 1, 0, static_cast<int>(coinTextOffsets.size()) - 1);
  return coinTextOffsets[static_cast<std::size_t>(i)];
}

}  // namespace zoomix
