#include "game/floor/AnimalMovement.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tweens.h"
#include "game/catalog/ZoneManager.h"
#include "game/floor/Animal.h"
#include "game/floor/GroundManager.h"
#include "game/floor/MatchingSystem.h"

namespace zoomix {
namespace {

bool IsCarried(const Animal* animal) {
  const MatchingSystem* matching = MatchingSystem::Existing();
  return animal && matching && matching->draggingObject == &animal->gameObject();
}

bool PassesGround(const Animal* animal, Vector3 des, std::int32_t world) {
  const GroundManager* ground = GroundManager::Instance();
  if (!ground || !animal || !animal->coll) return true;
  return ground->IsDestinationValid(*animal->coll, des, world);
}

// Out of sight a walk wakes once every few frames: nobody sees the steps between, and a zoo of
// hundreds of animals walks mostly in worlds off screen.
constexpr int kHiddenStride = 8;

std::int32_t WorldOnScreen() {
  const ZoneManager* zones = ZoneManager::Instance();
  return zones ? zones->GetCurrentWorldIndex() : 0;
}

}  // namespace

void AnimalMovement::StartMove(Vector3 des, std::function<void()> onCompleteAction, float delay, float speedScale) {
  if (animal && animal->isReady()) StopMove();
  const float scale = speedScale > 0.0f ? speedScale : 1.0f;
  walk_ = StartCoroutine(Move(des, speed / scale, std::move(onCompleteAction), delay));
}

void AnimalMovement::StopMove() {
  if (walk_) StopCoroutine(walk_);
  walk_ = RoutineHandle{};
}

bool AnimalMovement::IsWalking() const { return walk_.IsRunning(); }

Routine AnimalMovement::Move(Vector3 des, float length, std::function<void()> onCompleteAction, float delay) {
  if (IsCarried(animal)) co_return;
  // The walk is tested on the ground of the world on screen: all grounds stand at one place.
  if (!PassesGround(animal, des, WorldOnScreen())) co_return;
  co_await WaitForSeconds{delay};
  CheckFlipSprite(des);
  const Vector3 origin = transform().position();
  float t = 0.0f;
  for (;;) {
    if (t > length || (animal && animal->isDragging)) {
      if (animal) animal->EnableCollider(true);
      if (onCompleteAction) onCompleteAction();
      co_return;
    }
    transform().SetPosition(origin + (des - origin) * (t / length));
    // A walk is a fixed number of frames: each rendered frame adds the fixed step.
    if (!animal || animal->OnScreen()) {
      co_await NextFrame{};
      t += Time::fixedDeltaTime();
      continue;
    }
    // Off screen the walk takes the same frames in strides (the same sum, so it ends on the same
    // frame), waiting half a frame short of the stride so a steady frame rate wakes it on time.
    int frames = 0;
    for (float u = t; frames < kHiddenStride && u <= length; ++frames) u += Time::fixedDeltaTime();
    frames = std::max(frames, 1);
    co_await WaitForSeconds{(static_cast<float>(frames) - 0.5f) * Time::deltaTime()};
    for (int k = 0; k < frames; ++k) t += Time::fixedDeltaTime();
  }
}

bool AnimalMovement::MoveFromJail(Vector3 des, float duration, std::function<void()> onCompleteAction, float delay) {
  if (IsCarried(animal) || !PassesGround(animal, des, WorldOnScreen())) return false;
  CheckFlipSprite(des);
  const Vector3 s = transform().position();
  const Vector3 m((s.x + des.x) / 2.0f, s.y + Random::Range(0.5f, 1.0f), (s.z + des.z) / 2.0f);
  Tween path = Tweens::Path(transform(), {m, des}, duration, 10).SetEase(Ease::Linear).SetDelay(delay);
  if (onCompleteAction) path.OnComplete(std::move(onCompleteAction));
  return true;
}

void AnimalMovement::CheckFlipSprite(Vector3 des) {
  // Pictures face left; walking right mirrors the whole animal.
  const bool right = des.x > transform().position().x;
  transform().SetLocalEulerAngles(Vector3(0, right ? 180.0f : 0.0f, 0));
}

Vector3 AnimalMovement::GetRandomPosition() const {
  const Vector3 here = transform().position();
  const std::int32_t world = animal ? animal->WorldIndex() : 0;
  for (int attempt = 0; attempt < 10; ++attempt) {
    const float sy = Random::Value() < 0.5f ? -1.0f : 1.0f;
    const float sx = Random::Value() < 0.5f ? -1.0f : 1.0f;
    const float dx = Random::Range(0.0f, maxDistance);
    const float dy = Random::Range(0.0f, maxDistance);
    const Vector3 candidate(here.x + sx * dx, here.y + sy * dy, 0);
    if (PassesGround(animal, candidate, world)) return candidate;
  }
  return here;
}

}  // namespace zoomix
