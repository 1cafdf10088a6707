/*
 * Builds a shop's panel and list, then feeds the list with rows of items and group titles. Awake
 * builds the panel hidden, or AttachList puts the list into another shop's page; by default the
 * items are built at the first opening. A display picks the items, refreshes them and passes rows
 * to ShowRows, which works out their positions and reloads the list; the list then asks FillCell
 * and CellSize for its cells. The controller owns the items and the cells merely point to them, so
 * both sides are unlinked on destruction.
 */
#include "game/shops/AbstractShopController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PopupEffect.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/catalog/ItemManager.h"
#include "game/shops/AbstractItem.h"
#include "game/shops/NavigationBarController.h"
#include "game/shops/ShopUi.h"

namespace zoomix {
namespace {

constexpr float kSpacing = AbstractShopController::kListSpacing;
constexpr float kPadding = AbstractShopController::kListPadding;
// The popup on the reference screen: above the main screen's bottom bar.
constexpr Vector2 kPanelSize{1010.0f, 1500.0f};
constexpr Vector2 kPanelAt{0.0f, 90.0f};
constexpr float kHeaderHeight = 160.0f;

}  // namespace

AbstractShopController::~AbstractShopController() = default;

void AbstractShopController::Awake() {
  // Done in Awake and not in the constructor, because BuildPanel calls virtual functions such as
  // PanelTitle and CellKind that the subclass defines.
  if (BuildsOwnPanel()) BuildPanel();
}

void AbstractShopController::AttachList(RectTransform& host) {
  // A second call keeps the list already built, whatever host it names.
  if (!list_) BuildList(host);
}

void AbstractShopController::OnDestroy() {
  UnbindAll();
  OnPanelClosed.RemoveAllListeners();
}

void AbstractShopController::UnbindAll() {
  // Both directions are cut: the items die with this controller, while the cells of an attached
  // list sit in another shop's panel and could outlive them.
  for (AbstractItem* item : order_) item->SetView(nullptr);
  if (RecyclingListView* list = list_.Get()) {
    for (const Handle<ListCell>& cell : list->cells()) {
      if (auto* view = dynamic_cast<ShopCellView*>(cell.Get())) view->Unbind();
    }
  }
}

// ---- the panel ------------------------------------------------------------------------------

void AbstractShopController::BuildPanel() {
  GameObject* root = GameObject::Create(gameObject().name() + "Panel");
  root->transform().SetParent(&transform(), false);
  root->AddComponent<Canvas>()->SetSortingOrder(kCanvasOrder);
  root->AddComponent<PopupEffect>();
  root_ = root;

  // The dimmed backdrop takes every tap outside the popup, so the floor below stays still.
  RectTransform* backdrop = shopui::Fill("Backdrop", root->transform(), -2000, -2000, -2000, -2000);
  shopui::PlainImage(backdrop, Color(0.05f, 0.03f, 0.08f, 0.55f))->SetRaycastTarget(true);

  RectTransform* panel = shopui::Box("Popup", root->transform(), {0.5f, 0.5f}, kPanelAt, kPanelSize);
  shopui::KitImage(panel, "POPUP", shopui::PanelColor(), 48)->SetRaycastTarget(true);
  panel_ = &panel->gameObject();

  RectTransform* header = shopui::Box("Header", panel->transform(), {0.5f, 1.0f}, {0, -kHeaderHeight * 0.5f + 10},
                                      {kPanelSize.x - 60, kHeaderHeight - 20});
  shopui::KitImage(header, "POPUP_HEADER", Color(0.98f, 0.62f, 0.22f), 40);
  title_ = shopui::Label(shopui::Fill("Title", header->transform(), 130, 0, 130, 0), 64, Color::white(), true,
                         TextAnchor::MiddleCenter);
  title_->SetOutline(true, Color(0.45f, 0.22f, 0.05f, 0.8f), 3);
  title_->SetBestFit(true, 30, 64);
  title_->SetText(PanelTitle());

  RectTransform* close = shopui::Box("Close", panel->transform(), {1, 1}, {-50, -40}, {120, 120});
  Button* closeButton = shopui::KitButton(close, "BUTTON_CLOSE", Color(0.9f, 0.3f, 0.3f), "", 40);
  Handle<AbstractShopController> self(this);
  closeButton->onClick().AddListener([self] {
    if (AbstractShopController* shop = self.Get()) shop->TogglePanel(false);
  });

  // The last inset is 160 + 10 = 170, which keeps the body clear of the header.
  RectTransform* content = shopui::Fill("Body", panel->transform(), 30, 30, 30, kHeaderHeight + 10);
  body_ = content;
  // Runs before the list is built, so a shop can place its own parts and call BuildList on a
  // smaller area; if it has not, the list takes the whole body.
  BuildContent(*content);
  if (!list_) BuildList(*content);
  root->SetActive(false);
}

RectTransform* AbstractShopController::body() const { return body_.Get(); }

void AbstractShopController::BuildList(RectTransform& area) {
  area.gameObject().AddComponent<RectMask2D>();
  Image* hit = shopui::PlainImage(&area, Color(1, 1, 1, 0));
  hit->SetRaycastTarget(true);  // drags between cells scroll too
  ScrollRect* scroll = area.gameObject().AddComponent<ScrollRect>();
  scroll->SetContent(RectTransform::Create("Content", &area.transform()));
  RecyclingListView* list = area.gameObject().AddComponent<RecyclingListView>();
  const ShopCellKind kind = CellKind();
  // The kind is read once and captured by value, so making a cell later needs no pointer back to
  // the shop.
  list->SetCellObject([kind](Transform* parent) { return BuildShopCell(parent, kind); });
  list->SetDefaultCellSize(CellHeight());
  list->SetSpacing(kSpacing);
  list->SetContentPadding({static_cast<int>(kPadding), static_cast<int>(kPadding), static_cast<int>(kPadding),
                           static_cast<int>(kPadding)});
  list->SetActivePadding(CellHeight());
  list->SetDataSource(this);
  list_ = list;
}

// The open flag changes at once, before any effect, so a repeated call in the same direction does
// nothing and IsPanelOpen() is already false while the panel is still closing. Deactivation,
// hiding and OnPanelClosed wait for the end of the closing effect.
void AbstractShopController::TogglePanel(bool isOn) {
  GameObject* root = root_.Get();
  GameObject* panel = panel_.Get();
  if (isOn) {
    if (panelOpen_) return;
    panelOpen_ = true;
    if (title_) title_->SetText(PanelTitle());  // in the language chosen since
    if (root && panel) {
      root->SetActive(true);
      root->GetComponent<PopupEffect>()->EnablePopupEffect(panel);
    }
    // The one-time step comes before OnActivation, so items exist and tab changes are heard by the
    // time the list is first displayed.
    if (!activatedOnce_) {
      activatedOnce_ = true;
      OnFirstActivation();
    }
    OnActivation();
    return;
  }
  if (!panelOpen_) return;
  panelOpen_ = false;
  if (!root || !panel) {
    // A list shown inside another shop's panel closes at once.
    OnDeactivation();
    OnPanelClosed.Invoke();
    return;
  }
  Handle<AbstractShopController> self(this);
  root->GetComponent<PopupEffect>()->DisablePopupEffect(panel, [self] {
    AbstractShopController* shop = self.Get();
    // If the shop was reopened during the closing effect, this late callback must not hide the
    // panel that is open again.
    if (!shop || shop->panelOpen_) return;
    shop->OnDeactivation();
    if (GameObject* r = shop->root_.Get()) r->SetActive(false);
    shop->OnPanelClosed.Invoke();
  });
}

void AbstractShopController::OnFirstActivation() {
  InitItems();
  // The bar is subscribed to here, once, so SetNavBar has to run before the first opening for tab
  // changes to redisplay the list.
  if (NavigationBarController* bar = navBar_.Get()) {
    Handle<AbstractShopController> self(this);
    bar->OnTabValueChanged.AddListener([self] {
      if (AbstractShopController* shop = self.Get()) shop->DisplayItems();
    });
  }
}

void AbstractShopController::OnActivation() {
  // Does nothing once the items are built; it covers a subclass that replaces OnFirstActivation
  // without building them.
  InitItems();
  DisplayItems();
}

void AbstractShopController::OnDeactivation() { DeactivateItems(); }

void AbstractShopController::SetNavBar(NavigationBarController* bar) { navBar_ = bar; }
NavigationBarController* AbstractShopController::navBar() const { return navBar_.Get(); }

// ---- items ----------------------------------------------------------------------------------

void AbstractShopController::InitItems() {
  if (!built_) InstantiateItems();
}

AbstractItem* AbstractShopController::AddItem(std::unique_ptr<AbstractItem> item) {
  AbstractItem* raw = item.get();
  raw->SetShop(this);
  // The raw pointers stay valid as owned_ grows, since growth moves the unique_ptrs and not the
  // items. If two records share an id, both are listed but FindItem returns the later one.
  byId_[raw->itemData.id] = raw;
  order_.push_back(raw);
  owned_.push_back(std::move(item));
  return raw;
}

void AbstractShopController::InstantiateItems() {
  // Set before the loop, so the catalogue must be loaded by the first call: an empty result counts
  // as built too.
  built_ = true;
  for (const ItemData& data : FilterItemsData()) {
    const auto found = std::find(subTypes.begin(), subTypes.end(), data.upgradeType);
    if (found == subTypes.end()) continue;
    // The template is the position of the type in subTypes: with subTypes {3, 5}, a record of type
    // 5 gets template 1 and one of type 7 is skipped.
    const int k = static_cast<int>(found - subTypes.begin());
    if (k >= TemplateCount()) continue;
    std::unique_ptr<AbstractItem> item = CreateItem(k, data);
    if (!item) continue;
    // AddItem files the item under itemData.id, so the record goes in first; InitData follows
    // AddItem so that InitItem can already use shop().
    item->itemData = data;
    AbstractItem* added = AddItem(std::move(item));
    added->InitData(data);
  }
}

AbstractItem* AbstractShopController::FindItem(std::int32_t itemId) const {
  const auto it = byId_.find(itemId);
  return it == byId_.end() ? nullptr : it->second;
}

std::vector<ItemData> AbstractShopController::FilterItemsData() {
  std::vector<ItemData> result;
  if (const ItemManager* items = ItemManager::Instance()) {
    for (const ItemData& data : items->allItemsData()) {
      if (data.itemType == itemType) result.push_back(data);
    }
  }
  return result;
}

std::vector<AbstractItem*> AbstractShopController::FilterDisplayItems() { return order_; }

void AbstractShopController::DeactivateItems() {
  // Items that were listed get OnCellDisabled here; the others are already hidden and get no call.
  for (AbstractItem* item : order_) item->SetActiveInLayout(false);
}

void AbstractShopController::DisplayItems() {
  std::vector<AbstractItem*> list = FilterDisplayItems();
  // Everything is hidden before the chosen items are shown, so an item that stays listed also gets
  // OnCellDisabled: each redisplay ends the previous showing.
  DeactivateItems();
  std::vector<ShopRow> rows;
  for (AbstractItem* item : list) {
    item->SetActiveInLayout(true);
    item->DisplayItem();
    rows.push_back({item, {}});
  }
  ShowRows(std::move(rows));
}

std::int32_t AbstractShopController::GetCurrentTabId() const {
  if (const NavigationBarController* bar = navBar_.Get()) return bar->GetCurrentTabId();
  // Without a bar the first subtype stands in for the tab, or -1 when there are none.
  return subTypes.empty() ? -1 : subTypes.front();
}

// ---- the list -------------------------------------------------------------------------------

void AbstractShopController::ShowRows(std::vector<ShopRow> rows, bool reset) {
  rows_ = std::move(rows);
  // One entry more than there are rows; the last is where a further row would start. With the
  // default heights, a title and one item give 24, then 24 + 90 + 24 = 138, then 138 + 300 + 24 =
  // 462.
  rowTops_.assign(rows_.size() + 1, kPadding);
  for (std::size_t i = 0; i < rows_.size(); ++i) rowTops_[i + 1] = rowTops_[i] + RowHeight(i) + kSpacing;
  // Items that dropped out of the list let go of their cell before the reload hands cells to other
  // rows.
  for (AbstractItem* item : order_) {
    if (!item->activeInLayout()) item->SetView(nullptr);
  }
  if (RecyclingListView* list = list_.Get()) list->ReloadData(reset);
}

float AbstractShopController::RowTop(std::size_t row) const {
  // A row past the end gives the last entry, below all rows; before the first ShowRows the answer
  // is 0.
  return row < rowTops_.size() ? rowTops_[row] : (rowTops_.empty() ? 0.0f : rowTops_.back());
}

float AbstractShopController::RowHeight(std::size_t row) const {
  if (row >= rows_.size()) return 0.0f;
  return rows_[row].item ? CellHeight() : HeaderHeight();
}

void AbstractShopController::FillCell(ListCell& cell, int index) {
  auto* view = dynamic_cast<ShopCellView*>(&cell);
  // The sign is tested before the cast, since a negative index would turn into a huge unsigned
  // one.
  if (!view || index < 0 || static_cast<std::size_t>(index) >= rows_.size()) return;
  const ShopRow& row = rows_[static_cast<std::size_t>(index)];
  if (!row.item) {
    view->ShowHeader(row.header);
    return;
  }
  view->Bind(row.item);
}

// A negative index becomes a huge row number here, for which RowHeight returns 0.
float AbstractShopController::CellSize(int index) { return RowHeight(static_cast<std::size_t>(index)); }

ListenerId AbstractShopController::AddScrollRectListener(std::function<void(Vector2)> listener) {
  RecyclingListView* list = list_.Get();
  ScrollRect* scroll = list ? list->scrollRect() : nullptr;
  // 0 means that nothing was registered; AnimalItem relies on this to know whether it has a
  // listener.
  return scroll ? scroll->onValueChanged().AddListener(std::move(listener)) : 0;
}

void AbstractShopController::RemoveScrollRectListener(ListenerId id) {
  RecyclingListView* list = list_.Get();
  if (ScrollRect* scroll = list ? list->scrollRect() : nullptr) scroll->onValueChanged().RemoveListener(id);
}

float AbstractShopController::GetItemsViewPortHeight() const {
  RecyclingListView* list = list_.Get();
  RectTransform* box = list ? list->rectTransform() : nullptr;
  return box ? box->rect().height : 0.0f;
}

float AbstractShopController::ScrolledDistance() const {
  RecyclingListView* list = list_.Get();
  ScrollRect* scroll = list ? list->scrollRect() : nullptr;
  RectTransform* content = scroll ? scroll->content() : nullptr;
  // The content moves up as the list scrolls down, so its y is the distance scrolled, on the same
  // scale as RowTop.
  return content ? content->anchoredPosition().y : 0.0f;
}

void AbstractShopController::ScrollToRow(std::size_t row) {
  RecyclingListView* list = list_.Get();
  ScrollRect* scroll = list ? list->scrollRect() : nullptr;
  RectTransform* content = scroll ? scroll->content() : nullptr;
  if (!content) return;
  // The furthest scroll that still fills the view: content of 2000 in a view of 1300 gives 700, so
  // a row at 1500 ends up below the top. Content shorter than the view gives 0, which also keeps
  // the clamp's bounds in order.
  const float end = std::max(0.0f, content->size().y - GetItemsViewPortHeight());
  // Without this, leftover scroll speed would carry the list away from the row just set.
  scroll->StopMovement();
  content->SetAnchoredPosition({0, std::clamp(RowTop(row), 0.0f, end)});
}

}  // namespace zoomix
