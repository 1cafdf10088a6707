/*
 * Fills one zone with animals taken from SpawnManager's pool. Start subscribes to level changes
 * and launches FetchSpawnerLevel, which waits for the managers, restores baskets and animals from
 * the player's record, and then hands over to the tutorial or to DeliveryLoop. The loop counts
 * timer_ down and sends out a locked animal, shown as a basket, at each attempt that finds room.
 * Each path sets the animal's data first, then its layer, lock, picture and collider; the delivery
 * hooks wake only unlocked animals.
 */
#include "game/floor/AnimalSpawner.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/catalog/AnimalData.h"
#include "game/catalog/AnimalManager.h"
#include "game/catalog/ItemManager.h"
#include "game/catalog/ZoneManager.h"
#include "game/floor/Animal.h"
#include "game/floor/FloorArt.h"
#include "game/floor/GroundManager.h"
#include "game/floor/SpawnManager.h"
#include "game/floor/SpawnTimerIcon.h"
#include "game/floor/SpawnerAgent.h"
#include "game/floor/WorldManager.h"
#include "game/progress/TutorialManager.h"
#include "game/state/PlayerManager.h"
#include "game/state/PlayerPrefsManager.h"

namespace zoomix {
namespace {

// Gives null when there is no player or the index is out of range, and callers treat that as a
// zone without a record. The pointer leads into the player's own vector, so it is fetched anew for
// each use and not kept across frames.
PlayerZone* ZoneRecord(std::int32_t zoneIndex) {
  PlayerManager* player = PlayerManager::Instance();
  if (!player || zoneIndex < 0 || static_cast<std::size_t>(zoneIndex) >= player->PlayerZones().size()) return nullptr;
  return &player->PlayerZones()[static_cast<std::size_t>(zoneIndex)];
}

}  // namespace

// The listener compares with zoneIndex when the event fires, so a later SetZoneIndex needs no new
// subscription. It captures this, which is why OnDestroy has to remove it.
void AnimalSpawner::Start() {
  if (PlayerManager* player = PlayerManager::Instance()) {
    levelsListener_ = player->OnZoneLevelsChanged.AddListener([this](std::int32_t zone) {
      if (zone == zoneIndex) ReadLevelsFromRecord();
    });
  }
  StartCoroutine(FetchSpawnerLevel());
}

void AnimalSpawner::OnDestroy() {
  if (PlayerManager* player = PlayerManager::Instance()) player->OnZoneLevelsChanged.RemoveListener(levelsListener_);
}

// A zone without a record counts as level 0 for both upgrades.
void AnimalSpawner::ReadLevelsFromRecord() {
  const PlayerZone* zone = ZoneRecord(zoneIndex);
  SetSpawnQuality(zone ? zone->spawnQualityLevel : 0);
  SetSpawnTime(zone ? zone->spawnTimeLevel : 0);
}

// Nothing can be restored before the catalog, the player and the pool exist, hence the wait.
// Baskets and animals are checked against the same population limit, so the baskets, placed first,
// have first claim on the room.
Routine AnimalSpawner::FetchSpawnerLevel() {
  co_await WaitUntil{[] {
    const AnimalManager* animals = AnimalManager::Instance();
    return PlayerManager::Instance() && animals && !animals->animalOrder().empty() && SpawnManager::Instance();
  }};
  SpawnBoxesFromPlayerData();
  SpawnAnimalFromPlayerData();
  ReadLevelsFromRecord();
  restored_ = true;
  const PlayerManager* player = PlayerManager::Instance();
  // While the first tutorial part is undone, the loop is not started here: the tutorial receives
  // this spawner and can start deliveries through RestartAnimalDelivery. Without a TutorialManager
  // the loop starts anyway, or the zone would get no baskets.
  if (player && player->Player().TutorialSaveData.TUTORIAL_PART1 != 0) {
    RestartAnimalDelivery();
  } else if (TutorialManager* tutorial = TutorialManager::Instance()) {
    tutorial->TutorialSpawnAnimal(*this, *this, Vector3(0, 0, 0));
  } else {
    RestartAnimalDelivery();
  }
}

// Stops the old loop so that two never run on the same timer_. The new loop sets the timer to 0,
// so its first attempt comes at once, not after a full spawnTime.
void AnimalSpawner::RestartAnimalDelivery() {
  if (delivery_) StopCoroutine(delivery_);
  delivery_ = StartCoroutine(DeliveryLoop());
}

Routine AnimalSpawner::DeliveryLoop() {
  co_await WaitUntil{[] {
    const ZoneManager* zones = ZoneManager::Instance();
    return zones && !zones->ZoneList().empty();
  }};
  timer_ = 0.0f;
  // Kept between attempts because the icon test below needs the world of the last drawn animal.
  const AnimalData* last = nullptr;
  for (;;) {
    if (timer_ <= 0.0f) {
      last = GetRandomAnimal();
      SpawnManager* spawns = SpawnManager::Instance();
      if (last && spawns && spawns->IsWorldFree(last->animalType, 0)) {
        Animal* animal = spawns->GetFromPool();
        animal->SetAnimalData(last);
        if (const ZoneManager* zones = ZoneManager::Instance()) zones->SetAnimalLayer(&animal->gameObject(), last->animalType.worldIndex);
        animal->LockAnimal(true);
        animal->SetSprite(false);
        // The basket cannot be touched in flight; its collider is off until it lands.
        animal->EnableCollider(false);
        // Counted at dispatch, not at landing, so the record already includes a basket still being
        // carried.
        if (PlayerZone* zone = ZoneRecord(zoneIndex)) ++zone->numBoxes;
        SpawnerAgent* agent = GetDeliveryman();
        const Vector3 landing = RandomPosition();
        // The landing comes later and this spawner may be gone by then; the handle then yields
        // null and the callback does nothing.
        Handle<AnimalSpawner> self(this);
        if (agent) {
          agent->DeliverAnimal(&animal->gameObject(), landing, [self](GameObject& go) {
            if (AnimalSpawner* s = self.Get()) s->OnAnimalDelivered(go);
          });
        } else {
          // No agent in this zone: the basket simply appears where it lands.
          animal->transform().SetPosition(Vector3(landing.x, landing.y, -2.0f));
          animal->EnableCollider(true);
          OnAnimalDelivered(animal->gameObject());
        }
      }
      // The timer is set, not added to, so one long frame leads to one delivery at most and not to
      // a burst. A changed spawnTime likewise takes effect at the next reset: with 4 s left, those
      // 4 s still run out.
      timer_ = spawnTime;
    }
    // The bar is drawn only while its zone is on screen; it is brought up to date every frame then.
    const SpawnManager* spawns = SpawnManager::Instance();
    if (timerIcon && timerIcon->Shown() && last && spawns && spawns->IsWorldFree(last->animalType, 0)) {
      timerIcon->UpdateTimer(timer_, spawnTime);
    }
    co_await NextFrame{};
    // While the world is full the icon stands still, but the clock runs: a full world costs a
    // whole spawnTime before the next attempt.
    timer_ -= Time::deltaTime();
  }
}

// Works like one delivery of the loop, with three differences: the caller names the entry, room in
// the world is not checked, and landing calls onDelivered and not OnAnimalDelivered. False means
// nothing was taken from the pool or counted. True means only that the box is on its way; without
// an agent, though, onDelivered has already run when this returns.
bool AnimalSpawner::DeliverTutorialBox(std::int32_t animalId, std::int32_t level, Vector3 position,
                                       std::function<void(GameObject&)> onDelivered) {
  SpawnManager* spawns = SpawnManager::Instance();
  const AnimalData* entry = GetSpecificAnimalData(animalId, level);
  if (!spawns || !entry) return false;
  Animal* animal = spawns->GetFromPool();
  animal->SetAnimalData(entry);
  // Dropped during the first lesson, the animal walks back here.
  animal->tutOriginalPosition = Vector3(position.x, position.y, 0);
  if (const ZoneManager* zones = ZoneManager::Instance()) zones->SetAnimalLayer(&animal->gameObject(), entry->animalType.worldIndex);
  animal->LockAnimal(true);
  animal->SetSprite(false);
  animal->EnableCollider(false);
  if (PlayerZone* zone = ZoneRecord(zoneIndex)) ++zone->numBoxes;
  // The wrapper lets callers pass an empty function, which would throw if called directly.
  auto landed = [onDelivered = std::move(onDelivered)](GameObject& go) {
    if (onDelivered) onDelivered(go);
  };
  SpawnerAgent* agent = GetDeliveryman();
  if (agent) {
    agent->DeliverAnimal(&animal->gameObject(), position, landed);
  } else {
    animal->transform().SetPosition(Vector3(position.x, position.y, -2.0f));
    animal->EnableCollider(true);
    landed(animal->gameObject());
  }
  return true;
}

// Ignores objects that hold no entry, are still locked in the basket or are inactive. With walk
// false the animal is enabled but not told to move or to earn.
void AnimalSpawner::WakeTutorialAnimal(GameObject& animalObject, bool walk) {
  Animal* animal = animalObject.GetComponent<Animal>();
  if (!animal || !animal->GetAnimalData() || animal->GetAnimalLockStatus() || !animalObject.activeInHierarchy()) return;
  animal->EnableAnimal();
  if (walk) animal->MoveAndSpawnCoin();
}

// The flags are independent: lockFlag makes a closed basket, updateFlag adds one to the account's
// count, randomPosFlag replaces the given position, and fromPlayerData picks the waking hook. The
// population limit is not tested here, so a caller that must respect it checks first, as the
// restoring methods do. Returns null without a SpawnManager, before the account is changed.
Animal* AnimalSpawner::SpawnAnimal(const AnimalData& animalData, Vector3 position, bool lockFlag, bool updateFlag,
                                   bool randomPosFlag, bool fromPlayerData) {
  SpawnManager* spawns = SpawnManager::Instance();
  if (!spawns) return nullptr;
  if (updateFlag) {
    if (PlayerManager* player = PlayerManager::Instance()) {
      player->UpdateAccountAnimalData(animalData.animalType.id, animalData.level, 1);
    }
  }
  // Without a ground or a picture the spot falls back to the origin. Baskets lie at z -2, nearer
  // the camera than open animals at 0.
  if (randomPosFlag) {
    const GroundManager* ground = GroundManager::Instance();
    SpritePtr picture = FloorArt::AnimalPicture(animalData);
    const Vector3 p = ground && picture ? ground->GetRandomPosition(*picture, animalData.animalType.worldIndex) : Vector3();
    position = Vector3(p.x, p.y, lockFlag ? -2.0f : 0.0f);
  }
  Animal* animal = spawns->GetFromPool();
  animal->SetAnimalData(&animalData);
  if (const ZoneManager* zones = ZoneManager::Instance()) {
    zones->SetAnimalLayer(&animal->gameObject(), animalData.animalType.worldIndex);
  }
  animal->transform().SetPosition(position);
  // A pooled picture may still carry the scale of its last use, such as the rest scale that a
  // coin's squash sets.
  if (animal->render) animal->render->transform().SetLocalScale(Vector3(1, 1, 1));
  animal->LockAnimal(lockFlag);
  if (lockFlag) {
    animal->SetSprite(false);
  } else {
    animal->SetSprite(true);
    animal->SetDress();
  }
  animal->EnableCollider(true);
  // Both hooks return early for a locked animal, so a basket stays asleep whichever is taken.
  if (fromPlayerData) {
    OnAnimalDeliveredFromPlayerData(*animal);
  } else {
    OnAnimalDelivered(animal->gameObject());
  }
  return animal;
}

// Adds each animal to the account as well as to the floor. A quantity of zero or less does
// nothing.
void AnimalSpawner::SpawnSpecificAnimal(const AnimalData* animalData, std::int32_t quantity) {
  if (!animalData) return;
  for (std::int32_t i = 0; i < quantity; ++i) SpawnAnimal(*animalData, Vector3(), false, true, true, false);
}

// Uses the layer of the jail's world, not that of the species' own world, and counts the animal in
// the account at once.
Animal* AnimalSpawner::SpawnAnimalFromJail(Vector3 position, const AnimalData& animalData, std::int32_t jailWorldIndex) {
  SpawnManager* spawns = SpawnManager::Instance();
  if (!spawns) return nullptr;
  if (PlayerManager* player = PlayerManager::Instance()) {
    player->UpdateAccountAnimalData(animalData.animalType.id, animalData.level, 1);
  }
  Animal* animal = spawns->GetFromPool();
  animal->SetAnimalData(&animalData);
  if (const ZoneManager* zones = ZoneManager::Instance()) zones->SetAnimalLayer(&animal->gameObject(), jailWorldIndex);
  animal->LockAnimal(false);
  animal->SetSprite(true);
  animal->transform().SetPosition(Vector3(position.x, position.y, 0));
  animal->EnableCollider(true);
  animal->EnableAnimal();
  // Comes after EnableAnimal so that the animal ends up not ready whatever that call set. Until
  // this changes, AnimalSpawnCoin sees it as standing only while it is carried.
  animal->SetIsReady(false);
  return animal;
}

Animal* AnimalSpawner::SpawnGoldenAnimal(Vector3 position, const AnimalData& animalData, std::int32_t worldIndex) {
  Animal* animal = SpawnAnimalFromJail(position, animalData, worldIndex);
  if (animal) animal->MoveAndSpawnCoin();
  return animal;
}

// The record keeps only how many baskets there are, not what they hold, so each content is drawn
// anew. The spawn leaves numBoxes alone, since these baskets are already in it.
void AnimalSpawner::SpawnBoxesFromPlayerData() {
  const PlayerZone* zone = ZoneRecord(zoneIndex);
  const std::int32_t boxes = zone ? zone->numBoxes : 0;
  const ZoneManager* zones = ZoneManager::Instance();
  const std::int32_t limit = zones ? zones->populationLimit : 16;
  // A record may claim more baskets than a world can hold: restore what fits, keep the count.
  for (std::int32_t k = 0; k < boxes; ++k) {
    const AnimalData* entry = GetRandomAnimal();
    SpawnManager* spawns = SpawnManager::Instance();
    if (!entry || !spawns || spawns->CountPopulation(entry->animalType.worldIndex) >= limit) break;
    SpawnAnimal(*entry, Vector3(), true, false, true, false);
  }
}

void AnimalSpawner::SpawnAnimalFromPlayerData() {
  const PlayerManager* player = PlayerManager::Instance();
  if (!player) return;
  const ZoneManager* zones = ZoneManager::Instance();
  const std::int32_t limit = zones ? zones->populationLimit : 16;
  // A copy, so the loop stays valid even if placing animals leads to a change in the player's
  // list.
  const std::vector<AccountAnimalData> records = player->Player().AccountAnimalDatas;
  for (const AccountAnimalData& record : records) {
    const AnimalData* entry = GetSpecificAnimalData(record.AnimalId, record.Level);
    // The account covers more than this zone; entries whose species is not in the zone's order
    // come back null and are passed over.
    if (!entry) continue;
    for (std::int32_t q = 0; q < record.Quantity; ++q) {
      // The record keeps its counts; the floor shows what fits the world.
      SpawnManager* spawns = SpawnManager::Instance();
      // Leaves only the inner loop: the next record may belong to another world that still has
      // room.
      if (!spawns || spawns->CountPopulation(entry->animalType.worldIndex) >= limit) break;
      // The account is not updated here; otherwise a stored quantity of 3 would grow to 6 on
      // loading.
      SpawnAnimal(*entry, Vector3(), false, false, true, true);
    }
  }
}

// An id outside this zone's order gives null even if the catalog knows it, which keeps a spawner
// from placing another zone's species.
const AnimalData* AnimalSpawner::GetSpecificAnimalData(std::int32_t id, std::int32_t level) const {
  const AnimalManager* animals = AnimalManager::Instance();
  if (!animals || zoneIndex < 0 || static_cast<std::size_t>(zoneIndex) >= animals->animalOrder().size()) return nullptr;
  const std::vector<std::int32_t>& order = animals->animalOrder()[static_cast<std::size_t>(zoneIndex)];
  if (std::find(order.begin(), order.end(), id) == order.end()) return nullptr;
  return animals->GetAnimalData(id, level);
}

const AnimalData* AnimalSpawner::GetSpawnBaby() const {
  const AnimalManager* animals = AnimalManager::Instance();
  if (!animals || zoneIndex < 0 || static_cast<std::size_t>(zoneIndex) >= animals->animalOrder().size()) return nullptr;
  const std::vector<std::int32_t>& order = animals->animalOrder()[static_cast<std::size_t>(zoneIndex)];
  if (order.empty()) return nullptr;
  return animals->GetAnimalData(order[0], static_cast<std::int32_t>(AnimalLevel::Baby));
}

// The shares are stacked and r falls into one of them. With 0.6, 0.2 and 0.1, r = 0.5 gives Baby,
// 0.7 gives Teen (up to 0.8) and 0.85 gives Adult (up to 0.9); 0.95 lies beyond the sum and gives
// Baby again.
std::int32_t AnimalSpawner::LevelForDraw(float r, float baby, float teen, float adult) {
  if (r <= baby) return static_cast<std::int32_t>(AnimalLevel::Baby);
  if (r <= baby + teen) return static_cast<std::int32_t>(AnimalLevel::Teen);
  if (r <= baby + teen + adult) return static_cast<std::int32_t>(AnimalLevel::Adult);
  return static_cast<std::int32_t>(AnimalLevel::Baby);
}

// The species is fixed to the first in the zone's order and only the level is drawn. Each missing
// piece, whether manager, quality row or catalog entry, falls back to the Baby, so null comes back
// only when the zone has no Baby.
const AnimalData* AnimalSpawner::GetRandomAnimal() const {
  const AnimalManager* animals = AnimalManager::Instance();
  const ItemManager* items = ItemManager::Instance();
  const AnimalData* baby = GetSpawnBaby();
  if (!animals || !items || !baby) return baby;
  const float r = Random::Value();
  const SpawnQualityData* q = items->SpawnQualityAt(zoneIndex, spawnQuality);
  if (!q) return baby;
  const AnimalData* entry = animals->GetAnimalData(baby->animalType.id, LevelForDraw(r, q->baby, q->teen, q->adult));
  return entry ? entry : baby;
}

void AnimalSpawner::SetSpawnTime(std::int32_t level) {
  const ItemManager* items = ItemManager::Instance();
  const float seconds = items ? items->SpawnTimeSeconds(zoneIndex, level) : 0.0f;
  // A missing or zero time keeps the previous value; a spawnTime of 0 would make the loop attempt
  // a delivery every frame.
  if (seconds > 0.0f) spawnTime = seconds;
}

// Keeps spawnQuality a valid row index: with 5 rows, level 7 becomes 4. With no table or an empty
// one it becomes 0.
void AnimalSpawner::SetSpawnQuality(std::int32_t level) {
  const ItemManager* items = ItemManager::Instance();
  const std::size_t zone = static_cast<std::size_t>(std::max(0, zoneIndex));
  const int count = items && zone < items->SpawnQuality().size() ? static_cast<int>(items->SpawnQuality()[zone].size()) : 1;
  spawnQuality = std::clamp(level, 0, std::max(0, count - 1));
}

// The agents hold their own copy of the index, so change it through here and not by writing
// zoneIndex alone.
void AnimalSpawner::SetZoneIndex(std::int32_t index) {
  zoneIndex = index;
  for (SpawnerAgent* agent : spawners) {
    if (agent) agent->zoneIndex = index;
  }
}

void AnimalSpawner::SetAgentLayer(int layer) {
  for (SpawnerAgent* agent : spawners) {
    if (agent) ZoneManager::SetLayerRecursively(&agent->gameObject(), layer);
  }
}

// Until this tutorial step is done, a delivered animal is left asleep, and WakeTutorialAnimal,
// which lacks this test, is the way to wake it. A closed basket is left as it is.
void AnimalSpawner::OnAnimalDelivered(GameObject& animalSpawned) {
  if (PlayerPrefsManager::TUTORIAL_PART1_3() == 0) return;
  Animal* animal = animalSpawned.GetComponent<Animal>();
  if (!animal || animal->GetAnimalLockStatus()) return;
  animal->EnableAnimal();
  animal->MoveAndSpawnCoin();
}

// Unlike a fresh delivery, a restored animal is woken whatever the tutorial's state.
void AnimalSpawner::OnAnimalDeliveredFromPlayerData(Animal& animal) {
  if (animal.GetAnimalLockStatus()) return;
  animal.EnableAnimal();
  animal.MoveAndSpawnCoinFromPlayerData();
}

// Tries ten random spots and then settles for the ground's centre, which is not checked, so the
// search ends even on a crowded meadow. A ground from x -5 to 5 gives spots from -4 to 4.
Vector3 AnimalSpawner::RandomPosition() const {
  Bounds ground;
  if (!GroundManager::GroundBox(0, ground)) return Vector3(0, 0, 0);
  const Vector3 lo = ground.min(), hi = ground.max();
  for (int attempt = 0; attempt < 10; ++attempt) {
    // A margin on every side, so the whole basket stands on the meadow, not only its centre.
    const Vector3 p(Random::Range(lo.x + 1.0f, hi.x - 1.0f), Random::Range(lo.y + 0.8f, hi.y - 0.6f), 0);
    if (IsDestinationValid(p)) return p;
  }
  return Vector3(ground.center.x, ground.center.y, 0);
}

// Sends a ray from the camera's depth straight through the point. Obstacles are known by object
// name alone, so renaming a Tree or House object would let baskets land on it.
bool AnimalSpawner::IsDestinationValid(Vector3 pos) {
  const Camera* cam = Camera::main();
  const Vector3 from = cam ? cam->transform().position() : Vector3(0, 0, -10);
  Ray ray;
  ray.origin = Vector3(pos.x, pos.y, from.z);
  ray.direction = Vector3(0, 0, 1);
  for (const RaycastHit2D& hit : Physics2D::GetRayIntersectionAll(ray)) {
    const std::string& name = hit.gameObject ? hit.gameObject->name() : std::string();
    if (name == "Tree" || name == "House") return false;
  }
  return true;
}

// Also makes the chosen agent show its box, so call this only when a delivery follows. The result
// may be null, for an empty list or an empty slot, and callers then place the basket themselves.
SpawnerAgent* AnimalSpawner::GetDeliveryman() const {
  if (spawners.empty()) return nullptr;
  SpawnerAgent* agent = spawners[static_cast<std::size_t>(Random::Range(0, static_cast<int>(spawners.size())))];
  if (agent) agent->ShowBox(true);
  return agent;
}

}  // namespace zoomix
