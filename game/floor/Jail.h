// Jail: the jail of one species of a zone, standing in a world. It takes the species' heroes (two
// merged Adults) and, for each, is broken open by the jail-break show: the break releases a Baby of
// the zone's next species (by jail quality a Teen or an Adult once the player has reached the
// species after it), or, for the zone's last species, pays the zone reward and unlocks the next
// zone. Its avatar shows what it will release, shaking while the player never had that species.
//
// Object tree (Jail::Template): the root carries this component and the Animator (trigger "drop",
// bool "avatarShake", the drop state with its JailDropStateBehaviour); children "Picture" (the
// jail), "Avatar", "Attack" and "Break" (frame players of the show) and "DiamondExplosion" (the
// zone-completion burst with its ParticleController).
#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace zoomix {

class Animal;
class AnimalSpawner;
class AnimationController;
class Animator;
class GameObject;
class ParticleController;
class ParticleSystem;
class Transform;
class SpriteRenderer;
class ZoneManager;
struct AnimalData;

class Jail : public Component {
 public:
  // Catalogue entries: the jail's own species at Hero level, the next species at Adult, Teen and
  // Baby level (nullptr when there is no next species).
  const AnimalData* hero = nullptr;
  const AnimalData* adult = nullptr;
  const AnimalData* teen = nullptr;
  const AnimalData* baby = nullptr;
  std::int32_t heroTypeId = 0;
  std::int32_t babyTypeId = 0;  // 0: none

  // Template values.
  SpriteRenderer* avatar = nullptr;
  SpriteRenderer* jail = nullptr;
  AnimationController* attackAnimation = nullptr;
  AnimationController* breakAnimation = nullptr;
  Animator* animator = nullptr;
  ParticleSystem* diamondExplosion = nullptr;
  ParticleController* diamondGather = nullptr;

  std::deque<Animal*> heroQueue;
  bool isBreaking = false;
  std::int32_t jailWorldIndex = 0;
  std::int32_t jailID = 0;
  std::int32_t jailLevel = 0;
  AnimalSpawner* animalSpawner = nullptr;
  ZoneManager* zoneManager = nullptr;
  bool isDropping = false;
  bool isUnlocked = false;
  Animal* newAnimal = nullptr;
  bool newAnimalFlag = false;

  void Start() override;

  // The jail template at `at` under `parent`, its picture scaled by pictureScale.
  static GameObject* Template(Transform* parent, const std::string& name, Vector3 at, float pictureScale);

  void SetTypeID(int index);
  void FetchAnimalDataFromManager();
  bool IsLastAnimal() const { return baby == nullptr; }
  bool IsNextWorldFree(const Animal& animal) const;
  void PutHero(Animal* hero);
  void CheckQueue();
  void SetJailLevel();
  void SetJailWorldIndex(std::int32_t worldIndex) { jailWorldIndex = worldIndex; }
  std::int32_t GetJailWorldIndex() const { return jailWorldIndex; }
  void SetJailID(std::int32_t id) { jailID = id; }
  std::int32_t GetJailID() const { return jailID; }
  std::int32_t GetJailLevel() const { return jailLevel; }
  // The zone index of the jail's spawner.
  std::int32_t ZoneIndex() const;
  void SpawnBaby();
  bool ApplyRandomCondition() const;
  const AnimalData* GetRandomAnimal() const;
  // The entry for a draw r in [0, 1] with the jail's quality row: baby, teen or adult by the
  // row's shares, and baby when r lies above all three.
  const AnimalData* AnimalForDraw(float r) const;
  void UpdateAvatar();
  void DropdownAnimation();
  Routine WaitForDropping();
  void ShowCase();
  void ShowCaseTransition();
  void RewardDiamond();

 private:
  Routine BreakOut(Handle<Animal> hero);
  void SyncAvatarShake();
  Routine CompleteZone();
  // The two endings of a release, for the animal and flag of that release.
  void EndRelease(Animal* released, const AnimalData* entry, bool isNew, bool otherWorld);
};

}  // namespace zoomix
