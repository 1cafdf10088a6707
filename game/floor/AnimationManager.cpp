/*
 * Fills the frame lists once, then conducts each jail break through coroutines.
 * StartJailBreakAnimation loads the pictures, pace and sounds of the hero's element into the
 * controllers of hero and jail, pushes a PostAnimation into postAnimationQueue and wakes Update,
 * which starts the front entry when no other is running. RemoveHero shows the effect and, for a
 * zone's last species, leads through SpawnGoldenAnimal to WaitAndUnlockZone. Hero and jail travel
 * as handles and are looked up anew after a wait, since either may be destroyed while a strand
 * sleeps.
 */
#include "game/floor/AnimationManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "game/catalog/AnimalData.h"
#include "game/catalog/AnimalManager.h"
#include "game/catalog/ZoneManager.h"
#include "game/floor/Animal.h"
#include "game/floor/AnimalSpawner.h"
#include "game/floor/AnimationController.h"
#include "game/floor/AnimationRemover.h"
#include "game/audio/AudioManager.h"
#include "game/floor/HeroRemoverManager.h"
#include "game/floor/Jail.h"
#include "game/floor/SpawnManager.h"

namespace zoomix {
namespace {

// Baked frame names (tools/baker, Effects atlas), by element in DecorType order.
const char* const kElementTags[4] = {"FIRE", "THUNDER", "ICE", "BLADE"};
constexpr int kAttackFrames = 6;
constexpr int kJailHitFrames = 4;
constexpr int kJailBreakFrames = 6;
constexpr float kAttackFrameRate = 0.07f;
constexpr float kJailHitFrameRate = 0.1f;
constexpr float kJailBreakFrameRate = 0.1f;
constexpr float kHeroRemoveDelay = 1.0f;

// Picture numbers start at 1, so JAIL_BREAK_ with a count of 6 asks for JAIL_BREAK_1 to
// JAIL_BREAK_6. A name without a picture is skipped: the list may be shorter than count, or empty,
// but holds no null entry.
std::vector<SpritePtr> Frames(const std::string& prefix, int count) {
  std::vector<SpritePtr> frames;
  for (int i = 1; i <= count; ++i) {
    if (SpritePtr s = Sprites::Get(prefix + std::to_string(i))) frames.push_back(std::move(s));
  }
  return frames;
}

// Clamps the index instead of rejecting it: in a list of four, -1 gives entry 0 and 7 gives entry
// 3, so null means an empty list. The pointer goes stale when the list is refilled.
template <class T>
const T* At(const std::vector<T>& list, std::int32_t index) {
  if (list.empty()) return nullptr;
  return &list[static_cast<std::size_t>(std::clamp<std::int32_t>(index, 0, static_cast<std::int32_t>(list.size()) - 1))];
}

}  // namespace

void AnimationManager::Awake() {
  if (!ClaimInstance()) return;
  LoadFrames();
}

// Entry i of the element lists belongs to DecorType value i, because StartJailBreakAnimation
// indexes them with the cast enum; the tags, and the 4 in both assign calls, have to keep in step
// with it.
void AnimationManager::LoadFrames() {
  animalAttackEffects.clear();
  jailAttackEffects.clear();
  for (const char* tag : kElementTags) {
    animalAttackEffects.push_back({Frames(std::string("ATTACK_") + tag + "_", kAttackFrames)});
    jailAttackEffects.push_back({Frames(std::string("JAIL_HIT_") + tag + "_", kJailHitFrames)});
  }
  animalFrameRate.assign(4, kAttackFrameRate);
  jailFrameRate.assign(4, kJailHitFrameRate);
  jailBreakAnimations = Frames("JAIL_BREAK_", kJailBreakFrames);
  jailBreakFrameRate = kJailBreakFrameRate;
}

void AnimationManager::Start() {
  postAnimationQueue.clear();
  zoneManager = ZoneManager::Instance();
}

void AnimationManager::OnDestroy() {
  postAnimationQueue.clear();
  ReleaseInstance();
}

void AnimationManager::Update() {
  // Nothing queued: the frame passes leave the manager alone until a strand queues its ending.
  if (postAnimationQueue.empty()) {
    // ResumeUpdate in StartJailBreakAnimation undoes this pause, so other code that queues a
    // strand must call it too, or the strand may wait unstarted.
    PauseUpdate();
    return;
  }
  DequeuePostAnimation();
}

void AnimationManager::DequeuePostAnimation() {
  if (postAnimationQueue.empty() || currentPostAnimation.IsRunning()) return;
  Routine next = std::move(postAnimationQueue.front());
  postAnimationQueue.pop_front();
  currentPostAnimation = StartCoroutine(std::move(next));
}

// Water uses the ice sounds. A value outside the enum gets no sound, while At still clamps it to a
// frame list, so 7 would show the last element's frames in silence.
const Sound* AnimationManager::GetAnimalSoundEffect(std::int32_t decorType) const {
  const AudioManager* audio = AudioManager::Instance();
  if (!audio) return nullptr;
  switch (static_cast<DecorType>(decorType)) {
    case DecorType::Fire: return audio->GetFireUpAudio();
    case DecorType::Thunder: return audio->GetThunderUpAudio();
    case DecorType::Water: return audio->GetIceUpAudio();
    case DecorType::Blade: return audio->GetBladeUpAudio();
  }
  return nullptr;
}

const Sound* AnimationManager::GetJailSoundEffect(std::int32_t decorType) const {
  const AudioManager* audio = AudioManager::Instance();
  if (!audio) return nullptr;
  switch (static_cast<DecorType>(decorType)) {
    case DecorType::Fire: return audio->GetFireDownAudio();
    case DecorType::Thunder: return audio->GetThunderDownAudio();
    case DecorType::Water: return audio->GetIceDownAudio();
    case DecorType::Blade: return audio->GetBladeDownAudio();
  }
  return nullptr;
}

// Ends at once, with no jail strand queued, when hero or jail is already gone. At speed 1 with the
// paces set by LoadFrames, its waits add up to (0.1 + 0.1) * 0.5 + 0.1 + 1.0 = 1.2 seconds.
Routine AnimationManager::StartJailBreakAnimation(Handle<Animal> hero, Handle<Jail> jail) {
  Animal* h = hero.Get();
  Jail* j = jail.Get();
  if (!h || !j) co_return;
  curJail = j;
  const AnimalManager* animals = AnimalManager::Instance();
  const AnimalData* heroData = h->GetAnimalData();
  const std::int32_t d = animals && heroData ? static_cast<std::int32_t>(animals->GetDecorType(*heroData)) : 0;
  const SpriteList* attack = At(animalAttackEffects, d);
  const float* attackRate = At(animalFrameRate, d);
  const SpriteList* hit = At(jailAttackEffects, d);
  const float* hitRate = At(jailFrameRate, d);
  const float attackSeconds = attackRate ? *attackRate : kAttackFrameRate;
  const float hitSeconds = hitRate ? *hitRate : kJailHitFrameRate;

  if (AnimationController* heroAttack = h->heroAttackAnimation) {
    if (SpriteRenderer* picture = heroAttack->animationSprite; picture && h->render) {
      picture->SetSortingOrder(h->render->sortingOrder() + 2);
    }
    heroAttack->LoadFrames(attack ? attack->spriteList : std::vector<SpritePtr>{}, attackSeconds, GetAnimalSoundEffect(d));
    heroAttack->StartAnimation(timeScale, nullptr);
  }
  if (j->attackAnimation) j->attackAnimation->LoadFrames(hit ? hit->spriteList : std::vector<SpritePtr>{}, hitSeconds, GetJailSoundEffect(d));
  if (j->breakAnimation) j->breakAnimation->LoadFrames(jailBreakAnimations, jailBreakFrameRate, nullptr);
  postAnimationQueue.push_back(PostAnimation(jail));
  ResumeUpdate();

  co_await WaitForSeconds{(jailBreakFrameRate + hitSeconds) * timeScale * 0.5f};
  // The hero is only hidden here: RemoveHero still reads its position to place the effect.
  if (Animal* a = hero.Get()) {
    if (a->render) a->render->SetSprite(nullptr);
    if (a->shadow) a->shadow->SetEnabled(false);
    a->PlaySmoke(false);
  }
  co_await WaitForSeconds{0.1f};
  co_await RemoveHero(hero, jail, kHeroRemoveDelay);
}

// If the hero, the jail or a manager is missing, the effect is skipped, but the wait still runs
// and a hero that is left still goes to the pool. h and j may dangle after the wait, so they are
// used only before it.
Routine AnimationManager::RemoveHero(Handle<Animal> hero, Handle<Jail> jail, float delayToRemove) {
  Animal* h = hero.Get();
  Jail* j = jail.Get();
  HeroRemoverManager* pool = HeroRemoverManager::Instance();
  const AnimalManager* animals = AnimalManager::Instance();
  const ZoneManager* zones = ZoneManager::Instance();
  if (h && j && pool && animals && zones) {
    // This strand's own effect: another hero's strand may take the next one meanwhile.
    GameObject* effectObject = pool->GetFromPool();
    heroRemover = effectObject;
    effectObject->transform().SetPosition(h->transform().position());
    AnimationRemover* effect = effectObject->GetComponent<AnimationRemover>();
    const AnimalData* data = animals->GetAnimalData(j->heroTypeId, static_cast<std::int32_t>(AnimalLevel::Baby));
    const std::int32_t world = data ? data->animalType.worldIndex : j->GetJailWorldIndex();
    const int zone = zones->GetZoneIndexOfWorld(world);
    const auto& orders = animals->animalOrder();
    // True when the jail's species closes its zone's order: with an order of 4, 7, 9 only
    // heroTypeId 9 qualifies. The sign test comes first because a negative zone cast to size_t
    // would become a huge index.
    const bool last = zone >= 0 && static_cast<std::size_t>(zone) < orders.size() &&
                      !orders[static_cast<std::size_t>(zone)].empty() &&
                      orders[static_cast<std::size_t>(zone)].back() == j->heroTypeId;
    const int layer = zones->GetRenderLayer(world);
    if (effect && last) {
      effect->InitAnimation(nullptr, layer);
      // The callback runs when the effect ends, perhaps after the manager or jail is destroyed,
      // hence the handles. It can still read the effect's place because Finish calls back before
      // giving the effect to the pool.
      Handle<AnimationManager> self(this);
      Handle<GameObject> where(effectObject);
      effect->StartRemoveAnimation([self, jail, where] {
        AnimationManager* m = self.Get();
        GameObject* e = where.Get();
        if (m && e) m->SpawnGoldenAnimal(jail.Get(), e->transform().position());
      });
      jailToUnlockZone = j;
    } else if (effect) {
      const AnimalData* heroData = h->GetAnimalData();
      SpritePtr picture = data ? animals->GetAnimalSprite(*data, heroData ? animals->GetDecorType(*heroData) : DecorType::Fire) : nullptr;
      effect->InitAnimation(std::move(picture), layer);
      effect->StartRemoveAnimation(nullptr);
    }
  }
  co_await WaitForSeconds{delayToRemove};
  if (Animal* a = hero.Get(); a && a->GetAnimalData()) {
    a->transform().SetLocalScale(Vector3(0, 0, 0));
    if (SpawnManager* spawns = SpawnManager::Instance()) spawns->BackToPool(a->gameObject());
  }
}

void AnimationManager::SpawnGoldenAnimal() {
  if (curJail && heroRemover) SpawnGoldenAnimal(curJail, heroRemover->transform().position());
}

// The zone wait starts even when no golden data or spawner is found, so opening the next zone does
// not depend on the golden animal appearing.
void AnimationManager::SpawnGoldenAnimal(Jail* jail, Vector3 position) {
  const AnimalManager* animals = AnimalManager::Instance();
  if (!jail || !animals) return;
  if (const AnimalData* golden = animals->GetAnimalData(jail->heroTypeId, static_cast<std::int32_t>(AnimalLevel::Golden));
      golden && jail->animalSpawner) {
    jail->animalSpawner->SpawnGoldenAnimal(Vector3(position.x, position.y, 0), *golden, golden->animalType.worldIndex);
  }
  StartCoroutine(WaitAndUnlockZone(Handle<Jail>(jail)));
}

Routine AnimationManager::WaitAndUnlockZone(Handle<Jail> jail) {
  // The jail strand may release after the golden animal appears: wait for its completion to be
  // pending and its diamonds to be paid, whichever order they come in.
  co_await WaitUntil{[this] { return triggerUnlockZone && !diamondExplosionPlaying; }};
  Jail* j = jail.Get();
  ZoneManager* zones = ZoneManager::Instance();
  if (j && zones) {
    const std::int32_t world = j->GetJailWorldIndex();
    // For a jail in world 3 this asks for the zone after world 3's own, together with world 4.
    zones->UnlockNewZone(zones->GetZoneIndexOfWorld(world) + 1, world + 1);
  }
  // Cleared even if the jail is gone; left set, it would let the next golden animal's wait pass
  // before its own zone is complete.
  triggerUnlockZone = false;
  if (jailToUnlockZone == j) jailToUnlockZone = nullptr;
}

// The waits run even after the jail is destroyed, so the queue keeps its pace: by default 0.5 +
// 0.8 + 0.6 = 1.9 seconds at speed 1, or 0.95 at speed 2, before the release and drop-in.
Routine AnimationManager::PostAnimation(Handle<Jail> jail) {
  co_await WaitForSeconds{Scaled(jailAttackDelay)};
  if (Jail* j = jail.Get(); j && j->attackAnimation) j->attackAnimation->StartAnimation(timeScale, nullptr);
  co_await WaitForSeconds{Scaled(jailBreakDelay)};
  if (Jail* j = jail.Get(); j && j->breakAnimation) j->breakAnimation->StartAnimation(timeScale, nullptr);
  co_await WaitForSeconds{Scaled(jailRemoveDelay)};
  if (Jail* j = jail.Get()) {
    j->SpawnBaby();
    j->DropdownAnimation();
    co_await j->WaitForDropping();
  }
  currentPostAnimation = RoutineHandle{};
}

}  // namespace zoomix
