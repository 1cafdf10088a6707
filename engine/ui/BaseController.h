// BaseController<T> and BaseCell<T>: a RecyclingListView over a plain list of items of type T, for
// lists whose items are simple records. Derive the cell from BaseCell<T> and draw the item in
// UpdateContent; put a BaseController<T> (or a class derived from it) on the scroll view, give it
// the cell template and the settings of RecyclingListView, then SetCellData(items), which stores
// the items and rebuilds the list from its start.
//
//   struct RowCell : BaseCell<Row> {
//     void UpdateContent(const Row& row) override { label->SetText(row.name); }
//     Text* label = nullptr;
//   };
//   auto* list = view.AddComponent<BaseController<Row>>();
//   list->SetCellObject(BuildRowCell);   // its root carries a RowCell
//   list->SetCellData(rows);
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/RecyclingListView.h"

namespace zoomix {

template <class T>
class BaseCell : public ListCell {
 public:
  virtual void UpdateContent(const T& item) = 0;
};

template <class T>
class BaseController : public RecyclingListView, private ListDataSource {
 public:
  BaseController() { SetDataSource(this); }

  const std::vector<T>& CellData() const { return cellData_; }
  void SetCellData(std::vector<T> items) {
    cellData_ = std::move(items);
    ReloadData(true);
  }
  // Items changed in place (or a few added or removed): refills the cells where they are.
  std::vector<T>& MutableCellData() { return cellData_; }

 private:
  int CellCount() override { return static_cast<int>(cellData_.size()); }
  void FillCell(ListCell& cell, int index) override {
    if (auto* typed = dynamic_cast<BaseCell<T>*>(&cell)) {
      typed->UpdateContent(cellData_[static_cast<std::size_t>(index)]);
    } else if (!warned_) {
      warned_ = true;
      Log::Error("list '" + gameObject().name() + "': its cell template carries no BaseCell of the list's item type");
    }
  }

  std::vector<T> cellData_;
  bool warned_ = false;
};

}  // namespace zoomix
