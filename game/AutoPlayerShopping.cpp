// The shopping of the scripted player: what it buys, paid in gold through PlayerManager::Buy (the
// purchase of a shop cell's gold button: the catalogue's current price, the item's script, the
// refund of an undeliverable item), and the offline earnings it takes.
#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "game/AutoPlayer.h"
#include "game/catalog/AnimalData.h"
#include "game/catalog/AnimalManager.h"
#include "game/catalog/ItemData.h"
#include "game/catalog/ItemManager.h"
#include "game/shops/DressManager.h"
#include "game/shops/PowerUpShopController.h"
#include "game/shops/ShopConfig.h"
#include "game/state/Helper.h"
#include "game/state/KeeperManager.h"
#include "game/state/PlayerManager.h"

namespace zoomix {
namespace {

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
  NotePurchase(item, cost);
  return true;
}

void AutoPlayer::NotePurchase(const ItemData& item, float cost) {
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
