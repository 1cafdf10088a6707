#include "game/floor/Jail.h"

#include <algorithm>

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
#include "game/floor/ShowCaseManager.h"
#include "game/floor/SpawnManager.h"
#include "game/state/PlayerManager.h"

// The break of a jail here is the plain one, without the jail-break show: the hero goes at once,
// the jail releases its animal (or pays the zone and opens the next), a golden animal of the last
// species appears. The show replaces BreakOut.

namespace zoomix {
namespace {

const std::vector<std::int32_t>* ZoneOrder(std::int32_t zone) {
  const AnimalManager* animals = AnimalManager::Instance();
  if (!animals || zone < 0 || static_cast<std::size_t>(zone) >= animals->animalOrder().size()) return nullptr;
  return &animals->animalOrder()[static_cast<std::size_t>(zone)];
}

}  // namespace

void Jail::Start() {
  heroQueue.clear();
  isBreaking = false;
  zoneManager = ZoneManager::Instance();
  SetJailLevel();
  UpdateAvatar();
}

std::int32_t Jail::ZoneIndex() const { return animalSpawner ? animalSpawner->zoneIndex : 0; }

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

bool Jail::IsNextWorldFree(const Animal& animal) const {
  if (!baby || baby->animalType.worldIndex == animal.WorldIndex()) return true;
  const SpawnManager* spawns = SpawnManager::Instance();
  return spawns && spawns->IsWorldFree(baby->animalType, static_cast<std::int32_t>(heroQueue.size()));
}

void Jail::PutHero(Animal* heroAnimal) {
  heroQueue.push_back(heroAnimal);
  CheckQueue();
}

void Jail::CheckQueue() {
  if (heroQueue.empty()) return;
  Animal* next = heroQueue.front();
  heroQueue.pop_front();
  if (SpawnManager* spawns = SpawnManager::Instance(); spawns && next) spawns->BackToPool(next->gameObject());
  SpawnBaby();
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
  jailLevel = std::clamp(level, 0, std::max(0, count - 1));
}

void Jail::SpawnBaby() {
  if (!baby) {
    RewardDiamond();
    const ZoneManager* zones = ZoneManager::Instance();
    if (const AnimalManager* animals = AnimalManager::Instance(); animals && animalSpawner) {
      if (const AnimalData* golden = animals->GetAnimalData(heroTypeId, static_cast<std::int32_t>(AnimalLevel::Golden))) {
        const Vector3 p = transform().position();
        animalSpawner->SpawnGoldenAnimal(Vector3(p.x, p.y - 1.0f, 0), *golden, golden->animalType.worldIndex);
      }
    }
    if (zones) {
      const int zone = zones->GetZoneIndexOfWorld(jailWorldIndex);
      ZoneManager::Instance()->UnlockNewZone(zone + 1, jailWorldIndex + 1);
    }
    return;
  }
  const AnimalData* entry = ApplyRandomCondition() ? GetRandomAnimal() : baby;
  ShowCaseManager* showCase = ShowCaseManager::Instance();
  newAnimalFlag = showCase && showCase->CheckNewAnimal(*entry);
  const Vector3 p = transform().position();
  newAnimal = animalSpawner ? animalSpawner->SpawnAnimalFromJail(Vector3(p.x, p.y, 0), *entry, jailWorldIndex) : nullptr;
  if (!newAnimal) return;
  Handle<Jail> self(this);
  Handle<Animal> released(newAnimal);
  const bool otherWorld = entry->animalType.worldIndex != jailWorldIndex;
  if (otherWorld) newAnimal->EnableCollider(false);
  auto ending = [self, released, otherWorld] {
    Jail* j = self.Get();
    Animal* a = released.Get();
    if (!j || !a) return;
    if (otherWorld) {
      a->TransitionAnimation();
    } else {
      a->MoveAndSpawnCoin();
    }
  };
  // A jump refused by the ground test still ends where the animal stands.
  if (!newAnimal->animalMovement || !newAnimal->animalMovement->MoveFromJail(Vector3(0, 0, 0), 0.8f, ending, 0.0f)) {
    ending();
  }
  UpdateAvatar();
}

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

const AnimalData* Jail::GetRandomAnimal() const {
  const ItemManager* items = ItemManager::Instance();
  const JailQualityData* q = items ? items->JailQualityAt(ZoneIndex(), jailLevel) : nullptr;
  if (!q) return baby;
  const float r = Random::Value();
  if (r <= q->baby) return baby;
  if (r <= q->baby + q->teen) return teen ? teen : baby;
  if (r <= q->baby + q->teen + q->adult) return adult ? adult : baby;
  return baby;
}

void Jail::UpdateAvatar() {
  const ZoneManager* zones = ZoneManager::Instance();
  const PlayerManager* player = PlayerManager::Instance();
  if (!baby) {
    isUnlocked = true;
    if (avatar && zones) avatar->SetSprite(zones->GetJailSprite("DIAMOND"));
    return;
  }
  isUnlocked = player && player->HasAnimal(babyTypeId, static_cast<std::int32_t>(AnimalLevel::Baby));
  if (avatar && zones) avatar->SetSprite(zones->GetJailSprite(isUnlocked ? baby->animalType.name : "QUESTION"));
}

void Jail::DropdownAnimation() {
  isDropping = false;
  UpdateAvatar();
}

Routine Jail::WaitForDropping() {
  while (isDropping) co_await NextFrame{};
}

void Jail::ShowCase() {
  if (!newAnimal) return;
  newAnimal->MoveAndSpawnCoin();
}

void Jail::ShowCaseTransition() {
  if (newAnimal) newAnimal->TransitionAnimation();
}

void Jail::RewardDiamond() {
  const ZoneManager* zones = ZoneManager::Instance();
  PlayerManager* player = PlayerManager::Instance();
  if (!zones || !player) return;
  const float reward = static_cast<float>(zones->RewardCompleteZone(zones->GetZoneIndexOfWorld(jailWorldIndex)));
  if (reward > 0.0f) player->SetDiamond(player->Diamond() + reward);
}

}  // namespace zoomix
