// RecyclingListView: a list for long item lists that keeps only as many cell objects as cover the
// visible window plus a margin (activePadding) at both ends, and reuses them while the list
// scrolls: a cell that leaves one end moves to the other end and is filled with the item that now
// belongs there. Vertical or horizontal, from the usual end (top, left) or reversed (bottom, right).
// It sits on the object of a ScrollRect and drives that view's content box; fling, elastic edges
// and snapping stay the ScrollRect's own, the list only follows where the content is each frame.
//
// Use (a shop list, say):
//
//   // The cell template: a function that builds one cell under the content and returns its root,
//   // which carries a ListCell (or a BaseCell<T>, see BaseController.h).
//   GameObject* BuildShopCell(Transform* parent);
//
//   class ShopListSource : public ListDataSource {
//     int CellCount() override { return static_cast<int>(items.size()); }
//     void FillCell(ListCell& cell, int index) override { /* set the cell's texts and pictures */ }
//   };
//
//   auto* scroll = view.AddComponent<ScrollRect>();        // a masked view (RectMask2D)
//   scroll->SetContent(RectTransform::Create("Content", &view.transform()));
//   auto* list = view.AddComponent<RecyclingListView>();
//   list->SetCellObject(BuildShopCell);
//   list->SetDefaultCellSize(260);                          // along the axis, UI units
//   list->SetSpacing(20);
//   list->SetContentPadding({40, 40, 30, 30});              // left, right, top, bottom
//   list->SetActivePadding(260);                            // one cell of margin at each end
//   list->SetDataSource(&source);
//   list->ReloadData(true);     // new list: back to the start, every cell refilled
//   ...
//   list->ReloadData(false);    // same list, items changed, added or removed: keeps the place
//
// For a plain vector of item records, BaseController<T> (BaseController.h) is the list and its own
// data source: SetCellData(items) stores them and reloads from the start.
//
// The list sets the content's anchors, pivot and size itself (the content is anchored to the side
// the items start from) and switches the ScrollRect to its one axis. FillCell is called only for
// items that exist; cells past either end of the data are kept hidden rather than destroyed. A
// cell's buttons work as usual, and a drag that starts on one scrolls the list. Build the panel
// once and redisplay it with ReloadData: a reset refills the cell objects it already has. Sizes may
// differ per item (override GetCellSize or ListDataSource::CellSize); call ReloadData whenever they
// or the number of items change.
#pragma once
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/LayoutGroup.h"

namespace zoomix {

class ListCell;
class RectTransform;
class ScrollRect;

// What a list shows: the game's side of a RecyclingListView.
class ListDataSource {
 public:
  virtual ~ListDataSource() = default;
  virtual int CellCount() = 0;
  // Draws item `index` (0 <= index < CellCount()) into the cell; the cell is shown and sized.
  virtual void FillCell(ListCell& cell, int index) = 0;
  // The item's size along the list's axis; 0 or less means the list's defaultCellSize.
  virtual float CellSize(int /*index*/) { return 0.0f; }
};

class RecyclingListView : public Component {
 public:
  enum class Direction : std::int32_t { Vertical = 0, Horizontal = 1 };

  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // Settings; change them before the next ReloadData(true).
  Direction scrollDirection() const { return scrollDirection_; }
  void SetScrollDirection(Direction d) { scrollDirection_ = d; }
  bool scrollReverse() const { return scrollReverse_; }
  void SetScrollReverse(bool on) { scrollReverse_ = on; }
  const Template& cellObject() const { return cellObject_; }
  void SetCellObject(Template t) { cellObject_ = std::move(t); }
  float defaultCellSize() const { return defaultCellSize_; }
  void SetDefaultCellSize(float s) { defaultCellSize_ = s; }
  float spacing() const { return spacing_; }
  void SetSpacing(float s) { spacing_ = s; }
  const RectOffset& contentPadding() const { return contentPadding_; }
  void SetContentPadding(const RectOffset& p) { contentPadding_ = p; }
  float activePadding() const { return activePadding_; }
  void SetActivePadding(float p) { activePadding_ = p; }

  ListDataSource* dataSource() const { return source_; }
  void SetDataSource(ListDataSource* source) { source_ = source; }

  // The view (this object's box) and the scroll view on the same object.
  RectTransform* rectTransform() const;
  ScrollRect* scrollRect() const;
  // The scroll view's normalized position at the last scroll event.
  Vector2 scrollPosition() const { return scrollPosition_; }
  // The live cells in display order (hidden ones included).
  const std::deque<Handle<ListCell>>& cells() const { return cells_; }
  int ItemCount() const;

  // Sizes the content for the current items. With isReset the view goes back to the start and the
  // cells are refilled from the first item; without, the cells keep their place and are refilled.
  void ReloadData(bool isReset);
  // Size of item `index` along the axis.
  virtual float GetCellSize(int index);

  // Distances from the content's anchored side along the axis: the visible window widened by
  // activePadding, and the span the cells cover.
  float ActiveHeadEdge();
  float ActiveTailEdge();
  float CellsHeadEdge();
  float CellsTailEdge();

 protected:
  void OnScrolled(Vector2 position);
  ListCell* CreateCell(int index);
  void UpdateCell(ListCell& cell, int index);
  void UpdateCells();
  void FillCells();
  // `towardsEnd` > 0 when the window moved towards the end of the list, < 0 towards its start.
  void ReuseCells(float towardsEnd);
  void MoveCellFirstToLast();
  void MoveCellLastToFirst();

 private:
  bool vertical() const { return scrollDirection_ == Direction::Vertical; }
  void SetUp();
  RectTransform* content() const;
  float ViewLength() const;
  // How far the content has scrolled from its start, along the axis.
  float ScrolledDistance() const;
  float PaddingHead() const;
  float PaddingTail() const;
  // Where item `index` starts; indexes outside the data continue at the default size.
  float ItemHead(int index) const;
  // The first item whose far edge lies beyond `distance`.
  int IndexAt(float distance) const;
  float CellHead(ListCell& cell);
  float CellTail(ListCell& cell);
  float CellLength(ListCell& cell);
  void PlaceCell(ListCell& cell);
  // Drops cells whose objects someone else destroyed, so the list never reads a dead one.
  void DropDeadCells();
  // Removes cells beyond the window's far end that the current items leave over.
  void TrimCells();
  // Puts the whole run of cells at `firstIndex` onwards (a jump farther than the cells reach).
  void JumpTo(int firstIndex);

  Direction scrollDirection_ = Direction::Vertical;
  bool scrollReverse_ = false;
  Template cellObject_;
  float defaultCellSize_ = 200.0f;
  float spacing_ = 20.0f;
  RectOffset contentPadding_{};
  float activePadding_ = 0.0f;
  ListDataSource* source_ = nullptr;

  Vector2 scrollPosition_{};
  float lastScrolled_ = 0.0f;  // ScrolledDistance at the last scroll event
  std::deque<Handle<ListCell>> cells_;
  std::vector<float> itemHeads_;  // start of every item, plus one past the end
  Handle<ScrollRect> subscribed_;
  ListenerId listener_ = 0;
  bool loaded_ = false;
};

}  // namespace zoomix
