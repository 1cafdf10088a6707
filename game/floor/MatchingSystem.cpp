/*
 * Turns two animals of one species and level into the next step. Below Hero, both go back to the
 * pool and another animal appears where the target stood; two Adults instead keep the target as
 * the body handed to the jail. Either way the ready event fires before the result is delivered,
 * and the achievement, record and combo follow. The shared instance lives in a handle that Awake
 * or Instance fills.
 */
#include "game/floor/MatchingSystem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/catalog/AnimalData.h"
#include "game/catalog/AnimalManager.h"
#include "game/localize/Localization.h"
#include "game/catalog/ZoneManager.h"
#include "game/floor/Animal.h"
#include "game/floor/AnimalSpawner.h"
#include "game/floor/Jail.h"
#include "game/floor/JailManager.h"
#include "game/floor/ShowCaseManager.h"
#include "game/floor/SpawnManager.h"
#include "game/floor/WorldManager.h"
#include "game/progress/AchievementManager.h"
#include "game/state/MessagePanel.h"
#include "game/state/PlayerManager.h"

namespace zoomix {
namespace {

Handle<MatchingSystem>& TheInstance() {
  static Handle<MatchingSystem> instance;
  return instance;
}

void Achieve(const std::string& code, std::uint64_t amount) {
  if (code.empty()) return;
  if (AchievementManager* a = AchievementManager::Instance()) a->Increment(code, amount);
}

}  // namespace

MatchingSystem* MatchingSystem::Existing() { return TheInstance().Get(); }

MatchingSystem* MatchingSystem::Instance() {
  if (MatchingSystem* m = TheInstance().Get()) return m;
  GameObject* go = GameObject::Create("Matching System");
  MatchingSystem* m = go->AddComponent<MatchingSystem>();
  TheInstance() = Handle<MatchingSystem>(m);
  return m;
}

void MatchingSystem::Awake() {
  if (!TheInstance().Get()) TheInstance() = Handle<MatchingSystem>(this);
  // Drops every listener, so subscribing has to happen after Awake.
  OnReadyToMerge.RemoveAllListeners();
}

void MatchingSystem::OnDestroy() {
  OnReadyToMerge.RemoveAllListeners();
  if (TheInstance().Get() == this) TheInstance() = Handle<MatchingSystem>();
}

// Heroes never merge further, and the address check stops an animal from matching itself. Two
// Teens of species 6 pass; a Teen and an Adult of it do not.
bool MatchingSystem::ValidateMatchingCondition(const Animal& animalDropped, const Animal& animalToMatch) {
  const AnimalData* a = animalDropped.GetAnimalData();
  const AnimalData* b = animalToMatch.GetAnimalData();
  if (!a || !b || &animalDropped == &animalToMatch) return false;
  return a->level == b->level && a->animalType.id == b->animalType.id &&
         b->level != static_cast<std::int32_t>(AnimalLevel::Hero);
}

const char* MatchingSystem::SpeciesAchievement(std::int32_t speciesId) {
  switch (speciesId) {
    case 1: return "AC01";
    case 6: return "AC02";
    case 11: return "AC03";
    case 15: return "AC04";
    case 18: return "AC05";
    case 21: return "AC06";
    case 24: return "AC07";
    case 27: return "AC08";
    default: return "";
  }
}

void MatchingSystem::NotifyReadyToMerge(Animal* animal, const AnimalData* newData) {
  OnReadyToMerge.Invoke(animal, newData, false);
}

const AnimalData* MatchingSystem::GetSpawnBabyDataFromJail(const Animal& hero) const {
  const JailManager* jails = JailManager::Instance();
  const Jail* jail = jails ? jails->GetJailByAnimal(hero) : nullptr;
  return jail ? jail->baby : nullptr;
}

// Expects a pair that ValidateMatchingCondition accepts, as only obj2's data is read. It also
// returns false, before touching either animal, when the data or a needed manager is missing; a
// missing player only skips the record update.
bool MatchingSystem::MergeAnimal(Animal& obj1, Animal& obj2) {
  const AnimalData* oldData = obj2.GetAnimalData();
  AnimalManager* animals = AnimalManager::Instance();
  PlayerManager* player = PlayerManager::Instance();
  SpawnManager* spawns = SpawnManager::Instance();
  ZoneManager* zones = ZoneManager::Instance();
  if (!oldData || !animals || !spawns || !zones) return false;
  const std::int32_t id = oldData->animalType.id;
  const std::int32_t level = oldData->level;
  const std::int32_t next = level + 1;

  if (next == static_cast<std::int32_t>(AnimalLevel::Hero)) {
    JailManager* jails = JailManager::Instance();
    // Tested before either animal is changed, so a refusal pools neither of them and obj1 only
    // gets MoveAndSpawnCoin.
    if (!jails || !jails->IsNextWorldFree(obj2)) {
      const std::int32_t nextWorld = obj2.WorldIndex() + 1;
      const Localization* texts = Localization::Instance();
      const std::string text = (texts ? texts->GetText(nextFullId) : nextFullId) + " " +
                               std::to_string(spawns->CountPopulation(nextWorld)) + "/" +
                               std::to_string(zones->populationLimit);
      MessagePanel::Show(text);
      obj1.MoveAndSpawnCoin();
      return false;
    }
    spawns->BackToPool(obj1.gameObject());
    obj2.StopAnimal();
    obj2.transform().SetLocalScale(Vector3(1.2f, 1.2f, 1.2f));
    // The announced entry is the jail's baby, or null for a zone's last species, which has none.
    NotifyReadyToMerge(nullptr, GetSpawnBabyDataFromJail(obj2));
    jails->PutHero(&obj2);
    Achieve(SpeciesAchievement(id), 1);
    // Two Adults leave the record; the hero itself is not counted here.
    if (player) player->UpdateAccountAnimalData(id, static_cast<std::int32_t>(AnimalLevel::Adult), -2);
    ComboStep();
    return true;
  }

  // Saved before the pool takes obj2, because the new animal appears at this spot.
  const Vector3 p = obj2.transform().position();
  obj1.DisableAnimal();
  obj2.DisableAnimal();
  spawns->BackToPool(obj1.gameObject());
  spawns->BackToPool(obj2.gameObject());
  const AnimalData* newData = animals->GetAnimalData(id, next);
  NotifyReadyToMerge(nullptr, newData);
  ShowCaseManager* showCase = ShowCaseManager::Instance();
  // Asked before the spawn, so nothing the spawn may record can affect the answer.
  const bool newAnimalFlag = newData && showCase && showCase->CheckNewAnimal(*newData);
  Animal* created = nullptr;
  if (newData) {
    WorldManager* zone = zones->GetWorldManager(newData->animalType.worldIndex);
    if (zone && zone->animalSpawner) {
      created = zone->animalSpawner->SpawnAnimal(*newData, Vector3(p.x, p.y, 0), false, true, false, false);
    }
  }
  if (created) {
    created->PlaySmoke(true);
    if (showCase) showCase->OpenAnimalShowCase(created, newData, newAnimalFlag);
  }
  Achieve(SpeciesAchievement(id), 1);
  if (player) player->UpdateAccountAnimalData(id, level, -2);
  ComboStep();
  return true;
}

// The first merge only opens the window and leaves the count at 0, so three merges give 2. With
// "AC14" at step 1, the second merge (count 1) adds nothing and the third (count 2) increments it.
// Later merges do not extend the window.
void MatchingSystem::ComboStep() {
  if (!isComboMerge) {
    isComboMerge = true;
    comboCount = 0;
    StartCoroutine(CloseComboWindow());
    return;
  }
  // Each merge inside the window counts, so "AC14" ends at the best combo.
  ++comboCount;
  AchievementManager* a = AchievementManager::Instance();
  if (a && static_cast<std::uint64_t>(comboCount) > a->GetAchievementStep("AC14")) a->Increment("AC14", 1);
}

Routine MatchingSystem::CloseComboWindow() {
  // One wait runs at a time, as ComboStep starts it only while isComboMerge is false.
  co_await WaitForSeconds{comboClock};
  isComboMerge = false;
  comboCount = 0;
}

}  // namespace zoomix
