#include "game/AutoPlayer.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "game/catalog/AnimalData.h"
#include "game/catalog/AnimalManager.h"
#include "game/catalog/ItemData.h"
#include "game/catalog/ItemManager.h"
#include "game/catalog/ZoneManager.h"
#include "game/floor/Animal.h"
#include "game/floor/JailManager.h"
#include "game/floor/SpawnManager.h"
#include "game/floor/Tree.h"
#include "game/floor/World.h"
#include "game/floor/WorldManager.h"
#include "game/floor/WorldSwitcher.h"
#include "game/shops/DressManager.h"
#include "game/shops/PowerUpShopController.h"
#include "game/shops/ShopConfig.h"
#include "game/state/Helper.h"
#include "game/state/KeeperManager.h"
#include "game/state/PlayerManager.h"

namespace zoomix {
namespace {

PointerEventData PointerAt(Vector3 world) {
  PointerEventData e;
  const Camera* cam = Camera::main();
  const Vector3 s = cam ? cam->WorldToScreenPoint(world) : world;
  e.position = Vector2(s.x, s.y);
  e.pressPosition = e.position;
  return e;
}

bool Idle(const Animal* a) {
  return a && a->GetAnimalData() && !a->lockFlag && a->isReady() && !a->isDragging && !a->onSequences &&
         a->coll && a->coll->enabled();
}

std::string SpeciesName(std::int32_t id) {
  const AnimalManager* animals = AnimalManager::Instance();
  const AnimalData* d = animals ? animals->GetAnimalData(id, 1) : nullptr;
  return d ? d->animalType.name : std::to_string(id);
}

const char* PowerUpName(std::int32_t type) {
  switch (static_cast<PowerUpType>(type)) {
    case PowerUpType::KeeperLevel: return "keeper";
    case PowerUpType::SpawnTime: return "spawn time";
    case PowerUpType::SpawnQuality: return "spawn quality";
    case PowerUpType::JailLevel: return "jail";
    default: return "power-up";
  }
}

// The level a zone's record holds for a power-up type.
std::int32_t ZoneLevel(const PlayerZone& zone, std::int32_t type) {
  switch (static_cast<PowerUpType>(type)) {
    case PowerUpType::KeeperLevel: return zone.gardenerLevel;
    case PowerUpType::SpawnTime: return zone.spawnTimeLevel;
    case PowerUpType::SpawnQuality: return zone.spawnQualityLevel;
    case PowerUpType::JailLevel: return zone.jailQualityLevel;
    default: return 0;
  }
}

}  // namespace

void AutoPlayer::DriveWallClock() {
  Clock::SetSource([] { return kStartTicks + static_cast<std::int64_t>(Time::timeAsDouble() * kTicksPerSecond); });
}

void AutoPlayer::Awake() {
  if (!ClaimInstance()) return;
  if (!print) print = [](const std::string& line) { std::printf("%s\n", line.c_str()), std::fflush(stdout); };
}

void AutoPlayer::Start() {
  PlayerManager* player = PlayerManager::Instance();
  if (player) {
    for (const AccountAnimalData& r : player->Player().AccountAnimalDatas) speciesSeen_.insert(r.AnimalId);
    // Species bought in an earlier run get no second "first ... bought" line.
    if (const ItemManager* items = ItemManager::Instance()) {
      for (const ItemData& item : items->allItemsData()) {
        if (item.itemType == static_cast<std::int32_t>(ItemType::Animal) && player->Inventory().GetQuantity(item.id) > 0) {
          speciesBought_.insert(item.objId);
        }
      }
    }
    countedListener_ = player->OnAnimalCounted.AddListener([this](std::int32_t id, std::int32_t, std::int32_t increment) {
      if (increment <= 0 || !speciesSeen_.insert(id).second) return;
      Milestone("species " + std::to_string(id) + " (" + SpeciesName(id) + ") on the floor");
    });
    worldListener_ = player->OnWorldUnlocked.AddListener([this](std::int32_t world) {
      Milestone("world " + std::to_string(world) + " opened");
    });
  }
  if (ZoneManager* zones = ZoneManager::Instance()) {
    zoneListener_ = zones->OnUnlockZone.AddListener([this](std::int32_t zone) {
      Milestone("zone " + std::to_string(zone) + " opened");
    });
  }
  Milestone("autoplay starts");
  StartCoroutine(Play());
}

void AutoPlayer::OnDestroy() {
  PrintSummary();
  if (PlayerManager* player = PlayerManager::Instance()) {
    player->OnAnimalCounted.RemoveListener(countedListener_);
    player->OnWorldUnlocked.RemoveListener(worldListener_);
  }
  if (ZoneManager* zones = ZoneManager::Instance()) zones->OnUnlockZone.RemoveListener(zoneListener_);
  ReleaseInstance();
}

void AutoPlayer::Milestone(const std::string& what) {
  const PlayerManager* player = PlayerManager::Instance();
  char head[48];
  std::snprintf(head, sizeof head, "[%8.1f s] ", Time::timeAsDouble());
  print(std::string(head) + what + ", gold " + Helper::CurrencyFormat(player ? player->Gold() : 0.0f, 2));
}

void AutoPlayer::PrintSummary() {
  if (summaryDone_ || !print) return;
  summaryDone_ = true;
  const PlayerManager* player = PlayerManager::Instance();
  int worlds = 0;
  int zones = 0;
  if (player) {
    for (const AccountWorldData& w : player->Player().AccountWorldDatas) worlds += w.Unlock ? 1 : 0;
    zones = static_cast<int>(player->Player().PlayerZones.size());
  }
  char line[768];
  std::snprintf(line, sizeof line,
                "autoplay summary: %.0f s played, gold %s, diamonds %s, species %zu, worlds open %d, zones open %d, "
                "baskets opened %d, merges %d, heroes %d, refused heroes %d, trees harvested %d, bought: animals %d, "
                "power-ups %d, tree levels %d, dresses %d (gold spent %s), offline earnings taken %d",
                Time::timeAsDouble(), Helper::CurrencyFormat(player ? player->Gold() : 0.0f, 2).c_str(),
                Helper::CurrencyFormat(player ? player->Diamond() : 0.0f, 2).c_str(), speciesSeen_.size(), worlds, zones,
                basketsOpened, merges, heroes, refused, treesHarvested, animalsBought, powerUpsBought, treeLevelsBought,
                dressesBought, Helper::CurrencyFormat(static_cast<float>(goldSpent), 2).c_str(), offlineTaken);
  print(line);
}

Routine AutoPlayer::Play() {
  co_await WaitUntil{[] {
    const ZoneManager* zones = ZoneManager::Instance();
    return zones && !zones->ZoneList().empty() && SpawnManager::Instance();
  }};
  double nextShop = 0.0;
  for (int look = 0;; ++look) {
    co_await WaitForSeconds{thinkSeconds};
    if (look % 60 == 0) failed_.clear();  // pairs that failed get another try now and then
    if (TakeOfflineEarnings()) continue;
    const WorldSwitcher* switcher = WorldSwitcher::Instance();
    if (switcher && switcher->Transitioning()) continue;
    if (Time::timeAsDouble() >= nextShop) {
      nextShop = Time::timeAsDouble() + shopSeconds;
      if (Shop()) continue;
    }
    if (TapBasket() || HarvestTree() || MergeTwins()) continue;
  }
}

bool AutoPlayer::TapBasket() {
  SpawnManager* spawns = SpawnManager::Instance();
  for (Animal* a : spawns->ActiveAnimals()) {
    // A basket that has landed (its collider is on) opens with a tap.
    if (!a->lockFlag || !a->coll || !a->coll->enabled()) continue;
    const PointerEventData e = PointerAt(a->transform().position());
    a->OnPointerDown(e);
    a->OnPointerUp(e);
    ++basketsOpened;
    return true;
  }
  return false;
}

bool AutoPlayer::HarvestTree() {
  ZoneManager* zones = ZoneManager::Instance();
  for (WorldManager* zone : zones->ZoneList()) {
    if (!zone || !zone->gameObject().activeInHierarchy()) continue;
    for (World* world : zone->worldsPool) {
      PlayerManager* player = PlayerManager::Instance();
      if (!world || !world->tree || !player || !player->CheckWorldUnlockStatus(world->WorldIndex())) continue;
      if (world->tree->Harvest()) {
        ++treesHarvested;
        return true;
      }
    }
  }
  return false;
}

bool AutoPlayer::MergeTwins() {
  SpawnManager* spawns = SpawnManager::Instance();
  const JailManager* jails = JailManager::Instance();
  std::map<const AnimalData*, Animal*> firstOf;
  for (Animal* a : spawns->ActiveAnimals()) {
    if (!Idle(a)) continue;
    const AnimalData* d = a->GetAnimalData();
    if (d->level > static_cast<std::int32_t>(AnimalLevel::Adult)) continue;
    auto [it, fresh] = firstOf.emplace(d, a);
    if (fresh) continue;
    if (d->level == static_cast<std::int32_t>(AnimalLevel::Adult) && (!jails || !jails->IsNextWorldFree(*a))) {
      // A patient player does not ask again while the next world is full.
      continue;
    }
    Animal* partner = it->second;
    // Carry the lower one onto the higher one: dropped on a twin at the ground's front edge, the
    // feet would land off the ground.
    Animal* from = a;
    if (from->transform().position().y > partner->transform().position().y) std::swap(from, partner);
    const std::pair<std::uint64_t, std::uint64_t> key(from->id().index, partner->id().index);
    if (failed_.count(key)) continue;
    const bool hero = d->level == static_cast<std::int32_t>(AnimalLevel::Adult);
    const std::size_t before = spawns->ActiveAnimals().size();
    Drag(*from, *partner);
    if (spawns->ActiveAnimals().size() >= before) failed_.insert(key);
    if (spawns->ActiveAnimals().size() < before) {
      failed_.clear();
      ++merges;
      if (hero) {
        ++heroes;
        if (heroes == 1) Milestone("first hero (" + d->animalType.name + ")");
      }
    }
    return true;
  }
  return false;
}

void AutoPlayer::Drag(Animal& from, Animal& onto) {
  const Vector3 start = from.transform().position();
  const Vector3 target = onto.transform().position();
  PointerEventData e = PointerAt(start);
  from.OnPointerDown(e);
  e = PointerAt(target);
  e.dragging = true;
  e.eligibleForClick = false;
  from.OnPointerDrag(e);
  from.OnPointerUp(e);
}

// ---- spending ------------------------------------------------------------------------------

bool AutoPlayer::TakeOfflineEarnings() {
  KeeperManager* keeper = KeeperManager::Instance();
  if (!keeper || !keeper->offerShown()) return false;
  // Takes the plain offer (no video, no diamonds), as the popup's collect button does.
  const float coins = keeper->keeperMoney;
  keeper->CollectMoney();
  keeper->CloseOffer();
  keeper->OnOfferClosed.Invoke();
  ++offlineTaken;
  Milestone("offline earnings taken (" + Helper::CurrencyFormat(coins, 2) + ")");
  return true;
}

std::vector<const ItemData*> AutoPlayer::UpgradeOffers() const {
  std::vector<const ItemData*> offers;
  const PlayerManager* player = PlayerManager::Instance();
  const ItemManager* items = ItemManager::Instance();
  if (!player || !items) return offers;
  const zoomix::Player& record = player->Player();
  // The next level of each power-up of every open zone, under the power-up shop's own conditions
  // for spawn quality and jail level (enough animals of the zone owned).
  for (const PlayerZone& zone : record.PlayerZones) {
    for (std::int32_t type = 0; type <= static_cast<std::int32_t>(PowerUpType::JailLevel); ++type) {
      const std::int32_t id = items->GetPowerUpItemId(type, zone.id, ZoneLevel(zone, type) + 1);
      const ItemData* item = id > 0 ? items->FindItem(id) : nullptr;
      if (!item) continue;
      if (type == static_cast<std::int32_t>(PowerUpType::SpawnQuality) &&
          !PowerUpShopController::DisplaySpawnQualityItemCondition(*item)) continue;
      if (type == static_cast<std::int32_t>(PowerUpType::JailLevel) &&
          !PowerUpShopController::DisplayJailQualityItemCondition(*item)) continue;
      offers.push_back(item);
    }
  }
  // The next tree level of every open world.
  for (const AccountWorldData& world : record.AccountWorldDatas) {
    if (world.Unlock == 0) continue;
    for (const ItemData& item : items->allItemsData()) {
      if (item.itemType == static_cast<std::int32_t>(ItemType::Upgrade) &&
          item.upgradeType == static_cast<std::int32_t>(UpgradeType::Tree) && item.objId == world.WorldId &&
          item.itemValue == world.TreeLevel + 1) {
        offers.push_back(&item);
      }
    }
  }
  // The dresses not yet owned of every species, once the dressing room opens.
  if (DressManager::OpenShopCondition()) {
    std::set<std::int32_t> species;
    for (const AccountAnimalData& r : record.AccountAnimalDatas) species.insert(r.AnimalId);
    for (std::int32_t s : species) {
      for (std::int32_t element = 0; element < 4; ++element) {
        const std::int32_t id = items->GetCustomId(s, element);
        const ItemData* item = id > 0 ? items->FindItem(id) : nullptr;
        if (item && record.Inventory.GetQuantity(id) == 0) offers.push_back(item);
      }
    }
  }
  return offers;
}

const ItemData* AutoPlayer::AnimalOffer() const {
  const PlayerManager* player = PlayerManager::Instance();
  const ItemManager* items = ItemManager::Instance();
  const AnimalManager* animals = AnimalManager::Instance();
  const ShopConfig* config = ShopConfig::Instance();
  if (!player || !items) return nullptr;
  // What the animal shop sells: the first species' baby, and the records discovered less the
  // newest few.
  std::vector<std::pair<std::int32_t, std::int32_t>> onSale;  // species, level
  if (animals && !animals->animalOrder().empty() && !animals->animalOrder().front().empty()) {
    onSale.emplace_back(animals->animalOrder().front().front(), 1);
  }
  const std::vector<AccountAnimalData>& discovered = player->Player().AccountAnimalDatas;
  const auto gap = static_cast<std::size_t>(std::max(0, config ? config->AnimalLevelGap : 2));
  for (std::size_t i = 0; i + gap < discovered.size(); ++i) onSale.emplace_back(discovered[i].AnimalId, discovered[i].Level);
  std::int32_t newest = 0;
  for (const auto& [species, level] : onSale) newest = std::max(newest, species);
  // Of the newest species' levels on sale, the most merge progress (babies' worth) per coin.
  const ItemData* best = nullptr;
  double bestValue = 0.0;
  for (const auto& [species, level] : onSale) {
    if (species != newest || level < 1 || level > AnimalManager::numAnimalLevel) continue;
    const std::int32_t id = items->GetAnimalItemId(species, level);
    const ItemData* item = id > 0 ? items->FindItem(id) : nullptr;
    const float cost = item ? items->GetGoldCost(id) : -1.0f;
    if (!item || cost <= 0.0f) continue;
    const double value = static_cast<double>(1 << (level - 1)) / cost;
    if (value > bestValue) best = item, bestValue = value;
  }
  return best;
}

bool AutoPlayer::BuyItem(const ItemData& item) {
  PlayerManager* player = PlayerManager::Instance();
  const ItemManager* items = ItemManager::Instance();
  const float cost = items->GetGoldCost(item.id);
  if (!player->Buy(item, PaymentType::GOLD)) return false;
  goldSpent += cost;
  switch (static_cast<ItemType>(item.itemType)) {
    case ItemType::Animal:
      ++animalsBought;
      if (speciesBought_.insert(item.objId).second) Milestone("first " + SpeciesName(item.objId) + " bought");
      break;
    case ItemType::PowerUp:
      ++powerUpsBought;
      Milestone(std::string(PowerUpName(item.upgradeType)) + " level " + std::to_string(item.itemValue) + " in zone " +
                std::to_string(item.objId));
      break;
    case ItemType::Upgrade:
      ++treeLevelsBought;
      Milestone("tree of world " + std::to_string(item.objId) + " level " + std::to_string(item.itemValue));
      break;
    case ItemType::Decoration:
      ++dressesBought;
      Milestone("dress " + ItemManager::GetDisplayDecorName(item.upgradeType) + " for " + SpeciesName(item.objId));
      break;
  }
  return true;
}

bool AutoPlayer::Shop() {
  PlayerManager* player = PlayerManager::Instance();
  const ItemManager* items = ItemManager::Instance();
  if (!player || !items) return false;
  const float gold = player->Gold();
  const double budget = static_cast<double>(player->CoinPerSec()) * upgradeIncomeSeconds;
  // The cheapest upgrade worth its price: bought when affordable, otherwise saved for.
  const ItemData* upgrade = nullptr;
  float upgradeCost = 0.0f;
  for (const ItemData* item : UpgradeOffers()) {
    const float cost = items->GetGoldCost(item->id);
    if (cost <= 0.0f || cost > budget) continue;
    if (!upgrade || cost < upgradeCost) upgrade = item, upgradeCost = cost;
  }
  if (upgrade && gold >= upgradeCost) return BuyItem(*upgrade);
  const float reserve = upgrade ? upgradeCost : 0.0f;
  const ItemData* animal = AnimalOffer();
  if (!animal) return false;
  const float cost = items->GetGoldCost(animal->id);
  // Only while the animal's world has room: a full world would refuse (and refund) it.
  if (gold - cost < reserve || !player->BuyAnimalCondition(animal->objId, animal->itemValue)) return false;
  return BuyItem(*animal);
}

}  // namespace zoomix
