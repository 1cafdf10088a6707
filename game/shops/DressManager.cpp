/*
 * Runs the dressing room: it builds the carousel, element tabs and dress list, and keeps them in
 * step with the selected species. On an allowed opening OnActivation creates the species cells if
 * needed, unlocks them, centres one and turns the marks on. Centring raises the carousel's event,
 * which leads to OnScrollCentered; that stores selectedAnimal_, sets the tabs and redisplays the
 * list. FilterDisplayItems then picks the dresses from selectedAnimal_ and the current tab, so
 * both have to be up to date before DisplayItems is called.
 */
#include "game/shops/DressManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/catalog/AnimalManager.h"
#include "game/catalog/ItemManager.h"
#include "game/shops/DressAnimalListCell.h"
#include "game/shops/DressExclamationMark.h"
#include "game/shops/DressItem.h"
#include "game/shops/DressItemCounter.h"
#include "game/shops/DressScrollRect.h"
#include "game/shops/DressToggleController.h"
#include "game/shops/NavigationBarController.h"
#include "game/shops/ShopTabs.h"
#include "game/shops/ShopText.h"
#include "game/shops/ShopUi.h"
#include "game/state/MessagePanel.h"
#include "game/state/PlayerManager.h"

namespace zoomix {
namespace {

constexpr float kCarouselHeight = 300.0f;
constexpr float kTabsHeight = 110.0f;

}  // namespace

void DressManager::Awake() {
  // An instance that fails to claim the singleton stops here with nothing set up, and OnDestroy
  // makes the matching check before it tears anything down.
  if (!ClaimInstance()) return;
  itemType = static_cast<std::int32_t>(ItemType::Decoration);
  subTypes = {0, 1, 2, 3};  // the four elements share one cell kind
  AbstractShopController::Awake();
  exclamationMark_ = gameObject().AddComponent<DressExclamationMark>();
  if (!DressItemCounter::Instance()) gameObject().AddComponent<DressItemCounter>();
  // BuildContent is what fills carousel_, so the room subscribes here only if the content has been
  // built by this point.
  if (DressScrollRect* carousel = carousel_.Get()) {
    Handle<DressManager> self(this);
    carousel->OnCenterAtItem.AddListener([self](DressAnimalListCell* cell) {
      if (DressManager* room = self.Get()) room->OnScrollCentered(cell);
    });
  }
}

void DressManager::OnDestroy() {
  if (Instance() != this) return;
  AbstractShopController::OnDestroy();
  ReleaseInstance();
}

std::string DressManager::PanelTitle() const { return shoptext::Get("DRESSING_ROOM"); }

std::unique_ptr<AbstractItem> DressManager::CreateItem(int, const ItemData&) { return std::make_unique<DressItem>(); }

void DressManager::BuildContent(RectTransform& body) {
  RectTransform* view = shopui::Box("Carousel", body.transform(), {0.5f, 1}, {0, -kCarouselHeight * 0.5f},
                                    {940, kCarouselHeight});
  shopui::PlainImage(view, Color(0.93f, 0.86f, 0.74f), 40)->SetRaycastTarget(true);
  // The square is created before Content so that it lies behind the species pictures.
  RectTransform* square = shopui::Box("Square", view->transform(), {0.5f, 0.5f}, {0, 0}, {200, kCarouselHeight - 20});
  shopui::PlainImage(square, Color(1.0f, 0.78f, 0.25f), 36);
  view->gameObject().AddComponent<RectMask2D>();
  auto* carousel = view->gameObject().AddComponent<DressScrollRect>();
  RectTransform* content = RectTransform::Create("Content", &view->transform());
  // Content is pinned to the view's left edge with its pivot there too, so its anchored x is the
  // offset of its left edge. CenterInView and AddItem in the carousel rely on this.
  content->SetAnchors({0, 0}, {0, 1});
  content->SetPivot({0, 0.5f});
  content->SetSizeDelta({940, 0});
  content->SetAnchoredPosition({0, 0});
  carousel->SetContent(content);
  carousel->square = square;
  carousel->Init();
  carousel_ = carousel;

  // The row's centre lies 375 below the top: 300 for the carousel, a gap of 20 and half of the 110
  // tab height. Its lower edge is then at 430, and the list's inset of 450 leaves another 20.
  RectTransform* row = shopui::Box("Elements", body.transform(), {0.5f, 1}, {0, -kCarouselHeight - 20 - kTabsHeight * 0.5f},
                                   {940, kTabsHeight});
  std::vector<ShopTabInfo> tabs;
  // The loop index serves as the tab id and is also the element number, which lets SetDefaultTabOn
  // and FilterDisplayItems compare it with decor types directly.
  for (int element = 0; element < 4; ++element) {
    tabs.push_back({element, shoptext::Get("TITLE_" + ItemManager::GetDisplayDecorName(element))});
  }
  NavigationBarController* bar = BuildShopTabs(*row, tabs, [](GameObject& tab) -> ToggleController* {
    auto* dress = tab.AddComponent<DressToggleController>();
    dress->image = tab.GetComponent<Image>();
    return dress;
  });
  SetNavBar(bar);
  RectTransform* list = shopui::Fill("Dresses", body.transform(), 0, 0, 0, kCarouselHeight + kTabsHeight + 40);
  BuildList(*list);
}

bool DressManager::OpenShopCondition() {
  const PlayerManager* pm = PlayerManager::Instance();
  const AnimalManager* animals = AnimalManager::Instance();
  if (!pm || !animals) return false;
  const std::vector<std::int32_t> order = animals->GetAnimalOrderList();
  // Only the first species in the global order counts here; an adult of a later species does not
  // open the room. An empty order keeps it closed.
  return !order.empty() && pm->HasAnimal(order.front(), static_cast<std::int32_t>(AnimalLevel::Adult));
}

void DressManager::OnFirstActivation() {
  // Built on the first opening that passes the condition (OnActivation), so only the tab
  // subscription here.
  if (NavigationBarController* bar = navBar()) {
    Handle<DressManager> self(this);
    bar->OnTabValueChanged.AddListener([self] {
      if (DressManager* room = self.Get()) room->DisplayItems();
    });
  }
}

void DressManager::OnActivation() {
  // A refused opening shows the message, switches the tabs off and returns before cells or items
  // are prepared. The condition is checked again on the next opening.
  if (!OpenShopCondition()) {
    MessagePanel::Show(shoptext::Get(lockedTextId));
    if (NavigationBarController* bar = navBar()) bar->DeactivateNavigationBar();
    return;
  }
  if (DressScrollRect* carousel = carousel_.Get(); carousel && carousel->content()) {
    // The dress list back at its top.
    if (RecyclingListView* l = list()) l->ReloadData(true);
  }
  // The order of these calls matters. Cells must exist before they can be unlocked, and they must
  // be unlocked before centring, because OnScrollCentered reads isLocked to switch the tabs. Marks
  // come last, since turning one on checks which species is already centred.
  InitItems();
  InitDressAnimalList();
  UnlockAnimals();
  CenterCurrentSpecies();
  TurnOnExclamationMarks();
}

void DressManager::OnDeactivation() {
  // After a refused opening there is nothing to put away, so closing skips the same steps that
  // opening skipped.
  if (!OpenShopCondition()) return;
  DeactivateItems();
  CenterCurrentSpecies();
}

void DressManager::InitCellWidth() {
  DressScrollRect* carousel = carousel_.Get();
  // Sizes the cells so that numAnimals of them fill the view: a width of 940 with 5 gives 188. The
  // lower bound of 1 prevents a division by zero.
  cellWidth_ = carousel ? carousel->ViewWidth() / static_cast<float>(std::max(carousel->numAnimals, 1)) : 0.0f;
}

// Needs a live carousel with content and a cellWidth_ already set; InitDressAnimalList sees to the
// carousel and calls InitCellWidth first.
DressAnimalListCell* DressManager::BuildSpeciesCell(const AnimalData& baby) {
  DressScrollRect* carousel = carousel_.Get();
  RectTransform* box = RectTransform::Create(baby.animalType.name, &carousel->content()->transform());
  box->SetSizeDelta({cellWidth_, kCarouselHeight - 40});
  // The fully transparent image is there to receive taps over the whole cell, including the space
  // around the picture.
  Image* hit = shopui::PlainImage(box, Color(1, 1, 1, 0));
  hit->SetRaycastTarget(true);
  auto* cell = box->gameObject().AddComponent<DressAnimalListCell>();
  RectTransform* picture = shopui::Box("Picture", box->transform(), {0.5f, 0.5f}, {0, 0}, {cellWidth_ - 30, cellWidth_ - 30});
  cell->image = shopui::PlainImage(picture, Color::white());
  RectTransform* mark = shopui::Box("NewMark", box->transform(), {0.5f, 1}, {0, -30}, {100, 60});
  cell->exclamationMark = shopui::KitImage(mark, "NEW_MARK", Color(1.0f, 0.23f, 0.42f), 26);
  mark->gameObject().SetActive(false);
  Button* button = box->gameObject().AddComponent<Button>();
  button->SetGreyWhenDisabled(false);
  button->SetTargetGraphic(hit);
  // The click listener holds handles instead of pointers, so a click after the room or the cell is
  // gone does nothing.
  Handle<DressManager> self(this);
  Handle<DressAnimalListCell> target(cell);
  button->onClick().AddListener([self, target] {
    DressManager* room = self.Get();
    if (room && target) room->OnItemSelected(target.Get());
  });
  cell->SetAnimalData(baby, cellWidth_);
  return cell;
}

void DressManager::InitDressAnimalList() {
  DressScrollRect* carousel = carousel_.Get();
  const AnimalManager* animals = AnimalManager::Instance();
  // The cells are built once. The flag is set only after the carousel and catalog are known to
  // exist, so an attempt without them is repeated on the next opening.
  if (speciesBuilt_ || !carousel || !animals) return;
  speciesBuilt_ = true;
  InitCellWidth();
  for (std::int32_t id : animals->GetAnimalOrderList()) {
    const AnimalData* baby = animals->GetAnimalData(id, static_cast<std::int32_t>(AnimalLevel::Baby));
    // A species without baby data gets no cell and no entry in species_, which is why lookups in
    // that map check for a missing id.
    if (!baby) continue;
    DressAnimalListCell* cell = BuildSpeciesCell(*baby);
    species_[id] = cell;
    carousel->AddItem(cell, cellWidth_);
  }
  // A numAnimals of 7 gives two passes and so four LoopItem calls; 3 or less gives none. LoopItem
  // moves a cell only when it lies wholly outside the view, so surplus calls change nothing.
  for (int i = 1; i < carousel->numAnimals / 2; ++i) {
    carousel->LoopItem();
    carousel->LoopItem();
  }
  carousel->InitSquare(cellWidth_);
}

std::vector<AccountAnimalData> DressManager::FilterAnimalList() const {
  std::vector<AccountAnimalData> adults;
  const PlayerManager* pm = PlayerManager::Instance();
  const AnimalManager* animals = AnimalManager::Instance();
  if (!pm || !animals) return adults;
  const std::vector<std::int32_t> order = animals->GetAnimalOrderList();
  for (const AccountAnimalData& entry : pm->Player().AccountAnimalDatas) {
    if (entry.Level == static_cast<std::int32_t>(AnimalLevel::Adult)) adults.push_back(entry);
  }
  // An id missing from the order gets the position past the end and sorts last; the stable sort
  // keeps such entries in their saved order.
  auto position = [&order](std::int32_t id) { return std::find(order.begin(), order.end(), id) - order.begin(); };
  std::stable_sort(adults.begin(), adults.end(),
                   [&](const AccountAnimalData& a, const AccountAnimalData& b) { return position(a.AnimalId) < position(b.AnimalId); });
  return adults;
}

void DressManager::UnlockAnimals() {
  for (const AccountAnimalData& adult : FilterAnimalList()) {
    const auto it = species_.find(adult.AnimalId);
    // Unlock ignores a cell that is already open, so running this on each allowed opening is
    // harmless. Nothing here locks a cell again.
    if (it != species_.end()) it->second->Unlock();
  }
}

void DressManager::CenterCurrentSpecies() {
  DressScrollRect* carousel = carousel_.Get();
  if (!carousel) return;
  DressAnimalListCell* cell = carousel->currentSpecies();
  const AnimalManager* animals = AnimalManager::Instance();
  // Before any species has been centred, the first one in the global order is taken; if it has no
  // cell, the one nearest the middle is used. Later calls keep the current species.
  if (!cell && !species_.empty() && animals) {
    const std::vector<std::int32_t> order = animals->GetAnimalOrderList();
    const auto it = order.empty() ? species_.end() : species_.find(order.front());
    if (it != species_.end()) cell = it->second;
  }
  if (!cell) cell = carousel->NearestToCenter();
  if (cell) carousel->CenterAtItem(cell);
}

void DressManager::TurnOnExclamationMarks() {
  DressExclamationMark* mark = exclamationMark_.Get();
  if (!mark) return;
  // Turning a mark on can flag its cell as seen at once, but the id is removed only in the cell's
  // OnDisable, so this loop does not shrink the set it walks.
  for (std::int32_t id : mark->unseenObjectId()) {
    const auto it = species_.find(id);
    if (it != species_.end()) it->second->TurnOnExclamationMark(mark, carousel_.Get());
  }
}

void DressManager::OnItemSelected(DressAnimalListCell* cell) {
  if (DressScrollRect* carousel = carousel_.Get()) carousel->OnItemSelected(cell);
}

void DressManager::OnScrollCentered(DressAnimalListCell* cell) {
  if (!cell) return;
  // Stored before the tabs are touched, because SetDefaultTabOn and the item filter both read it.
  // It is a copy of the cell's data.
  selectedAnimal_ = cell->animalData;
  NavigationBarController* bar = navBar();
  if (cell->isLocked) {
    // A locked species loses the tabs, yet its items are still redisplayed below.
    if (bar) bar->DeactivateNavigationBar();
  } else {
    if (bar) bar->ActivateNavigationBar();
    SetDefaultTabOn();
  }
  DisplayItems();
}

void DressManager::SetDefaultTabOn() {
  NavigationBarController* bar = navBar();
  const AnimalManager* animals = AnimalManager::Instance();
  if (!bar || !animals || !selectedAnimal_) return;
  // The default tab is the element of the species' teen form, as reported by GetDecorType. Without
  // teen data the current tab stays.
  const AnimalData* teen = animals->GetAnimalData(selectedAnimal_->animalType.id, static_cast<std::int32_t>(AnimalLevel::Teen));
  if (!teen) return;
  bar->ToggleTabById(static_cast<std::int32_t>(animals->GetDecorType(*teen)));
}

void DressManager::SetDress(std::int32_t itemId) {
  if (AnimalManager* animals = AnimalManager::Instance(); animals && selectedAnimal_) {
    animals->SetDress(selectedAnimal_->animalType.id, itemId);
  }
  // Redisplayed so that the newly worn dress shows its label and the previous one its equip
  // button.
  DisplayItems();
}

std::vector<AbstractItem*> DressManager::FilterDisplayItems() {
  std::vector<AbstractItem*> list;
  if (!selectedAnimal_) return list;
  const std::int32_t tab = GetCurrentTabId();
  for (AbstractItem* item : items()) {
    // A dress has to match both the centred species and the chosen element; with no species
    // selected the list is empty.
    if (item->itemData.objId == selectedAnimal_->animalType.id && item->itemData.upgradeType == tab) list.push_back(item);
  }
  return list;
}

}  // namespace zoomix
