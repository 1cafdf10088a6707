// AnimalSpawnCoin: the gold production of one animal. While the animal stands ready (or is carried)
// a routine counts the frame time; at the end of each cycle (the entry's interval) the animal stops,
// and after a short pause pays one cycle's gold through CoinSpawner with a squash of its picture. A
// tap pays a share of a cycle and restarts the count.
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
  float spawnCoinTimer = 0.0f;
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

 private:
  Routine AutoSpawn(std::function<void()> onSpawnedCoin, float earlyStart);
  Routine PayOne(std::function<void()> onSpawnedCoin, float percentage);

  RoutineHandle production_;
  Tween squash_;
};

}  // namespace zoomix
