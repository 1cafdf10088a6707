/*
 * Builds the animal shop's list and its world-full popup. FilterItemsData sorts the item records,
 * InstantiateItems groups the cells by species, all hidden, and DisplayItems picks the cells to
 * show through FilterDisplayItems, lays them out with ShowSpeciesRows and places the video offer
 * and the new-item marks. Closing hides the cells instead of destroying them, so the raw pointers
 * between groups and cells, defaultItem_ included, serve the next opening too. The popup is opened
 * by PlayerManager's OnWorldFull event and closed by its button or by DeactivateItems.
 */
#include "game/shops/AnimalShopController.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PopupEffect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/catalog/AnimalManager.h"
#include "game/catalog/ItemManager.h"
#include "game/catalog/ZoneManager.h"
#include "game/floor/SpawnManager.h"
#include "game/shops/AnimalItem.h"
#include "game/shops/AnimalShopAds.h"
#include "game/shops/AnimalShopExclamationMark.h"
#include "game/shops/ShopConfig.h"
#include "game/shops/ShopText.h"
#include "game/shops/ShopUi.h"
#include "game/state/PlayerManager.h"

namespace zoomix {

void AnimalShopController::Awake() {
  // A second instance stops here, before it adds components or builds a popup; OnDestroy leaves
  // early for it too.
  if (!ClaimInstance()) return;
  itemType = static_cast<std::int32_t>(ItemType::Animal);
  subTypes = {static_cast<std::int32_t>(UpgradeType::None)};
  AbstractShopController::Awake();
  exclamationMark_ = gameObject().AddComponent<AnimalShopExclamationMark>();
  if (!AnimalShopAds::Instance()) gameObject().AddComponent<AnimalShopAds>();
  BuildPopup();
}

void AnimalShopController::Start() {
  // A bought animal refused by a full world opens the popup for that world.
  if (PlayerManager* pm = PlayerManager::Instance()) {
    // The listener holds a Handle rather than this, so a call after the shop is gone finds null
    // and does nothing.
    Handle<AnimalShopController> self(this);
    worldFullListener_ = pm->OnWorldFull.AddListener([self](std::int32_t world) {
      if (AnimalShopController* shop = self.Get()) shop->TogglePopupPanel(true, world);
    });
  }
}

void AnimalShopController::OnDestroy() {
  if (Instance() != this) return;
  if (PlayerManager* pm = PlayerManager::Instance(); pm && worldFullListener_) pm->OnWorldFull.RemoveListener(worldFullListener_);
  AbstractShopController::OnDestroy();
  ReleaseInstance();
}

std::string AnimalShopController::PanelTitle() const { return shoptext::Get("ANIMAL_SHOP"); }

std::unique_ptr<AbstractItem> AnimalShopController::CreateItem(int, const ItemData&) {
  return std::make_unique<AnimalItem>();
}

// Discovered animals less the gap: 10 discovered with a gap of 4 give 6. With fewer discovered
// than the gap the result is negative, which callers must take as none. The default cell is not
// added in.
std::int32_t AnimalShopController::GetNumAnimalsInShop() {
  const PlayerManager* pm = PlayerManager::Instance();
  const ShopConfig* config = ShopConfig::Instance();
  if (!pm) return 0;
  return static_cast<std::int32_t>(pm->Player().AccountAnimalDatas.size()) - (config ? config->AnimalLevelGap : 0);
}

std::vector<ItemData> AnimalShopController::FilterItemsData() {
  std::vector<ItemData> records = AbstractShopController::FilterItemsData();
  // InstantiateItems opens a new group whenever the species id differs from the cell before, so
  // the records of one species must stand together; unsorted, a species could get several groups.
  // Within a species the levels rise.
  std::stable_sort(records.begin(), records.end(), [](const ItemData& a, const ItemData& b) {
    return a.objId != b.objId ? a.objId < b.objId : a.itemValue < b.itemValue;
  });
  return records;
}

// A running sum of the zone sizes: zones of 3, 4 and 2 species start at 0, 3 and 7.
std::vector<std::int32_t> AnimalShopController::GetStartIdxOfZoneFromAnimalOrder() const {
  std::vector<std::int32_t> starts;
  std::int32_t sum = 0;
  if (const AnimalManager* animals = AnimalManager::Instance()) {
    for (const std::vector<std::int32_t>& zone : animals->animalOrder()) {
      starts.push_back(sum);
      sum += static_cast<std::int32_t>(zone.size());
    }
  }
  return starts;
}

// Computes the place and sets nothing: the start of the species' zone plus its position inside the
// zone. The third species of a zone that starts at 3 gets 3 + 2 = 5. Missing data gives the
// largest int32, which InstantiateItems clamps to the end of the list.
std::int32_t AnimalShopController::SetSpeciesSiblingIndex(const ItemData& data) const {
  const AnimalManager* animals = AnimalManager::Instance();
  const ZoneManager* zones = ZoneManager::Instance();
  const AnimalData* baby = animals ? animals->GetAnimalData(data.objId, 1) : nullptr;
  if (!baby || !zones) return std::numeric_limits<std::int32_t>::max();
  const int z = zones->GetZoneIndexOfWorld(baby->animalType.worldIndex);
  const std::vector<std::int32_t> starts = GetStartIdxOfZoneFromAnimalOrder();
  if (z < 0 || static_cast<std::size_t>(z) >= starts.size()) return std::numeric_limits<std::int32_t>::max();
  const std::vector<std::int32_t>& order = animals->animalOrder()[static_cast<std::size_t>(z)];
  // A species absent from its zone's order yields end(), which places it just past the zone's last
  // species.
  const auto at = std::find(order.begin(), order.end(), data.objId);
  return starts[static_cast<std::size_t>(z)] + static_cast<std::int32_t>(at - order.begin());
}

void AnimalShopController::InstantiateItems() {
  AbstractShopController::InstantiateItems();
  // The groups stand in the list by the species' place in the animal order: each is inserted at
  // that position among the groups already made (last when beyond them).
  SpeciesContainer* current = nullptr;
  for (AbstractItem* base : items()) {
    auto* item = static_cast<AnimalItem*>(base);
    if (!current || current->id != item->itemData.objId) {
      auto group = std::make_unique<SpeciesContainer>();
      group->id = item->itemData.objId;
      group->name = item->itemData.name;
      group->SetLocalizeID(item->itemData.name);
      // The insert below moves the unique_ptrs in species_, not the groups they own, so current
      // and the cells' speciesContainer pointers remain valid.
      current = group.get();
      const std::int32_t wanted = SetSpeciesSiblingIndex(item->itemData);
      const std::size_t at = std::min<std::size_t>(static_cast<std::size_t>(std::max(wanted, 0)), species_.size());
      species_.insert(species_.begin() + static_cast<std::ptrdiff_t>(at), std::move(group));
    }
    current->cells.push_back(item);
    item->speciesContainer = current;
    item->SetActiveInLayout(false);
  }
}

// The first entry is the level 1 cell of the first species in the animal order, whatever has been
// discovered. After it come the discovered animals in the order of the record, up to
// GetNumAnimalsInShop; record entries without a matching cell are passed over.
std::vector<AbstractItem*> AnimalShopController::FilterDisplayItems() {
  std::vector<AbstractItem*> list;
  const AnimalManager* animals = AnimalManager::Instance();
  // The search waits for a filled animal order and then runs once, even if it finds no cell.
  if (!defaultSearched_ && animals && !animals->animalOrder().empty() && !animals->animalOrder().front().empty()) {
    defaultSearched_ = true;
    const std::int32_t first = animals->animalOrder().front().front();
    for (AbstractItem* item : items()) {
      if (item->itemData.objId == first && item->itemData.itemValue == 1) {
        defaultItem_ = static_cast<AnimalItem*>(item);
        break;
      }
    }
  }
  if (defaultItem_) list.push_back(defaultItem_);
  const PlayerManager* pm = PlayerManager::Instance();
  if (!pm) return list;
  const std::vector<AccountAnimalData>& discovered = pm->Player().AccountAnimalDatas;
  const std::int32_t n = std::min<std::int32_t>(GetNumAnimalsInShop(), static_cast<std::int32_t>(discovered.size()));
  for (std::int32_t index = 0; index < n; ++index) {
    const AccountAnimalData& entry = discovered[static_cast<std::size_t>(index)];
    for (AbstractItem* item : items()) {
      if (item->itemData.objId == entry.AnimalId && item->itemData.itemValue == entry.Level) {
        list.push_back(item);
        break;
      }
    }
  }
  return list;
}

void AnimalShopController::DisplayItems() {
  const std::vector<AbstractItem*> list = FilterDisplayItems();
  const auto length = static_cast<std::int32_t>(list.size());
  AnimalShopExclamationMark* mark = exclamationMark_.Get();
  // Must follow FilterDisplayItems, which finds defaultItem_; while that is null the toggle does
  // nothing.
  ToggleExclamationMarkDefaultItem(mark && mark->IsOneAnimalInShop());
  // The first listing just records the length, so an offer saved earlier is not redrawn merely
  // because the shop was opened.
  if (prevAnimalNum_ <= 0) prevAnimalNum_ = length;
  AnimalShopAds* ads = AnimalShopAds::Instance();
  if (ads && ads->RandAnimal() != 0 && length != prevAnimalNum_) {
    prevAnimalNum_ = length;
    ads->RandomAdsAnimal(0);
  }
  // A position beyond the list could not be reached: with 2 cells and RandAnimal at 3, a new
  // position is drawn for a length of 2.
  if (ads && ads->RandAnimal() != 0 && length < ads->RandAnimal()) {
    prevAnimalNum_ = length;
    ads->RandomAdsAnimal(length);
  }
  // Cells once listed stay listed: nothing is hidden first.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    auto* cell = static_cast<AnimalItem*>(*it);
    if (cell->speciesContainer) cell->speciesContainer->shown = true;
    cell->SetActiveInLayout(true);
    cell->DisplayItem();
  }
  ShowSpeciesRows();
  // The offer is counted from the end of the list, over the cells sold for gold.
  const ItemManager* itemManager = ItemManager::Instance();
  std::int32_t counted = 0;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    auto* cell = static_cast<AnimalItem*>(*it);
    TurnOnExclamationMark(cell);
    // Cells with a negative gold cost are passed over without counting. In a list A, B, C where B
    // has no gold price, RandAnimal 2 counts C, then A, and puts the button on A. With fewer gold
    // cells than RandAnimal, no cell is picked in this pass.
    if (itemManager && itemManager->GetGoldCost(cell->itemData.id) >= 0.0f) {
      ++counted;
      if (ads && counted == ads->RandAnimal()) ads->HandleWatchAdsButton(cell);
    }
  }
}

void AnimalShopController::ShowSpeciesRows() {
  std::vector<ShopRow> rows;
  // Each span keeps the row indices of a group's title and last cell, such as {0, 2} for a title
  // with two cells, since the positions are asked of RowTop only after ShowRows has taken the
  // rows.
  std::vector<std::pair<SpeciesContainer*, std::pair<std::size_t, std::size_t>>> spans;
  for (const std::unique_ptr<SpeciesContainer>& group : species_) {
    if (!group->shown) continue;
    const std::size_t first = rows.size();
    rows.push_back({nullptr, shoptext::Get(group->titleId)});
    for (AnimalItem* cell : group->cells) {
      if (cell->activeInLayout()) rows.push_back({cell, {}});
    }
    if (rows.size() == first + 1) {
      rows.pop_back();  // a group whose cells are all hidden shows no title either
      continue;
    }
    spans.push_back({group.get(), {first, rows.size() - 1}});
  }
  ShowRows(std::move(rows));
  for (auto& [group, span] : spans) {
    group->speciesTopPos = RowTop(span.first);
    // From the top of the title to the bottom of the last cell, plus one list spacing.
    group->speciesHeight = RowTop(span.second) + RowHeight(span.second) - group->speciesTopPos + kListSpacing;
  }
}

void AnimalShopController::TurnOnExclamationMark(AnimalItem* item) {
  AnimalShopExclamationMark* mark = exclamationMark_.Get();
  if (mark && item && mark->unseenObjectId().count(item->itemData.id)) item->TurnOnExclamationMark(mark);
}

void AnimalShopController::ToggleExclamationMarkDefaultItem(bool isOn) {
  if (defaultItem_) defaultItem_->ToggleExclamationMark(isOn);
}

void AnimalShopController::DeactivateItems() {
  TogglePopupPanel(false, popupWorldIndex_);
  ToggleExclamationMarkDefaultItem(false);
  // The list keeps its cell objects for the next opening (which lists again): rebuilding them
  // would cost the opening frame several milliseconds.
  for (AbstractItem* item : items()) item->SetActiveInLayout(false);
}

void AnimalShopController::OnDeactivation() { DeactivateItems(); }

// ---- the world-full popup -------------------------------------------------------------------

void AnimalShopController::BuildPopup() {
  GameObject* root = GameObject::Create("WorldFullPopup");
  root->transform().SetParent(&transform(), false);
  root->AddComponent<Canvas>()->SetSortingOrder(kCanvasOrder + 5);
  root->AddComponent<PopupEffect>();
  RectTransform* backdrop = shopui::Fill("Backdrop", root->transform(), -2000, -2000, -2000, -2000);
  // The backdrop takes raycasts, so taps beside the box do not reach the shop behind it.
  shopui::PlainImage(backdrop, Color(0, 0, 0, 0.35f))->SetRaycastTarget(true);
  RectTransform* box = shopui::Box("Box", root->transform(), {0.5f, 0.5f}, {0, 100}, {820, 460});
  shopui::KitImage(box, "POPUP", shopui::PanelColor(), 40)->SetRaycastTarget(true);
  popupText_ = shopui::Label(shopui::Fill("Text", box->transform(), 50, 170, 50, 50), 54, shopui::InkColor(), true,
                             TextAnchor::MiddleCenter);
  popupText_->SetBestFit(true, 28, 54);
  Button* ok = shopui::KitButton(shopui::Box("Ok", box->transform(), {0.5f, 0}, {0, 95}, {320, 110}), "BUTTON_PRIMARY",
                                 Color(0.3f, 0.75f, 0.35f), shoptext::Get("BUTTON_OK"), 50);
  Handle<AnimalShopController> self(this);
  ok->onClick().AddListener([self] {
    if (AnimalShopController* shop = self.Get()) shop->TogglePopupPanel(false, shop->popupWorldIndex_);
  });
  root->SetActive(false);
  popupPanel_ = root;
}

// Text and world index are refreshed on every call, also when the popup is already open: a refusal
// in another world then changes the text, while the early return keeps the effect from playing
// again. The text ends in population/limit, such as 12/16, and a missing manager counts as 0.
void AnimalShopController::TogglePopupPanel(bool isOn, std::int32_t worldIdx) {
  const SpawnManager* spawns = SpawnManager::Instance();
  const ZoneManager* zones = ZoneManager::Instance();
  maxPopulation_ = shoptext::Format("{0} {1}/{2}", {shoptext::Get(thisFullId),
                                                     std::to_string(spawns ? spawns->CountPopulation(worldIdx) : 0),
                                                     std::to_string(zones ? zones->populationLimit : 0)});
  if (popupText_) popupText_->SetText(maxPopulation_);
  popupWorldIndex_ = worldIdx;
  const bool was = popupShown_;
  popupShown_ = isOn;
  GameObject* root = popupPanel_.Get();
  if (!root || was == isOn) return;
  if (isOn) {
    root->SetActive(true);
    if (auto* box = root->transform().Find("Box")) root->GetComponent<PopupEffect>()->EnablePopupEffect(&box->gameObject());
  } else {
    root->SetActive(false);
  }
}

}  // namespace zoomix
