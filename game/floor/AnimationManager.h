// AnimationManager: conducts the show that plays when a hero enters its jail, in two strands.
// The hero strand runs at once for every hero: the hero attacks with the frames of its element,
// vanishes in smoke and a removal effect shows at its place; for a zone's last species a golden
// animal appears there when the effect ends and, once the zone reward is paid, the next zone opens.
// The jail strand is queued and played one jail at a time: the jail is hit, breaks, releases its
// animal (Jail::SpawnBaby) and drops back in. Each hero strand keeps its own jail and effect, so
// heroes breaking jails at the same time never mix up their golden animals.
#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Singleton.h"
#include "engine/render/Sprite.h"

namespace zoomix {

class Animal;
class GameObject;
class Jail;
class ZoneManager;
struct Sound;

// One animation's pictures.
struct SpriteList {
  std::vector<SpritePtr> spriteList;
};

class AnimationManager : public Component, public Singleton<AnimationManager> {
 public:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The removal effect taken most recently.
  GameObject* heroRemover = nullptr;
  // Scene values: the speed of the whole show and the jail strand's waits (seconds at speed 1).
  float timeScale = 1.0f;
  float jailAttackDelay = 0.5f;
  float jailBreakDelay = 0.8f;
  float jailRemoveDelay = 0.6f;
  float jailSpawnDelay = 0.0f;
  // Frames per element (DecorType 0..3) with their seconds per frame, and the break frames.
  std::vector<SpriteList> animalAttackEffects;
  std::vector<float> animalFrameRate;
  std::vector<SpriteList> jailAttackEffects;
  std::vector<float> jailFrameRate;
  std::vector<SpritePtr> jailBreakAnimations;
  float jailBreakFrameRate = 0.1f;

  // A zone's diamond burst is playing; a zone completion is pending (both set by the jail).
  bool diamondExplosionPlaying = false;
  bool triggerUnlockZone = false;
  // The jail of the hero strand started last, and the jail whose completion opens the next zone.
  Jail* curJail = nullptr;
  Jail* jailToUnlockZone = nullptr;
  std::deque<Routine> postAnimationQueue;
  RoutineHandle currentPostAnimation;
  ZoneManager* zoneManager = nullptr;

  // The hero strand; it queues the jail strand on its first step. The jail's break awaits it.
  Routine StartJailBreakAnimation(Handle<Animal> hero, Handle<Jail> jail);
  // The jail strand: hit, break, release, drop-in.
  Routine PostAnimation(Handle<Jail> jail);
  // Starts the next queued jail strand when none is playing (every frame).
  void DequeuePostAnimation();
  // The removal effect at the hero's place; after delayToRemove the hero goes back to the pool.
  Routine RemoveHero(Handle<Animal> hero, Handle<Jail> jail, float delayToRemove);
  // The golden animal of the last started strand's jail at its effect's place.
  void SpawnGoldenAnimal();
  // The golden animal of `jail`'s species at `position`, then the wait that opens the next zone.
  void SpawnGoldenAnimal(Jail* jail, Vector3 position);
  // The element's attack ("up") and jail hit ("down") sounds; none for another value.
  const Sound* GetAnimalSoundEffect(std::int32_t decorType) const;
  const Sound* GetJailSoundEffect(std::int32_t decorType) const;

  // Jail strands waiting (the one playing not counted).
  std::size_t queuedJailStrands() const { return postAnimationQueue.size(); }
  bool jailStrandPlaying() const { return currentPostAnimation.IsRunning(); }

 private:
  void LoadFrames();
  Routine WaitAndUnlockZone(Handle<Jail> jail);
  float Scaled(float seconds) const { return seconds / (timeScale > 0.0f ? timeScale : 1.0f); }
};

}  // namespace zoomix
