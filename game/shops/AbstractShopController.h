// AbstractShopController: the frame every shop shares. It builds the shop's items once from the
// item catalogue (FilterItemsData, one cell kind per entry of subTypes), lists the ones
// FilterDisplayItems returns in a recycling list (group titles between them where a shop groups its
// items) and redisplays them on each opening, each tab change and after each purchase.
//
// Its panel is its own: a full-screen canvas layer with a dimmed backdrop and a framed popup that
// opens and closes with the pop effect. The main screen opens and closes a shop with
//   SomeShop::Instance()->TogglePanel(true);   // or false; IsPanelOpen() tells
// and every panel's close button closes it too. OnPanelClosed is raised once a panel has shut.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/RecyclingListView.h"
#include "game/catalog/ItemData.h"
#include "game/shops/AbstractItem.h"
#include "game/shops/ShopCellView.h"

namespace zoomix {

class AbstractItem;
class GameObject;
class NavigationBarController;
class RectTransform;
class ScrollRect;
class Text;
class Transform;

// One row of a shop list: an item, or the title of the group that follows.
struct ShopRow {
  AbstractItem* item = nullptr;
  std::string header;
};

class AbstractShopController : public Component, protected ListDataSource {
 public:
  // Canvas order of the shop panels: above the main screen and the floor's labels.
  static constexpr int kCanvasOrder = 40;
  // Space between the rows of a shop list, and its padding.
  static constexpr float kListSpacing = 24.0f;
  static constexpr float kListPadding = 24.0f;

  ~AbstractShopController() override;
  void Awake() override;
  void OnDestroy() override;

  // ---- opening and closing (the main screen's entry points) ----
  void TogglePanel(bool isOn);
  bool IsPanelOpen() const { return panelOpen_; }
  Event<> OnPanelClosed;
  // Builds the list inside `host` (a page of another shop's panel) for a shop without its own.
  void AttachList(RectTransform& host);

  // ---- items ----
  std::int32_t itemType = 0;
  std::vector<std::int32_t> subTypes;
  // Builds the items when absent.
  void InitItems();
  virtual void InstantiateItems();
  virtual void DisplayItems();
  virtual std::vector<ItemData> FilterItemsData();
  virtual std::vector<AbstractItem*> FilterDisplayItems();
  virtual void DeactivateItems();
  bool itemsBuilt() const { return built_; }
  // Items in build order, and by catalogue id (nullptr when absent).
  const std::vector<AbstractItem*>& items() const { return order_; }
  AbstractItem* FindItem(std::int32_t itemId) const;

  // ---- tabs and scrolling ----
  NavigationBarController* navBar() const;
  std::int32_t GetCurrentTabId() const;
  ListenerId AddScrollRectListener(std::function<void(Vector2)> listener);
  void RemoveScrollRectListener(ListenerId id);
  float GetItemsViewPortHeight() const;
  // How far the list is scrolled from its top, in UI units.
  float ScrolledDistance() const;
  // The rows listed now and where each starts below the list's top.
  const std::vector<ShopRow>& rows() const { return rows_; }
  float RowTop(std::size_t row) const;
  float RowHeight(std::size_t row) const;
  // The list scrolled so that `row` is at the top (as far as the list allows).
  void ScrollToRow(std::size_t row);
  RecyclingListView* list() const { return list_.Get(); }
  GameObject* panel() const { return panel_.Get(); }
  // The title text of the panel.
  Text* titleText() const { return title_; }

 protected:
  // Builds an item for template `templateIndex` (the position of the record's upgradeType in
  // subTypes); nullptr skips the record.
  virtual std::unique_ptr<AbstractItem> CreateItem(int templateIndex, const ItemData& data) = 0;
  virtual int TemplateCount() const { return static_cast<int>(subTypes.size()); }
  // Adds an item under its id, in build order.
  AbstractItem* AddItem(std::unique_ptr<AbstractItem> item);

  // Panel building: the frame with its title, then BuildContent for the shop's own parts. The list
  // fills `listArea` (set it in BuildContent, or the frame's body is used).
  virtual std::string PanelTitle() const = 0;
  virtual ShopCellKind CellKind() const = 0;
  virtual float CellHeight() const { return 300.0f; }
  virtual float HeaderHeight() const { return 90.0f; }
  virtual void BuildContent(RectTransform& body) { (void)body; }
  void BuildList(RectTransform& area);
  // False for a shop whose list lives inside another shop's panel (AttachList puts it there).
  virtual bool BuildsOwnPanel() const { return true; }
  RectTransform* body() const;

  // Opening and closing steps of a shop (after the panel is shown, before it is hidden).
  virtual void OnFirstActivation();
  virtual void OnActivation();
  virtual void OnDeactivation();
  void SetNavBar(NavigationBarController* bar);

  // Shows these rows; the list keeps its place unless `reset`.
  void ShowRows(std::vector<ShopRow> rows, bool reset = false);

  // ListDataSource
  int CellCount() override { return static_cast<int>(rows_.size()); }
  void FillCell(ListCell& cell, int index) override;
  float CellSize(int index) override;

 private:
  void BuildPanel();
  void UnbindAll();

  std::vector<std::unique_ptr<AbstractItem>> owned_;
  std::vector<AbstractItem*> order_;
  std::unordered_map<std::int32_t, AbstractItem*> byId_;
  bool built_ = false;
  bool activatedOnce_ = false;
  bool panelOpen_ = false;
  Handle<GameObject> root_;
  Handle<GameObject> panel_;
  Handle<RectTransform> body_;
  Handle<RecyclingListView> list_;
  Handle<NavigationBarController> navBar_;
  Text* title_ = nullptr;
  std::vector<ShopRow> rows_;
  std::vector<float> rowTops_;
};

}  // namespace zoomix
