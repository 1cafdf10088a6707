/*
 * Turns heroes handed to a jail into newly released animals. SetTypeID fixes the hero's species
 * and the one to release; PutHero queues a hero and CheckQueue starts its break, run by the
 * AnimationManager's show or, without one, directly through SpawnBaby. SpawnBaby picks the animal,
 * lets it jump out and leaves the showcase to EndRelease; with no species left to release,
 * CompleteZone pays diamonds instead. A null baby is therefore the mark of a zone's last jail
 * throughout.
 */
#include "game/floor/Jail.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/catalog/AnimalData.h"
#include "game/catalog/AnimalManager.h"
#include "game/catalog/ItemManager.h"
#include "game/catalog/ZoneManager.h"
#include "game/floor/Animal.h"
#include "game/floor/AnimalMovement.h"
#include "game/floor/AnimalSpawner.h"
#include "game/floor/AnimationManager.h"
#include "game/audio/AudioManager.h"
#include "game/floor/FloorArt.h"
#include "game/floor/JailManager.h"
#include "game/floor/ParticleController.h"
#include "game/floor/ShowCaseManager.h"
#include "game/floor/SpawnManager.h"
#include "game/state/PlayerManager.h"

namespace zoomix {
namespace {

// The species ids of a zone in their order, or null when the manager or the zone does not exist.
// The callers below read the entry after a species as its successor.
const std::vector<std::int32_t>* ZoneOrder(std::int32_t zone) {
  const AnimalManager* animals = AnimalManager::Instance();
  if (!animals || zone < 0 || static_cast<std::size_t>(zone) >= animals->animalOrder().size()) return nullptr;
  return &animals->animalOrder()[static_cast<std::size_t>(zone)];
}

}  // namespace

// Empties the queue, so PutHero belongs after it. Until SetTypeID has found a baby, the avatar
// shows the diamond.
void Jail::Start() {
  heroQueue.clear();
  isBreaking = false;
  zoneManager = ZoneManager::Instance();
  SetJailLevel();
  UpdateAvatar();
  if (diamondGather) {
    diamondGather->SetGatheringPoint(ParticleController::DiamondCounter());
    // It steers the burst only while the burst plays.
    diamondGather->SetEnabled(false);
  }
  SyncAvatarShake();
}

void Jail::SyncAvatarShake() {
  // The avatar shakes while the player has never had the baby's species. isUnlocked changes only
  // in UpdateAvatar, so following it there is the same as watching it every frame.
  if (animator && animator->GetBool("avatarShake") != !isUnlocked) animator->SetBool("avatarShake", !isUnlocked);
}

std::int32_t Jail::ZoneIndex() const { return animalSpawner ? animalSpawner->zoneIndex : 0; }

// The jail holds the species at index and releases the one after it. With an order of 4, 7, 9,
// index 1 gives hero 7 and baby 9. The last index leaves babyTypeId as it was; when that is 0,
// baby, teen and adult all become null. An index out of range changes nothing.
void Jail::SetTypeID(int index) {
  const std::vector<std::int32_t>* order = ZoneOrder(ZoneIndex());
  if (!order || index < 0 || static_cast<std::size_t>(index) >= order->size()) return;
  heroTypeId = (*order)[static_cast<std::size_t>(index)];
  if (static_cast<std::size_t>(index) + 1 < order->size()) babyTypeId = (*order)[static_cast<std::size_t>(index) + 1];
  FetchAnimalDataFromManager();
}

void Jail::FetchAnimalDataFromManager() {
  const AnimalManager* animals = AnimalManager::Instance();
  if (!animals) return;
  hero = animals->GetAnimalData(heroTypeId, static_cast<std::int32_t>(AnimalLevel::Hero));
  baby = babyTypeId ? animals->GetAnimalData(babyTypeId, static_cast<std::int32_t>(AnimalLevel::Baby)) : nullptr;
  teen = babyTypeId ? animals->GetAnimalData(babyTypeId, static_cast<std::int32_t>(AnimalLevel::Teen)) : nullptr;
  adult = babyTypeId ? animals->GetAnimalData(babyTypeId, static_cast<std::int32_t>(AnimalLevel::Adult)) : nullptr;
  UpdateAvatar();
}

// Only a baby of another world than the animal's needs room there. The heroes still queued are
// passed along, so their coming releases can be counted too; without a SpawnManager the answer is
// no.
bool Jail::IsNextWorldFree(const Animal& animal) const {
  if (!baby || baby->animalType.worldIndex == animal.WorldIndex()) return true;
  const SpawnManager* spawns = SpawnManager::Instance();
  return spawns && spawns->IsWorldFree(baby->animalType, static_cast<std::int32_t>(heroQueue.size()));
}

void Jail::PutHero(Animal* heroAnimal) {
  heroQueue.push_back(heroAnimal);
  CheckQueue();
}

// The hero leaves the queue before its break starts, so it no longer counts in IsNextWorldFree and
// cannot be taken twice.
void Jail::CheckQueue() {
  if (heroQueue.empty()) return;
  Animal* next = heroQueue.front();
  heroQueue.pop_front();
  if (JailManager* jails = JailManager::Instance()) jails->OnJailBreakStarted.Invoke(jailID, jailWorldIndex);
  StartCoroutine(BreakOut(Handle<Animal>(next)));
}

// Handles are used because the hero may be gone before the routine gets to it. The parameter hides
// the member of the same name, which is the species data and not an animal.
Routine Jail::BreakOut(Handle<Animal> hero) {
  if (AnimationManager* show = AnimationManager::Instance()) {
    co_await show->StartJailBreakAnimation(hero, Handle<Jail>(this));
  } else {
    // Without the show the break is plain: the hero goes, the jail releases at once.
    if (Animal* h = hero.Get(); h && SpawnManager::Instance()) SpawnManager::Instance()->BackToPool(h->gameObject());
    SpawnBaby();
  }
  CheckQueue();
}

void Jail::SetJailLevel() {
  const PlayerManager* player = PlayerManager::Instance();
  const ItemManager* items = ItemManager::Instance();
  const std::int32_t zone = ZoneIndex();
  std::int32_t level = 0;
  if (player && zone >= 0 && static_cast<std::size_t>(zone) < player->Player().PlayerZones.size()) {
    level = player->Player().PlayerZones[static_cast<std::size_t>(zone)].jailQualityLevel;
  }
  const int count = items && static_cast<std::size_t>(zone) < items->JailQuality().size()
                        ? static_cast<int>(items->JailQuality()[static_cast<std::size_t>(zone)].size())
                        : 1;
  // Keeps the level a valid index into the zone's quality table: a saved level of 7 with 5 entries
  // becomes 4. An empty or absent table gives 0.
  jailLevel = std::clamp(level, 0, std::max(0, count - 1));
}

void Jail::SpawnBaby() {
  if (!baby) {
    StartCoroutine(CompleteZone());
    return;
  }
  const AnimalData* entry = ApplyRandomCondition() ? GetRandomAnimal() : baby;
  if (!entry) entry = baby;
  ShowCaseManager* showCase = ShowCaseManager::Instance();
  // Asked before the spawn, so that nothing the spawn records can change the answer.
  newAnimalFlag = showCase && showCase->CheckNewAnimal(*entry);
  const Vector3 p = transform().position();
  newAnimal = animalSpawner ? animalSpawner->SpawnAnimalFromJail(Vector3(p.x, p.y, 0), *entry, jailWorldIndex) : nullptr;
  UpdateAvatar();
  if (!newAnimal) return;
  const bool otherWorld = entry->animalType.worldIndex != jailWorldIndex;
  if (otherWorld) newAnimal->EnableCollider(false);
  // The ending belongs to this release, whatever later releases do to newAnimal.
  Handle<Jail> self(this);
  Handle<Animal> released(newAnimal);
  const bool isNew = newAnimalFlag;
  // Runs when the jump ends, perhaps much later, so it holds handles and its own copies instead of
  // reading newAnimal and newAnimalFlag, which the next release overwrites. If the animal carries
  // other data by then, it no longer stands for this release and the ending is dropped.
  auto ending = [self, released, entry, isNew, otherWorld] {
    Jail* j = self.Get();
    Animal* a = released.Get();
    if (j && a && a->GetAnimalData() == entry) j->EndRelease(a, entry, isNew, otherWorld);
  };
  // A jump refused by the ground test still ends where the animal stands, so the animal is never
  // left not ready and off its own world.
  if (!newAnimal->animalMovement || !newAnimal->animalMovement->MoveFromJail(Vector3(0, 0, 0), 0.8f, ending, 0.0f)) {
    ending();
  }
}

// An animal of another world starts its transition before the showcase opens and gets no
// MoveAndSpawnCoin here. One that stays gets the showcase first and then begins to move and make
// coins.
void Jail::EndRelease(Animal* released, const AnimalData* entry, bool isNew, bool otherWorld) {
  ShowCaseManager* showCase = ShowCaseManager::Instance();
  if (otherWorld) {
    released->TransitionAnimation();
    if (showCase) showCase->OpenShowCaseWithWorldTransition(released, entry, isNew);
    return;
  }
  if (showCase) showCase->OpenShowCaseWithoutWorldTransition(released, entry, isNew);
  released->MoveAndSpawnCoin();
}

Routine Jail::CompleteZone() {
  // The zone's last species: the next zone opens once the diamonds have been paid.
  AnimationManager* show = AnimationManager::Instance();
  if (show) {
    show->triggerUnlockZone = true;
    // Stays set through the burst and the payment; RewardDiamond clears it.
    show->diamondExplosionPlaying = true;
  }
  // An inactive jail, or one without the effect, skips the burst and goes straight to the reward.
  if (diamondExplosion && gameObject().activeInHierarchy()) {
    if (diamondGather) diamondGather->SetEnabled(true);
    // Emitted here, before the jail lifts off for its drop-in, so the burst leaves from the jail.
    diamondExplosion->Play();
    diamondExplosion->Emit(diamondExplosion->settings.maxParticles);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX("DIAMONDPOP");
    // The reward is held back for as long as the effect reports playing, so the effect has to be
    // one that ends.
    co_await WaitUntil{[this] { return !diamondExplosion->isPlaying(); }};
    if (diamondGather) diamondGather->SetEnabled(false);
  }
  RewardDiamond();
  if (!show) {
    // Without the show no golden animal waits to open the next zone: open it here.
    if (ZoneManager* zones = ZoneManager::Instance()) {
      // Zone and world both advance by one: a jail of world 2 opens world 3 and the zone after its
      // own.
      zones->UnlockNewZone(zones->GetZoneIndexOfWorld(jailWorldIndex) + 1, jailWorldIndex + 1);
    }
  }
}

// Decides whether a release may be drawn by jail quality: the player must have had the baby of the
// species that follows this jail's. With an order of 4, 7, 9, baby 7 requires 9, and baby 9
// requires the first species of the next zone. Where no next zone exists the answer is no and the
// plain baby comes out.
bool Jail::ApplyRandomCondition() const {
  if (!baby) return false;
  const std::vector<std::int32_t>* order = ZoneOrder(ZoneIndex());
  if (!order) return false;
  std::int32_t required = 0;
  auto it = std::find(order->begin(), order->end(), babyTypeId);
  if (it != order->end() && it + 1 != order->end()) {
    required = *(it + 1);
  } else {
    const std::vector<std::int32_t>* nextZone = ZoneOrder(ZoneIndex() + 1);
    if (!nextZone || nextZone->empty()) return false;
    required = nextZone->front();
  }
  const PlayerManager* player = PlayerManager::Instance();
  return player && player->HasAnimal(required, static_cast<std::int32_t>(AnimalLevel::Baby));
}

const AnimalData* Jail::GetRandomAnimal() const { return AnimalForDraw(Random::Value()); }

// The shares are laid end to end and r picks the stretch it falls in. With baby 0.7, teen 0.2 and
// adult 0.05, a draw of 0.65 gives the baby, 0.85 the teen, 0.93 the adult, and 0.97, past all
// shares, the baby again. A level the species lacks also falls back to the baby.
const AnimalData* Jail::AnimalForDraw(float r) const {
  const ItemManager* items = ItemManager::Instance();
  const JailQualityData* q = items ? items->JailQualityAt(ZoneIndex(), jailLevel) : nullptr;
  if (!q) return baby;
  if (r <= q->baby) return baby;
  if (r <= q->baby + q->teen) return teen ? teen : baby;
  if (r <= q->baby + q->teen + q->adult) return adult ? adult : baby;
  return baby;
}

namespace {
// The avatar picture by name, or a placeholder of that name where the build has no baked art.
SpritePtr AvatarPicture(const ZoneManager* zones, const std::string& name) {
  SpritePtr baked = zones ? zones->GetJailSprite(name) : nullptr;
  return baked ? baked : FloorArt::Get(name, 1.2f, 1.2f, Color(0.95f, 0.92f, 0.8f));
}
}  // namespace

// The last jail counts as unlocked, so its diamond does not shake. Otherwise a species the player
// has not had shows the question mark. The shake is synced last because it reads the isUnlocked
// set here.
void Jail::UpdateAvatar() {
  const ZoneManager* zones = ZoneManager::Instance();
  const PlayerManager* player = PlayerManager::Instance();
  if (!baby) {
    isUnlocked = true;
    if (avatar) avatar->SetSprite(AvatarPicture(zones, "DIAMOND"));
  } else {
    isUnlocked = player && player->HasAnimal(babyTypeId, static_cast<std::int32_t>(AnimalLevel::Baby));
    if (avatar) avatar->SetSprite(AvatarPicture(zones, isUnlocked ? baby->animalType.name : "QUESTION"));
  }
  SyncAvatarShake();
}

void Jail::DropdownAnimation() {
  // An animator that cannot play (its object hidden) would leave the show waiting for ever.
  isDropping = animator && animator->isActiveAndEnabled();
  if (isDropping) animator->SetTrigger("drop");
  UpdateAvatar();
}

// Call DropdownAnimation first, as it sets the flag waited on. When no animator could play, the
// flag is false and the sound comes at once.
Routine Jail::WaitForDropping() {
  while (isDropping) co_await NextFrame{};
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayJailDropAudio();
}

// Works on the latest release, unlike EndRelease, which is given its own animal and flag.
void Jail::ShowCase() {
  if (!newAnimal) return;
  newAnimal->MoveAndSpawnCoin();
  if (ShowCaseManager* showCase = ShowCaseManager::Instance()) {
    showCase->OpenShowCaseWithoutWorldTransition(newAnimal, newAnimal->GetAnimalData(), newAnimalFlag);
  }
}

void Jail::ShowCaseTransition() {
  if (!newAnimal) return;
  newAnimal->TransitionAnimation();
  if (ShowCaseManager* showCase = ShowCaseManager::Instance()) {
    showCase->OpenShowCaseWithWorldTransition(newAnimal, newAnimal->GetAnimalData(), newAnimalFlag);
  }
}

// A reward of zero leaves the balance untouched. The playing flag is cleared last, after the
// payment, and also when a manager is absent, so a wait on it can end either way.
void Jail::RewardDiamond() {
  const ZoneManager* zones = ZoneManager::Instance();
  PlayerManager* player = PlayerManager::Instance();
  if (zones && player) {
    const float reward = static_cast<float>(zones->RewardCompleteZone(zones->GetZoneIndexOfWorld(jailWorldIndex)));
    if (reward > 0.0f) player->SetDiamond(player->Diamond() + reward);
  }
  // The golden animal's wait may now open the next zone.
  if (AnimationManager* show = AnimationManager::Instance()) show->diamondExplosionPlaying = false;
}

}  // namespace zoomix
