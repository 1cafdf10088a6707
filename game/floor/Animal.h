// Animal: one animal standing on the zoo floor, a pooled object (SpawnManager) showing one catalogue
// entry. It walks (AnimalMovement), pays gold every cycle (AnimalSpawnCoin), sits in a wobbling
// closed basket until tapped (the tap opens it in a puff of smoke), can be picked up, carried and
// dropped, and merges when dropped on a twin (MatchingSystem). A baby freed from a jail of another
// world hops into its own world (TransitionAnimation).
//
// Object tree (built by AnimalTemplate): the root carries the three collider outlines, this
// component, AnimalMovement, AnimalSpawnCoin and a SortingGroup (lifts a touched animal); children
// "Render" (the picture), "Shadow", "Smoke" (the puff's picture and its Animator) and
// "HeroAttack" (the frames a hero plays at its jail).
#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/render/Sprite.h"

namespace zoomix {

class Animator;
class GameObject;
class Transform;
class AnimalMovement;
class AnimalSpawnCoin;
class AnimationController;
class Collider2D;
class PolygonCollider2D;
class SortingGroup;
class SpriteRenderer;
struct AnimalData;

// An event with one bool: raised with true when the animal is enabled, false when disabled.
using ToggleEvent = Event<bool>;

class Animal : public Component, public IPointerHandler {
 public:
  // Template values (set by AnimalTemplate).
  SpriteRenderer* render = nullptr;
  SpriteRenderer* shadow = nullptr;
  SpriteRenderer* smokeRender = nullptr;
  Animator* smokeAnimator = nullptr;
  std::array<PolygonCollider2D*, 3> colls{};
  PolygonCollider2D* coll = nullptr;
  SortingGroup* sortingGroup = nullptr;
  SpritePtr defaultSprite;
  AnimalMovement* animalMovement = nullptr;
  AnimalSpawnCoin* animalSpawnCoin = nullptr;
  // The frame player of a hero's attack at its jail (the jail-break show fills it in).
  AnimationController* heroAttackAnimation = nullptr;
  float goldPercentageOnTap = 0.1f;

  ToggleEvent OnStatusChanged;

  // Touch and state.
  bool isDragging = false;
  Vector3 _touchOffset{};
  bool lockFlag = true;
  Vector3 tutOriginalPosition{};
  bool playCallbackAfterSmoke = true;
  bool onSequences = false;
  bool onPointerDown = false;
  ContactFilter2D filter2D{};

  void Awake() override;
  void OnDestroy() override;

  // The entry shown; nullptr while the object sits in the pool.
  const AnimalData* GetAnimalData() const { return animalData_; }
  void SetAnimalData(const AnimalData* animalData);
  // The species' world, -1 without an entry.
  std::int32_t WorldIndex() const;
  // True while the camera shows the animal's layer (its world is on screen).
  bool OnScreen() const;
  AnimalMovement* GetAnimalMovement() const { return animalMovement; }

  // Counts every change of any animal's entry (the population count is cached on it).
  static std::uint64_t entryChanges() { return entryChanges_; }

  bool isReady() const { return isReady_; }
  void SetIsReady(bool ready);

  void SetCollider();
  void RefreshPoints();
  void SetSprite(bool on);
  void SetSprite(SpritePtr sprite);
  void SetDress();
  void EnableAnimal();
  void DisableAnimal();
  void EnableCollider(bool on);
  void StopAnimal();
  void PlaySmoke(bool playCallback);
  void PostSmokeAnimation();
  void LockAnimal(bool value);
  bool GetAnimalLockStatus() const { return lockFlag; }
  bool BoxPunching() const { return boxPunching_; }
  void SetBoxPunching(bool value);
  void CanInterruptCurrentMove(bool enable) { SetIsReady(enable); }
  void MoveAndSpawnCoin();
  void MoveAndSpawnCoinFromPlayerData();
  void AutoSpawnCoin(float earlySpawnCoin);
  void NotifyOpenNewAnimal(Animal* animal, const AnimalData* animalData);
  void TransitionAnimation();
  // Lifts the touched animal above the others (AnimalManager::SetAnimalOnTop).
  void SetSortingOrder(int order);

  // Back to the pooled state: no entry, closed-basket flags as made, touch state cleared.
  void ResetForPool();
  // Shows or hides the picture and the shadow together (the showcase hides a celebrated animal).
  void SetPictureVisible(bool visible);

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerDrag(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;

  // Drawing order of a picture at local height y: round(-(y * 100)), halves to even. The animal's
  // picture and smoke (one in front) follow the height of the animal as it moves.
  static constexpr float kOrderPerUnit = -100.0f;
  static int OrderForHeight(float y);
  // The animal template: the object tree above, inactive-ready, under `parent`.
  static GameObject* Template(Transform* parent);

 private:
  Routine WaitAndRestart();
  Routine BoxWobble(float delay);
  Vector3 PointerWorld(Vector2 screen) const;
  void ClearTouchState();
  void ResumeOrReturn();
  // Production runs while the animal stands ready or is carried: tells it when neither may hold.
  void NoteStanding();

  static inline std::uint64_t entryChanges_ = 0;
  const AnimalData* animalData_ = nullptr;
  bool isReady_ = false;
  bool boxPunching_ = false;
  RoutineHandle wobbleRoutine_;
  RoutineHandle releaseTimer_;
};

}  // namespace zoomix
