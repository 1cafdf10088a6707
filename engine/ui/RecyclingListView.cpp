#include "engine/ui/RecyclingListView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace zoomix {
namespace {

// A list never needs more cells than this; reaching it means cells of no size.
constexpr std::size_t kMaxCells = 512;

}  // namespace

void RecyclingListView::Start() {
  if (!loaded_) ReloadData(true);
}

void RecyclingListView::LateUpdate() {
  // The scroll view reports moves from its second frame on; a position set before that (a list
  // opened straight at an item) is caught here.
  if (loaded_ && ScrolledDistance() != lastScrolled_) {
    if (ScrollRect* scroll = scrollRect()) OnScrolled(scroll->normalizedPosition());
  }
}

void RecyclingListView::OnDestroy() {
  if (ScrollRect* scroll = subscribed_.Get()) scroll->onValueChanged().RemoveListener(listener_);
}

RectTransform* RecyclingListView::rectTransform() const { return RectTransform::Of(gameObject()); }
ScrollRect* RecyclingListView::scrollRect() const { return gameObject().GetComponent<ScrollRect>(); }

RectTransform* RecyclingListView::content() const {
  ScrollRect* scroll = scrollRect();
  return scroll ? scroll->content() : nullptr;
}

int RecyclingListView::ItemCount() const { return source_ ? std::max(0, source_->CellCount()) : 0; }

float RecyclingListView::GetCellSize(int index) {
  const float size = source_ ? source_->CellSize(index) : 0.0f;
  return size > 0.0f ? size : defaultCellSize_;
}

void RecyclingListView::SetUp() {
  ScrollRect* scroll = scrollRect();
  RectTransform* box = content();
  if (!scroll || !box) return;
  scroll->SetVertical(vertical());
  scroll->SetHorizontal(!vertical());
  // The content hangs from the side the items start at, so growing or shrinking it never moves the
  // items already on screen, and a distance scrolled is its anchored position along the axis.
  if (vertical()) {
    box->SetAnchors(scrollReverse_ ? Vector2{0, 0} : Vector2{0, 1}, scrollReverse_ ? Vector2{1, 0} : Vector2{1, 1});
    box->SetPivot({0.5f, scrollReverse_ ? 0.0f : 1.0f});
  } else {
    box->SetAnchors(scrollReverse_ ? Vector2{1, 0} : Vector2{0, 0}, scrollReverse_ ? Vector2{1, 1} : Vector2{0, 1});
    box->SetPivot({scrollReverse_ ? 1.0f : 0.0f, 0.5f});
  }
  box->SetAnchoredPosition({0, 0});
  box->SetSizeDelta({0, 0});
  if (subscribed_.Get() != scroll) {
    if (ScrollRect* old = subscribed_.Get()) old->onValueChanged().RemoveListener(listener_);
    subscribed_ = scroll;
    listener_ = scroll->onValueChanged().AddListener([this](Vector2 p) { OnScrolled(p); });
  }
}

float RecyclingListView::ViewLength() const {
  ScrollRect* scroll = scrollRect();
  RectTransform* view = scroll ? scroll->viewport() : nullptr;
  if (!view) return 0.0f;
  const Vector2 size = view->size();
  return vertical() ? size.y : size.x;
}

float RecyclingListView::ScrolledDistance() const {
  RectTransform* box = content();
  if (!box) return 0.0f;
  const Vector2 p = box->anchoredPosition();
  if (vertical()) return scrollReverse_ ? -p.y : p.y;
  return scrollReverse_ ? p.x : -p.x;
}

float RecyclingListView::PaddingHead() const {
  const RectOffset& p = contentPadding_;
  return static_cast<float>(vertical() ? (scrollReverse_ ? p.bottom : p.top) : (scrollReverse_ ? p.right : p.left));
}

float RecyclingListView::PaddingTail() const {
  const RectOffset& p = contentPadding_;
  return static_cast<float>(vertical() ? (scrollReverse_ ? p.top : p.bottom) : (scrollReverse_ ? p.left : p.right));
}

float RecyclingListView::ActiveHeadEdge() { return ScrolledDistance() - activePadding_; }
float RecyclingListView::ActiveTailEdge() { return ScrolledDistance() + ViewLength() + activePadding_; }

float RecyclingListView::CellsHeadEdge() {
  ListCell* first = cells_.empty() ? nullptr : cells_.front().Get();
  return first ? CellHead(*first) : PaddingHead();
}

float RecyclingListView::CellsTailEdge() {
  ListCell* last = cells_.empty() ? nullptr : cells_.back().Get();
  return last ? CellTail(*last) : PaddingHead();
}

// Edges of a cell as distances from the content's anchored side, whatever the direction.
float RecyclingListView::CellHead(ListCell& cell) {
  if (vertical()) return scrollReverse_ ? cell.Bottom() : -cell.Top();
  return scrollReverse_ ? -cell.Right() : cell.Left();
}

float RecyclingListView::CellTail(ListCell& cell) {
  if (vertical()) return scrollReverse_ ? cell.Top() : -cell.Bottom();
  return scrollReverse_ ? -cell.Left() : cell.Right();
}

float RecyclingListView::CellLength(ListCell& cell) { return vertical() ? cell.Height() : cell.Width(); }

float RecyclingListView::ItemHead(int index) const {
  const float step = std::max(1.0f, defaultCellSize_ + spacing_);
  if (itemHeads_.empty()) return PaddingHead() + static_cast<float>(index) * step;
  const int count = static_cast<int>(itemHeads_.size()) - 1;
  if (index < 0) return itemHeads_.front() + static_cast<float>(index) * step;
  if (index > count) return itemHeads_.back() + static_cast<float>(index - count) * step;
  return itemHeads_[static_cast<std::size_t>(index)];
}

int RecyclingListView::IndexAt(float distance) const {
  const float step = std::max(1.0f, defaultCellSize_ + spacing_);
  const int count = itemHeads_.empty() ? 0 : static_cast<int>(itemHeads_.size()) - 1;
  // Before the first item and after the last one the hidden cells are default-sized.
  const float firstTail = count > 0 ? itemHeads_[1] - spacing_ : ItemHead(0) + defaultCellSize_;
  if (count == 0 || distance < firstTail) {
    const float before = std::floor((distance - ItemHead(0) - defaultCellSize_) / step) + 1.0f;
    return count == 0 ? std::max(0, static_cast<int>(before)) : std::min(0, static_cast<int>(before));
  }
  const float lastTail = itemHeads_.back() - spacing_;
  if (distance >= lastTail) {
    const float past = std::floor((distance - itemHeads_.back() - defaultCellSize_) / step) + 1.0f;
    return count + std::max(0, static_cast<int>(past));
  }
  // Item i ends at itemHeads_[i + 1] - spacing: the first one ending beyond the distance.
  const auto it = std::upper_bound(itemHeads_.begin() + 1, itemHeads_.end(), distance + spacing_);
  return static_cast<int>(it - itemHeads_.begin()) - 1;
}

void RecyclingListView::PlaceCell(ListCell& cell) {
  // Every cell sits at its item's start, which is the previous cell's end plus the spacing; taking
  // it from the sums made at reload keeps a long scroll free of rounding that would add up.
  const float head = ItemHead(cell.dataIndex());
  if (vertical()) {
    if (scrollReverse_) {
      cell.SetBottom(head);
    } else {
      cell.SetTop(-head);
    }
    cell.SetOffsetHorizontal(static_cast<float>(contentPadding_.left), static_cast<float>(contentPadding_.right));
  } else {
    if (scrollReverse_) {
      cell.SetRight(-head);
    } else {
      cell.SetLeft(head);
    }
    cell.SetOffsetVertical(static_cast<float>(contentPadding_.top), static_cast<float>(contentPadding_.bottom));
  }
}

void RecyclingListView::UpdateCell(ListCell& cell, int index) {
  cell.SetDataIndex(index);
  const bool shown = source_ && index >= 0 && index < ItemCount();
  // Hidden cells take the default size, the size the item positions assume past the data's ends.
  const float size = shown ? GetCellSize(index) : defaultCellSize_;
  if (vertical()) {
    cell.SetHeight(size);
  } else {
    cell.SetWidth(size);
  }
  cell.gameObject().SetActive(shown);
  if (shown) source_->FillCell(cell, index);
}

ListCell* RecyclingListView::CreateCell(int index) {
  RectTransform* box = content();
  if (!box || !cellObject_) return nullptr;
  GameObject* object = Instantiate(cellObject_, &box->transform());
  if (!object) return nullptr;
  ListCell* cell = object->GetComponent<ListCell>();
  if (!cell) cell = object->AddComponent<ListCell>();
  cell->SetAnchors(box->anchorMin(), box->anchorMax());
  UpdateCell(*cell, index);
  PlaceCell(*cell);
  cells_.emplace_back(cell);
  return cell;
}

void RecyclingListView::UpdateCells() {
  DropDeadCells();
  int index = 0;
  bool first = true;
  for (Handle<ListCell>& handle : cells_) {
    ListCell& cell = *handle.Get();
    index = first ? cell.dataIndex() : index + 1;
    first = false;
    UpdateCell(cell, index);
    PlaceCell(cell);
  }
}

void RecyclingListView::FillCells() {
  DropDeadCells();
  if (cells_.empty()) {
    // The start of the list, or, when the cells were lost while scrolled, the item in view.
    if (!CreateCell(std::max(0, IndexAt(ActiveHeadEdge())))) return;
  }
  while (cells_.size() < kMaxCells && ActiveTailEdge() >= CellsTailEdge() + spacing_) {
    if (!CreateCell(cells_.back()->dataIndex() + 1)) return;
  }
}

void RecyclingListView::MoveCellFirstToLast() {
  ListCell& cell = *cells_.front().Get();
  UpdateCell(cell, cells_.back()->dataIndex() + 1);
  PlaceCell(cell);
  cells_.push_back(cells_.front());
  cells_.pop_front();
}

void RecyclingListView::MoveCellLastToFirst() {
  ListCell& cell = *cells_.back().Get();
  UpdateCell(cell, cells_.front()->dataIndex() - 1);
  PlaceCell(cell);
  cells_.push_front(cells_.back());
  cells_.pop_back();
}

void RecyclingListView::JumpTo(int firstIndex) {
  cells_.front()->SetDataIndex(firstIndex);
  UpdateCells();
}

void RecyclingListView::ReuseCells(float towardsEnd) {
  DropDeadCells();
  if (cells_.empty()) return;
  const float head = ActiveHeadEdge();
  const float tail = ActiveTailEdge();
  // A fast fling or a jump of the position can leave every cell behind: then the run starts
  // again at the item in view instead of walking there one cell at a time.
  if (head >= CellsTailEdge() || tail <= CellsHeadEdge()) {
    JumpTo(IndexAt(head));
    return;
  }
  // Each move shifts the run by one item, so the run is passed at most once.
  const std::size_t limit = cells_.size();
  if (towardsEnd > 0.0f) {
    for (std::size_t n = 0; n < limit && head >= CellsHeadEdge() + CellLength(*cells_.front().Get()); ++n) {
      MoveCellFirstToLast();
    }
  } else if (towardsEnd < 0.0f) {
    // Strictly beyond: FillCells wants a cell as soon as the window touches its start, and moving
    // that one away would make it create a new cell each time the two meet exactly.
    for (std::size_t n = 0; n < limit && tail < CellsTailEdge() - CellLength(*cells_.back().Get()); ++n) {
      MoveCellLastToFirst();
    }
  }
}

void RecyclingListView::OnScrolled(Vector2 position) {
  // The direction comes from the content's own movement: the normalized position also changes when
  // the content only grows or shrinks, which is no scroll at all.
  const float scrolled = ScrolledDistance();
  ReuseCells(scrolled - lastScrolled_);
  FillCells();
  scrollPosition_ = position;
  lastScrolled_ = scrolled;
}

void RecyclingListView::DropDeadCells() {
  const auto dead = std::remove_if(cells_.begin(), cells_.end(), [](const Handle<ListCell>& h) { return !h; });
  if (dead == cells_.end()) return;
  cells_.erase(dead, cells_.end());
  // The survivors are renumbered from the first one so the run stays unbroken.
  if (!cells_.empty()) UpdateCells();
}

void RecyclingListView::ReloadData(bool isReset) {
  ScrollRect* scroll = scrollRect();
  RectTransform* box = content();
  if (!scroll || !box) {
    Log::Error("RecyclingListView on '" + gameObject().name() + "' needs a ScrollRect with a content box");
    return;
  }
  if (isReset || !loaded_) SetUp();
  loaded_ = true;

  const int count = ItemCount();
  itemHeads_.assign(static_cast<std::size_t>(count) + 1, 0.0f);
  itemHeads_[0] = PaddingHead();
  for (int i = 0; i < count; ++i) {
    itemHeads_[static_cast<std::size_t>(i) + 1] = itemHeads_[static_cast<std::size_t>(i)] + GetCellSize(i) + spacing_;
  }
  float length = (count > 0 ? itemHeads_.back() - spacing_ : PaddingHead()) + PaddingTail();
  length = std::max(length, ViewLength());
  box->SetSizeWithCurrentAnchors(vertical() ? RectTransform::Axis::Vertical : RectTransform::Axis::Horizontal, length);

  if (isReset) {
    scroll->StopMovement();
    scroll->SetNormalizedPosition(box->anchorMin());
    // The cell objects stay and are refilled from the start: building them anew costs several
    // frames' worth of time, and a shop redisplays its list after every purchase. Only cells laid
    // out for another direction are rebuilt.
    DropDeadCells();
    RectTransform* first = cells_.empty() ? nullptr : cells_.front()->rectTransform();
    if (first && (first->anchorMin() != box->anchorMin() || first->anchorMax() != box->anchorMax())) {
      for (Handle<ListCell>& cell : cells_) Destroy(&cell->gameObject());
      cells_.clear();
    }
    if (!cells_.empty()) JumpTo(std::max(0, IndexAt(ActiveHeadEdge())));
    lastScrolled_ = ScrolledDistance();
    scroll->RaiseValueChanged();
    TrimCells();
    return;
  }
  UpdateCells();
  ReuseCells(0.0f);
  FillCells();
  TrimCells();
  lastScrolled_ = ScrolledDistance();
}

void RecyclingListView::TrimCells() {
  // Items that grew (or a reset from smaller ones) leave cells past the window that no scroll
  // would ever need: FillCells wants the last cell only while the window reaches its start.
  const float tail = ActiveTailEdge();
  while (cells_.size() > 1 && CellHead(*cells_.back().Get()) > tail) {
    Destroy(&cells_.back()->gameObject());
    cells_.pop_back();
  }
}

}  // namespace zoomix
