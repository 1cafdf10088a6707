/*
 * Routes heroes and record changes to the right jails. The outer index of jailsList is the zone
 * index, so lists must be added in zone order. A hero is looked up by the zone of its world and
 * then by species within that zone. Start hooks the manager to the player's events and OnDestroy
 * unhooks it.
 */
#include "game/floor/JailManager.h"

#include "game/catalog/AnimalData.h"
#include "game/catalog/ZoneManager.h"
#include "game/floor/Animal.h"
#include "game/floor/AvatarShakes.h"
#include "game/floor/Jail.h"
#include "game/state/PlayerManager.h"

namespace zoomix {

void JailManager::Awake() { ClaimInstance(); }

void JailManager::Update() {
  // Once Step returns false, Update stops running until WakeShakes resumes it.
  if (!AvatarShakes::Step()) PauseUpdate();
}

void JailManager::Start() {
  // The jail levels follow the record: an upgrade, or a failed purchase script's restore.
  if (PlayerManager* player = PlayerManager::Instance()) {
    zoneLevelsListener_ = player->OnZoneLevelsChanged.AddListener([this](std::int32_t zone) { SetJailLevelOfAllJails(zone); });
    animalCountedListener_ = player->OnAnimalCounted.AddListener([this](std::int32_t animalId, std::int32_t level, std::int32_t) {
      // Only Baby counts matter here, since a jail is matched by its babyTypeId; jails already
      // unlocked are left alone.
      if (level != static_cast<std::int32_t>(AnimalLevel::Baby)) return;
      for (std::vector<Jail*>& zone : jailsList) {
        for (Jail* jail : zone) {
          if (jail && jail->babyTypeId == animalId && !jail->isUnlocked) jail->UpdateAvatar();
        }
      }
    });
  }
}

// Both listeners capture this, so they have to be removed before the manager goes away.
void JailManager::OnDestroy() {
  if (PlayerManager* player = PlayerManager::Instance()) {
    player->OnZoneLevelsChanged.RemoveListener(zoneLevelsListener_);
    player->OnAnimalCounted.RemoveListener(animalCountedListener_);
  }
  ReleaseInstance();
}

void JailManager::AddJailToList(std::vector<Jail*> jailList) { jailsList.push_back(std::move(jailList)); }

void JailManager::SetTypeIDData() {
  for (std::vector<Jail*>& zone : jailsList) {
    for (std::size_t i = 0; i < zone.size(); ++i) {
      // The slot number is the type index, so a null slot still uses one up: with three slots and
      // the middle one null, the jails get 0 and 2.
      if (zone[i]) zone[i]->SetTypeID(static_cast<int>(i));
    }
  }
}

Jail* JailManager::GetJailByAnimal(const Animal& hero) const {
  const ZoneManager* zones = ZoneManager::Instance();
  const AnimalData* data = hero.GetAnimalData();
  if (!zones || !data) return nullptr;
  const int zone = zones->GetZoneIndexOfWorld(hero.WorldIndex());
  if (zone < 0 || static_cast<std::size_t>(zone) >= jailsList.size()) return nullptr;
  for (Jail* jail : jailsList[static_cast<std::size_t>(zone)]) {
    if (jail && jail->heroTypeId == data->animalType.id) return jail;
  }
  return nullptr;
}

// Without a matching jail the answer is false, which makes MergeAnimal refuse the hero merge.
bool JailManager::IsNextWorldFree(const Animal& animal) const {
  const Jail* jail = GetJailByAnimal(animal);
  return jail && jail->IsNextWorldFree(animal);
}

void JailManager::PutHero(Animal* hero) {
  if (!hero) return;
  if (Jail* jail = GetJailByAnimal(*hero)) jail->PutHero(hero);
}

void JailManager::SetJailLevelOfAllJails(std::int32_t zoneIndex) {
  if (zoneIndex < 0 || static_cast<std::size_t>(zoneIndex) >= jailsList.size()) return;
  for (Jail* jail : jailsList[static_cast<std::size_t>(zoneIndex)]) {
    if (jail) jail->SetJailLevel();
  }
}

}  // namespace zoomix
