/*
 * Hands out animal objects from a reusable pool, counts the animals of a world and passes
 * purchases to the spawner of the right zone. An object's active flag marks it as in use:
 * GetFromPool switches one on, BackToPool resets it and switches it off. The counts come from
 * RefreshActive, which walks the pool when its stamp has moved and otherwise keeps its cached
 * lists. Awake has to run before GetFromPool, since it creates the animalLayer that objects are
 * placed under.
 */
#include "game/floor/SpawnManager.h"

#include <string>

#include "engine/core/ChangeCounters.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/catalog/AnimalData.h"
#include "game/catalog/AnimalManager.h"
#include "game/catalog/ZoneManager.h"
#include "game/floor/Animal.h"
#include "game/floor/AnimalSpawner.h"
#include "game/floor/WorldManager.h"
#include "game/state/PlayerManager.h"

namespace zoomix {
namespace {

const Vector3 kParked(-30.0f, -30.0f, 0.0f);

}  // namespace

void SpawnManager::Awake() {
  if (!ClaimInstance()) return;
  if (PlayerManager* player = PlayerManager::Instance()) player->SetFloorPort(this);
  GameObject* layer = GameObject::Create("AnimalLayer", &transform());
  animalLayer = &layer->transform();
  if (AnimalManager* animals = AnimalManager::Instance()) {
    animals->redrawDressedAnimals = [this](const AnimalData& data) {
      for (Animal* a : GetAnimalByData(data)) a->SetDress();
    };
  }
}

// GetFromPool fills an empty pool by itself, so a request made before Start has already done this
// work.
void SpawnManager::Start() {
  if (animalsPool.empty()) InitPool();
}

// The port is cleared only while it still points here, so a successor's registration survives. The
// redraw callback captures this and must go before the object does.
void SpawnManager::OnDestroy() {
  if (Instance() != this) return;
  if (PlayerManager* player = PlayerManager::Instance(); player && player->floorPort() == this) {
    player->SetFloorPort(nullptr);
  }
  if (AnimalManager* animals = AnimalManager::Instance()) animals->redrawDressedAnimals = nullptr;
  ReleaseInstance();
}

void SpawnManager::InitPool() { GrowPool(kPoolSize); }

// New objects go to the end, so the pool order of the earlier ones stands and their number in the
// name follows from the size.
void SpawnManager::GrowPool(int count) {
  for (int i = 0; i < count; ++i) {
    GameObject* go = Animal::Template(&transform());
    go->SetName("Animal " + std::to_string(animalsPool.size()));
    go->transform().SetPosition(kParked);
    go->SetActive(false);
    animalsPool.push_back(go->GetComponent<Animal>());
  }
}

// The scan takes the first inactive object. With 300 in use the pool grows to 350 and index 300,
// the first new one, is returned. The object joins the population counts only once it has a
// catalogue entry.
Animal* SpawnManager::GetFromPool() {
  if (animalsPool.empty()) InitPool();
  Animal* found = nullptr;
  for (Animal* a : animalsPool) {
    if (a && !a->gameObject().activeSelf()) {
      found = a;
      break;
    }
  }
  if (!found) {
    // Every object is on the floor: the pool grows rather than hand out one in use.
    const std::size_t first = animalsPool.size();
    GrowPool(kPoolGrowth);
    Log::Info("Animal pool grew to " + std::to_string(animalsPool.size()) + " objects");
    found = animalsPool[first];
  }
  if (found->render) found->render->SetColor(Color::white());
  found->gameObject().SetActive(true);
  found->transform().SetParent(animalLayer);
  found->transform().SetLocalScale(Vector3(1, 1, 1));
  if (found->render) found->render->transform().SetLocalScale(Vector3(1, 1, 1));
  return found;
}

// Switching the object off comes last because that is what offers it to GetFromPool again; by then
// its state has been reset.
void SpawnManager::BackToPool(GameObject& go) {
  Animal* a = go.GetComponent<Animal>();
  if (a) {
    a->DisableAnimal();
    a->EnableCollider(false);
    a->SetSprite(false);
    if (a->render) a->render->transform().SetLocalScale(Vector3(1, 1, 1));
    if (a->smokeRender) a->smokeRender->SetSprite(nullptr);
    a->ResetForPool();
  }
  go.transform().SetParent(&transform());
  go.transform().SetPosition(kParked);
  go.SetActive(false);
}

// Adding the two counters makes a change in either move the stamp. This relies on both only
// rising, as opposite changes would cancel out.
std::uint64_t SpawnManager::populationStamp() { return ChangeCounters::activations() + Animal::entryChanges(); }

void SpawnManager::RefreshActive() const {
  // Both read only which pooled objects are switched on and what they show.
  const std::uint64_t stamp = populationStamp();
  if (activeKnown_ && stamp == activeStamp_ && animalsPool.size() == activePoolSize_) return;
  activeList_.clear();
  populationByWorld_.clear();
  for (Animal* a : animalsPool) {
    if (!a || !a->gameObject().activeSelf() || !a->GetAnimalData()) continue;
    activeList_.push_back(a);
    const std::int32_t w = a->WorldIndex();
    if (w < 0) continue;
    // The vector grows to the highest world met, with zeros in between: world 3 as the first one
    // found makes four entries, of which the last becomes 1. An animal with a negative world is
    // listed as active but not counted.
    if (static_cast<std::size_t>(w) >= populationByWorld_.size()) populationByWorld_.resize(static_cast<std::size_t>(w) + 1, 0);
    ++populationByWorld_[static_cast<std::size_t>(w)];
  }
  activeKnown_ = true;
  activeStamp_ = stamp;
  activePoolSize_ = animalsPool.size();
}

// A world beyond the vector's end had no animal in the walk, so its count is 0.
std::int32_t SpawnManager::CountPopulation(std::int32_t worldIndex) const {
  RefreshActive();
  if (worldIndex < 0 || static_cast<std::size_t>(worldIndex) >= populationByWorld_.size()) return 0;
  return populationByWorld_[static_cast<std::size_t>(worldIndex)];
}

bool SpawnManager::IsWorldFree(const AnimalType& animalType, std::int32_t queueSize) const {
  return IsWorldFree(animalType.worldIndex, queueSize);
}

// The population and the queue together must stay below the limit. With a limit of 16 and 13
// animals, a queue of 2 gives 15 and passes, while 3 gives 16 and fails. The sum is taken in 64
// bits so it cannot overflow.
bool SpawnManager::IsWorldFree(std::int32_t worldIndex, std::int32_t queueSize) const {
  const ZoneManager* zones = ZoneManager::Instance();
  const std::int64_t limit = zones ? zones->populationLimit : 16;
  return static_cast<std::int64_t>(CountPopulation(worldIndex)) + queueSize < limit;
}

// The zone number is used directly as the index into animalSpawners, so the spawners have to be
// assigned in zone order. A false result tells the caller that no animal was placed.
bool SpawnManager::DeliverBoughtAnimal(const AnimalData& animalData) {
  const ZoneManager* zones = ZoneManager::Instance();
  if (!zones) return false;
  const int zone = zones->GetZoneIndexOfWorld(animalData.animalType.worldIndex);
  if (zone < 0 || static_cast<std::size_t>(zone) >= animalSpawners.size()) return false;
  AnimalSpawner* spawner = animalSpawners[static_cast<std::size_t>(zone)];
  if (!spawner) return false;
  return spawner->SpawnAnimal(animalData, Vector3(0, 0, 0), false, true, true, false) != nullptr;
}

// Entries are matched by address, so a copy with the same species and level finds nothing.
std::vector<Animal*> SpawnManager::GetAnimalByData(const AnimalData& animalData) const {
  std::vector<Animal*> out;
  for (Animal* a : animalsPool) {
    if (a && a->gameObject().activeSelf() && a->GetAnimalData() == &animalData) out.push_back(a);
  }
  return out;
}

// The result is a copy, so a caller can send animals back to the pool while going through it.
std::vector<Animal*> SpawnManager::ActiveAnimals() const {
  RefreshActive();
  return activeList_;
}

void SpawnManager::AssignSpawner(AnimalSpawner* spawner) {
  for (AnimalSpawner* s : animalSpawners) {
    if (s == spawner) return;
  }
  animalSpawners.push_back(spawner);
}

std::pair<AnimalSpawner*, const AnimalData*> SpawnManager::GetSpecificAnimalDataFromSpawner(std::int32_t id,
                                                                                         std::int32_t level) const {
  for (AnimalSpawner* s : animalSpawners) {
    if (!s) continue;
    if (const AnimalData* d = s->GetSpecificAnimalData(id, level)) return {s, d};
  }
  return {nullptr, nullptr};
}

void SpawnManager::SpawnSpecificAnimalInSpawner(const AnimalData& animalData, std::int32_t quantity) {
  const ZoneManager* zones = ZoneManager::Instance();
  if (!zones) return;
  const int zone = zones->GetZoneIndexOfWorld(animalData.animalType.worldIndex);
  if (zone < 0 || static_cast<std::size_t>(zone) >= animalSpawners.size()) return;
  if (AnimalSpawner* s = animalSpawners[static_cast<std::size_t>(zone)]) s->SpawnSpecificAnimal(&animalData, quantity);
}

}  // namespace zoomix
