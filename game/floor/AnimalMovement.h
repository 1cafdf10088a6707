// AnimalMovement: the walking component of every animal. A walk goes in a straight line from where
// the animal stands to a destination in a fixed number of frames (its length in seconds counted in
// fixed steps of 0.02 s per rendered frame), so distance changes the pace, not the duration. A baby
// leaving a jail jumps along an arc instead (MoveFromJail). Every destination is tested against the
// ground first (GroundManager); a walk that fails the test is dropped without its callback.
#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace zoomix {

class Animal;

class AnimalMovement : public Component {
 public:
  // Seconds of one walk at speed scale 1.
  static constexpr float speed = 1.6f;

  Animal* animal = nullptr;
  float maxDistance = 2.5f;  // the largest step of a random walk on each axis

  // Starts a walk; a ready animal's walk under way is stopped first, a walk started while the
  // animal is not ready runs beside the earlier one.
  void StartMove(Vector3 des, std::function<void()> onCompleteAction, float delay, float speedScale);
  void StopMove();
  // The arc from a jail to `des` in `duration` seconds, then onCompleteAction. False (and nothing
  // done) when the animal is carried or `des` fails the ground test.
  bool MoveFromJail(Vector3 des, float duration, std::function<void()> onCompleteAction, float delay);
  void CheckFlipSprite(Vector3 des);
  // A random destination within maxDistance that passes the ground test; else the position.
  Vector3 GetRandomPosition() const;
  bool IsWalking() const;

 private:
  Routine Move(Vector3 des, float length, std::function<void()> onCompleteAction, float delay);

  RoutineHandle walk_;
};

}  // namespace zoomix
