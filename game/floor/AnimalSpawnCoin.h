// AnimalSpawnCoin: the gold production of one animal. While the animal stands ready (or is carried)
// the cycle's time counts; at the end of each cycle (the entry's interval) the animal stops, and
// after a short pause pays one cycle's gold through CoinSpawner with a squash of its picture. A tap
// pays a share of a cycle and restarts the count.
//
// The count is a deadline, not a sum of frame times: the production routine sleeps until the
// cycle ends, so a zoo of hundreds of animals costs nothing between payments. Production stops
// when the animal no longer stands ready (nor is carried) at the next frame (the animal tells it
// when that may be so); time out of production does not count towards the cycle.
#pragma once
#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace zoomix {

class Animal;

class AnimalSpawnCoin : public Component {
 public:
  Animal* animal = nullptr;
  float stoppingDuration = 0.4f;
  // Where the coin label rises, per level (Baby, Teen, Adult, Hero); a Golden animal uses the first.
  std::array<Vector3, 4> coinTextOffsets{Vector3(0, 0.9f, 0), Vector3(0, 1.2f, 0), Vector3(0, 1.5f, 0),
                                         Vector3(0, 1.7f, 0)};

  void StartAutoSpawnCoin(std::function<void()> onSpawnedCoin, float earlyStart);
  void StopAutoSpawnCoin();
  // One coin of `percentage` of a cycle, after the pause.
  void SpawnCoin(std::function<void()> onSpawnedCoin, float percentage);
  Vector3 GetCoinTextOffset() const;
  bool IsProducing() const;
  void OnDisable() override;
  // Seconds counted in the current cycle.
  float spawnCoinTimer() const;
  // The animal may have stopped standing ready: production ends at the next frame unless it stands
  // ready (or is carried) again by then.
  void CheckStandingNextFrame();

 private:
  Routine AutoSpawn(std::function<void()> onSpawnedCoin, float earlyStart);
  Routine PayOne(std::function<void()> onSpawnedCoin, float percentage);
  Routine StopUnlessStanding();
  bool Standing() const;
  void RestartCount();
  void PauseCount();

  RoutineHandle production_;
  RoutineHandle standingCheck_;
  double cycleStart_ = 0.0;  // game time the running count began (while producing)
  double counted_ = 0.0;     // seconds counted before production last stopped
  bool counting_ = false;    // cycleStart_ holds the running count
  Tween squash_;
};

}  // namespace zoomix
