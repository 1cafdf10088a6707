/*
 * Runs the upgrade shop's panel, which has a power-up page and a tree page chosen by a tab bar.
 * Records are sorted by zone and kind, turned into items and grouped into one container per zone;
 * each DisplayItems then filters the items against the player's progress and lays them out as a
 * title row followed by its cells. The tree page's content belongs to UpgradeShopController, which
 * this class attaches to the page and switches on and off. Page changes go through the tab bar's
 * event to ShowPage.
 */
#include "game/shops/PowerUpShopController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/catalog/AnimalManager.h"
#include "game/shops/NavigationBarController.h"
#include "game/shops/PowerUpExclamationMark.h"
#include "game/shops/PowerUpItem.h"
#include "game/shops/ShopConfig.h"
#include "game/shops/ShopTabs.h"
#include "game/shops/ShopText.h"
#include "game/shops/ShopUi.h"
#include "game/shops/UpgradeShopController.h"
#include "game/state/PlayerManager.h"
#include "game/state/PlayerPrefsManager.h"

namespace zoomix {

void PowerUpShopController::Awake() {
  // An instance that fails to claim the singleton sets nothing up, and OnDestroy skips it in the
  // same way.
  if (!ClaimInstance()) return;
  // The item type and subtypes are set before the base Awake, so they are in place for whatever it
  // does with them.
  itemType = static_cast<std::int32_t>(ItemType::PowerUp);
  subTypes = {0, 1, 2, 3};  // keeper, spawn time, spawn quality, jail level
  AbstractShopController::Awake();
  exclamationMark_ = gameObject().AddComponent<PowerUpExclamationMark>();
}

void PowerUpShopController::Start() {
  if (UpgradeShopController* trees = UpgradeShopController::Instance()) {
    // The page comes from BuildContent; without it, or without a tree shop, nothing is attached.
    if (GameObject* page = treePage_.Get()) trees->AttachList(*RectTransform::Of(*page));
  }
}

void PowerUpShopController::OnDestroy() {
  // A duplicate must not release the claim held by the real instance.
  if (Instance() != this) return;
  AbstractShopController::OnDestroy();
  ReleaseInstance();
}

std::string PowerUpShopController::PanelTitle() const { return shoptext::Get("UPGRADE_SHOP"); }

void PowerUpShopController::BuildContent(RectTransform& body) {
  RectTransform* row = shopui::Box("Pages", body.transform(), {0.5f, 1}, {0, -60}, {940, 110});
  NavigationBarController* pages = BuildShopTabs(
      *row, {{kPowerUpPage, shoptext::Get("TAB_POWERUPS")}, {kTreePage, shoptext::Get("TAB_TREES")}});
  pages_ = pages;
  Handle<PowerUpShopController> self(this);
  pages->OnTabValueChanged.AddListener([self] {
    if (PowerUpShopController* shop = self.Get()) shop->ShowPage(shop->currentPage());
  });
  RectTransform* powerUps = shopui::Fill("PowerUpPage", body.transform(), 0, 0, 0, 130);
  RectTransform* trees = shopui::Fill("TreePage", body.transform(), 0, 0, 0, 130);
  powerUpPage_ = &powerUps->gameObject();
  treePage_ = &trees->gameObject();
  BuildList(*powerUps);
  // Starts hidden, matching the power-up page that OnActivation selects.
  trees->gameObject().SetActive(false);
}

std::int32_t PowerUpShopController::currentPage() const {
  const NavigationBarController* pages = pages_.Get();
  return pages ? pages->GetCurrentTabId() : kPowerUpPage;
}

void PowerUpShopController::ShowPage(std::int32_t page) {
  // Any id other than the tree page's, including -1 for no current tab, shows the power-ups.
  if (GameObject* p = powerUpPage_.Get()) p->SetActive(page != kTreePage);
  if (GameObject* t = treePage_.Get()) t->SetActive(page == kTreePage);
  UpgradeShopController* trees = UpgradeShopController::Instance();
  // The page objects switch even while the panel is closed, but the tree shop's panel is toggled
  // only while this one is open.
  if (!trees || !IsPanelOpen()) return;
  trees->TogglePanel(page == kTreePage);
}

void PowerUpShopController::OpenTreeTab() {
  if (NavigationBarController* pages = pages_.Get()) pages->ToggleTabById(kTreePage);
}

void PowerUpShopController::OnActivation() {
  AbstractShopController::OnActivation();
  NavigationBarController* pages = pages_.Get();
  if (pages && pages->GetCurrentTabId() != kPowerUpPage) {
    // Turning the tab on raises the bar's event, which calls ShowPage. If the tab is already
    // current there may be no change to report, so the other branch calls ShowPage directly.
    pages->ToggleTabById(kPowerUpPage);
  } else {
    ShowPage(kPowerUpPage);
  }
}

void PowerUpShopController::OnDeactivation() {
  AbstractShopController::OnDeactivation();
  // Called directly because ShowPage does nothing to the tree shop once this panel counts as
  // closed.
  if (UpgradeShopController* trees = UpgradeShopController::Instance()) trees->TogglePanel(false);
}

std::unique_ptr<AbstractItem> PowerUpShopController::CreateItem(int templateIndex, const ItemData&) {
  // The case numbers follow the order of subTypes set in Awake; another index yields no item.
  switch (templateIndex) {
    case 0: return std::make_unique<GardenerItem>();
    case 1: return std::make_unique<SpawnTimeItem>();
    case 2: return std::make_unique<SpawnQualityItem>();
    case 3: return std::make_unique<JailQualityItem>();
    default: return nullptr;
  }
}

std::vector<ItemData> PowerUpShopController::FilterItemsData() {
  std::vector<ItemData> records = AbstractShopController::FilterItemsData();
  // InstantiateItems needs each zone's records next to each other. The stable sort also keeps the
  // base order among records of the same zone and kind.
  std::stable_sort(records.begin(), records.end(), [](const ItemData& a, const ItemData& b) {
    return a.objId != b.objId ? a.objId < b.objId : a.upgradeType < b.upgradeType;
  });
  return records;
}

void PowerUpShopController::InstantiateItems() {
  AbstractShopController::InstantiateItems();
  PowerUpItemContainer* current = nullptr;
  for (AbstractItem* base : items()) {
    // The cast holds because CreateItem makes only PowerUpItem kinds.
    auto* item = static_cast<PowerUpItem*>(base);
    // A group is opened whenever the zone changes, so unsorted input would give a zone several
    // groups.
    if (!current || current->id != item->itemData.objId) {
      auto group = std::make_unique<PowerUpItemContainer>();
      group->id = item->itemData.objId;
      group->SetPowerUpLocalizeId(item->itemData.objId + 1);
      // The raw pointer stays valid after the move, since the container itself is on the heap and
      // zones_ owns it.
      current = group.get();
      zones_.push_back(std::move(group));
    }
    current->cells.push_back(item);
    item->container = current;
  }
}

std::int32_t PowerUpShopController::CountPowerUpItem(std::int32_t type, std::int32_t zoneId) const {
  return static_cast<std::int32_t>(std::count_if(items().begin(), items().end(), [&](const AbstractItem* item) {
    return item->itemData.upgradeType == type && item->itemData.objId == zoneId;
  }));
}

bool PowerUpShopController::GapAnimalOwned(const ItemData& data, std::int32_t gap) {
  const AnimalManager* animals = AnimalManager::Instance();
  const PlayerManager* pm = PlayerManager::Instance();
  if (!animals || !pm || animals->animalOrder().empty()) return false;
  const std::int32_t a = AnimalManager::numAnimalLevel;
  const auto s = static_cast<std::int32_t>(animals->animalOrder().front().size());
  // Turns a zone's gap into a species id counted from 1 and a level. If a were 10 and s were 4,
  // gap 5 in zone 1 would give n = 10 + 5 + 40 - 1 = 54, so species 5 at level 5. Subtracting 1
  // here and adding it back to the level keeps an exact multiple on the last level: gap 10 in zone
  // 0 gives n = 19, species 1 at level 10.
  const std::int32_t n = a + gap + data.objId * a * s - 1;
  return pm->HasAnimal(n / a, n % a + 1);
}

bool PowerUpShopController::DisplaySpawnQualityItemCondition(const ItemData& data) {
  const ShopConfig* config = ShopConfig::Instance();
  return config && GapAnimalOwned(data, config->spawnQualityGap);
}

bool PowerUpShopController::DisplayJailQualityItemCondition(const ItemData& data) {
  const ShopConfig* config = ShopConfig::Instance();
  return config && GapAnimalOwned(data, config->jailQualityGap);
}

bool PowerUpShopController::IsItemValid(const ItemData& data) const {
  const auto* item = dynamic_cast<const PowerUpItem*>(FindItem(data.id));
  if (!item) return false;
  const std::int32_t level = item->ZoneLevel();
  const std::int32_t count = CountPowerUpItem(data.upgradeType, data.objId);
  // Offers the next level only, or the last record once it is reached. With 5 records, zone level
  // 2 admits record 3, and zone level 5 admits record 5, which then shows its badge.
  const bool base = data.itemValue == level + 1 || (data.itemValue == count && level == data.itemValue);
  switch (static_cast<PowerUpType>(data.upgradeType)) {
    // Keeper upgrades also wait for the tutorial flag, and the two quality kinds for the animal at
    // their gap.
    case PowerUpType::KeeperLevel: return base && PlayerPrefsManager::TUTORIAL_PART2_UNLOCK() != 0;
    case PowerUpType::SpawnTime: return base;
    case PowerUpType::SpawnQuality: return base && DisplaySpawnQualityItemCondition(data);
    case PowerUpType::JailLevel: return base && DisplayJailQualityItemCondition(data);
    default: return false;
  }
}

std::vector<AbstractItem*> PowerUpShopController::FilterDisplayItems() {
  std::vector<AbstractItem*> list;
  const PlayerManager* pm = PlayerManager::Instance();
  // The player's zone count is the number of opened zones; without a player it is 0 and the list
  // stays empty.
  const auto opened = pm ? static_cast<std::int32_t>(pm->Player().PlayerZones.size()) : 0;
  for (AbstractItem* item : items()) {
    if (item->itemData.objId < opened && IsItemValid(item->itemData)) list.push_back(item);
  }
  return list;
}

void PowerUpShopController::DisplayItems() {
  const std::vector<AbstractItem*> list = FilterDisplayItems();
  // Clears the previous layout first; only the cells listed below are activated again.
  DeactivateItems();
  std::vector<ShopRow> rows;
  for (const std::unique_ptr<PowerUpItemContainer>& zone : zones_) {
    std::vector<AbstractItem*> cells;
    for (AbstractItem* item : list) {
      if (item->itemData.objId == zone->id) cells.push_back(item);
    }
    // A zone with nothing to offer gets no title row either.
    if (cells.empty()) continue;
    // Within a zone: keeper, spawn time, spawn quality, jail level.
    std::stable_sort(cells.begin(), cells.end(),
                     [](const AbstractItem* a, const AbstractItem* b) { return a->itemData.upgradeType < b->itemData.upgradeType; });
    // A row without an item is a title; item rows carry an empty text.
    rows.push_back({nullptr, zone->titleText});
    for (AbstractItem* cell : cells) {
      cell->SetActiveInLayout(true);
      cell->DisplayItem();
      rows.push_back({cell, {}});
    }
  }
  ShowRows(std::move(rows));
  // Comes after ShowRows because turning a mark on at once checks the item's position among the
  // shop's rows.
  for (AbstractItem* cell : list) ToggleExclamationMark(static_cast<PowerUpItem*>(cell));
}

void PowerUpShopController::ToggleExclamationMark(PowerUpItem* item) {
  PowerUpExclamationMark* mark = exclamationMark_.Get();
  if (mark && item && mark->unseenObjectId().count(item->itemData.id)) item->TurnOnExclamationMark(mark);
}

}  // namespace zoomix
