// SpawnerAgent: a delivery agent of a zone, which carries a closed basket over the floor and lets it
// go above its landing point. AirAgent is an owl that flies across the screen in an arc (low or
// high, more often high as the spawn-time level rises) and drops the basket; GroundAgent is a
// keeper who walks in and sets it down. Each flight keeps its own state: an agent sent again before
// it has let go lands the pending basket first, so no basket is lost or doubled.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace zoomix {

class GameObject;
class Transform;

class SpawnerAgent : public Component {
 public:
  using Dropped = std::function<void(GameObject&)>;

  float birdSpeed = 4.0f;
  std::int32_t birdToRight = 1;
  bool babyDropped = true;
  std::int32_t zoneIndex = 0;
  GameObject* box = nullptr;  // "SpawnerAgent/Pivot/Box", the carried basket

  // Flies the path and lets the animal object go above pos.
  void DeliverAnimal(GameObject* animalToSpawn, Vector3 pos, Dropped callBack);
  virtual void DeliverMode(GameObject& animalT, Dropped onAnimalDropped, Vector3 dropPoint) = 0;
  // Where the flight starts, in world units.
  virtual Vector3 RandomAgentPosition(Vector3 dropPoint);
  void ShowBox(bool on);
  bool Flying() const { return flight_.IsActive(); }

 protected:
  // Screen x of the start side (-50 or width + 50) and the side chosen.
  float PickStartScreenX();

 private:
  void LetGo();

  Tween flight_;
  Handle<GameObject> pendingAnimal_;
  Vector3 pendingPoint_{};
  Dropped pendingCallback_;
};

class AirAgent : public SpawnerAgent {
 public:
  float dropSpeed = 0.5f;
  Vector3 punchScale{0.2f, -0.2f, 1.0f};
  float maxRatio = 1.0f;
  float minRatio = 0.2f;

  void DeliverMode(GameObject& animalT, Dropped onAnimalDropped, Vector3 dropPoint) override;
  Vector3 RandomAgentPosition(Vector3 dropPoint) override;
  bool IsOwlDelivery() const;
  // The chance of a low flight at a spawn-time level of a zone with `levels` levels.
  static float LowFlightChance(float maxRatio, float minRatio, int levels, int level);
};

class GroundAgent : public SpawnerAgent {
 public:
  void DeliverMode(GameObject& animalT, Dropped onAnimalDropped, Vector3 dropPoint) override;
  Vector3 RandomAgentPosition(Vector3 dropPoint) override;
};

}  // namespace zoomix
