// Recycling list: a long list keeps only the cells that cover the window and its margin, and every
// item in view is drawn by a cell at the item's place, after every frame of a fling, a snap and a
// jump, in all four directions, at both ends; short and empty lists; items added and removed.
#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>

#include "engine/ui/BaseController.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace zoomix::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
using Direction = RecyclingListView::Direction;

// A cell that remembers the item it was last given.
struct ItemCell : BaseCell<int> {
  void UpdateContent(const int& item) override {
    shownItem = item;
    ++fills;
  }
  int shownItem = -1;
  int fills = 0;
};

GameObject* BuildItemCell(Transform* parent) {
  RectTransform* r = RectTransform::Create("cell", parent);
  r->SetSizeDelta({300, 100});
  r->gameObject().AddComponent<Image>();
  r->gameObject().AddComponent<ItemCell>();
  return &r->gameObject();
}

// Items are their index plus this, so a cell showing the wrong item is told from one at the wrong place.
constexpr int kItemBase = 5000;

// A list whose items are sized by a table (the default size where the table is empty).
class SizedList : public BaseController<int> {
 public:
  float GetCellSize(int index) override {
    return index < static_cast<int>(sizes.size()) ? sizes[static_cast<std::size_t>(index)] : defaultCellSize();
  }
  std::vector<float> sizes;
};

struct Orientation {
  Direction direction;
  bool reverse;
  const char* name;
};

class RecyclingListViewTest : public UiTest, public ::testing::WithParamInterface<Orientation> {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Canvas* canvas = MakeCanvas();
    // A 600 x 1000 view (300 x 500 pixels).
    view = Element("view", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 1000});
    view->gameObject().AddComponent<RectMask2D>();
    scroll = view->gameObject().AddComponent<ScrollRect>();
    content = RectTransform::Create("content", &view->transform());
    scroll->SetContent(content);
    list = view->gameObject().AddComponent<SizedList>();
    list->SetCellObject(BuildItemCell);
    list->SetDefaultCellSize(200);
    list->SetSpacing(20);
  }
  void Configure(const Orientation& o, RectOffset padding, float activePadding) {
    list->SetScrollDirection(o.direction);
    list->SetScrollReverse(o.reverse);
    list->SetContentPadding(padding);
    list->SetActivePadding(activePadding);
  }
  static std::vector<int> Items(int n) {
    std::vector<int> items;
    for (int i = 0; i < n; ++i) items.push_back(kItemBase + i);
    return items;
  }
  bool Vertical() const { return list->scrollDirection() == Direction::Vertical; }
  float PaddingHead() const {
    const RectOffset& p = list->contentPadding();
    if (Vertical()) return static_cast<float>(list->scrollReverse() ? p.bottom : p.top);
    return static_cast<float>(list->scrollReverse() ? p.right : p.left);
  }
  // Distance of a screen rectangle's near edge from the content's starting side, in UI units
  // (half a pixel each on this screen).
  float HeadOf(const Rect& r) {
    const Rect c = content->worldRect();
    if (Vertical()) return 2.0f * (list->scrollReverse() ? r.y - c.y : c.yMax() - r.yMax());
    return 2.0f * (list->scrollReverse() ? c.xMax() - r.xMax() : r.x - c.x);
  }
  float LengthOf(const Rect& r) const { return 2.0f * (Vertical() ? r.height : r.width); }
  float ViewLength() const { return Vertical() ? 1000.0f : 600.0f; }
  float ItemSize(int i) { return list->GetCellSize(i); }
  std::vector<float> ItemHeads() {
    std::vector<float> heads;
    float head = PaddingHead();
    for (std::size_t i = 0; i < list->CellData().size(); ++i) {
      heads.push_back(head);
      head += ItemSize(static_cast<int>(i)) + list->spacing();
    }
    return heads;
  }
  // Pushes the content towards the end of the list (negative: towards its start), in UI units a second.
  void Fling(float speed) {
    const bool vertical = Vertical();
    const float sign = vertical ? (list->scrollReverse() ? -1.0f : 1.0f) : (list->scrollReverse() ? 1.0f : -1.0f);
    scroll->SetVelocity(vertical ? Vector2{0, sign * speed} : Vector2{sign * speed, 0});
  }
  // The normalized position along the axis, and its value at the start of the list.
  float Normalized() { return Vertical() ? scroll->verticalNormalizedPosition() : scroll->horizontalNormalizedPosition(); }
  float NormalizedStart() const { return Vertical() != list->scrollReverse() ? 1.0f : 0.0f; }
  void JumpTo(float fromStart) {
    const float v = NormalizedStart() == 1.0f ? 1.0f - fromStart : fromStart;
    scroll->SetNormalizedPosition({v, v});
  }

  // The shown cells form one unbroken run at their items' places, each showing its own item, and
  // every item that reaches into the view is among them; no more cells exist than the window and
  // its margin need.
  void ExpectCoversView(const std::string& when) {
    SCOPED_TRACE(when);
    const std::vector<float> heads = ItemHeads();
    const int count = static_cast<int>(heads.size());
    const float windowHead = HeadOf(view->worldRect());
    const float windowTail = windowHead + ViewLength();
    std::set<int> shown;
    int cellObjects = 0;
    for (Transform* child : content->transform().children()) {
      GameObject& go = child->gameObject();
      if (go.IsDestroying()) continue;
      ++cellObjects;
      if (!go.activeSelf()) continue;
      auto* cell = go.GetComponent<ItemCell>();
      ASSERT_NE(cell, nullptr);
      const int index = cell->dataIndex();
      ASSERT_GE(index, 0);
      ASSERT_LT(index, count);
      EXPECT_EQ(cell->shownItem, kItemBase + index);
      const Rect r = cell->rectTransform()->worldRect();
      EXPECT_NEAR(HeadOf(r), heads[static_cast<std::size_t>(index)], 0.05f) << "item " << index;
      EXPECT_NEAR(LengthOf(r), ItemSize(index), 0.05f) << "item " << index;
      EXPECT_TRUE(shown.insert(index).second) << "item " << index << " drawn twice";
    }
    EXPECT_EQ(static_cast<std::size_t>(cellObjects), list->cells().size());
    float smallest = list->defaultCellSize();
    for (int i = 0; i < count; ++i) smallest = std::min(smallest, ItemSize(i));
    const float window = ViewLength() + 2.0f * list->activePadding();
    EXPECT_LE(cellObjects, static_cast<int>(std::ceil(window / (smallest + list->spacing()))) + 2);
    for (int i = 0; i < count; ++i) {
      const float head = heads[static_cast<std::size_t>(i)];
      if (head < windowTail && head + ItemSize(i) > windowHead) {
        EXPECT_TRUE(shown.count(i)) << "item " << i << " missing";
      }
    }
  }
  void FramesChecked(int n, const std::string& what) {
    for (int i = 0; i < n; ++i) {
      Engine::Frame(kFrame);
      ExpectCoversView(what + ", frame " + std::to_string(i));
      if (HasFailure()) return;
    }
  }
  // The first and last item a shown cell draws inside the view.
  int FirstInView() { return InView(true); }
  int LastInView() { return InView(false); }
  int InView(bool first) {
    const float windowHead = HeadOf(view->worldRect());
    const float windowTail = windowHead + ViewLength();
    int found = -1;
    for (const Handle<ListCell>& h : list->cells()) {
      auto* cell = static_cast<ItemCell*>(h.Get());
      if (!cell || !cell->gameObject().activeSelf()) continue;
      const Rect r = cell->rectTransform()->worldRect();
      if (HeadOf(r) >= windowTail || HeadOf(r) + LengthOf(r) <= windowHead) continue;
      if (found < 0 || (first ? cell->shownItem < found : cell->shownItem > found)) found = cell->shownItem;
    }
    return found;
  }

  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  SizedList* list = nullptr;
};

TEST_P(RecyclingListViewTest, ThousandItemsFlungToBothEndsKeepOnlyTheCellsInViewAndShowTheRightItems) {
  Configure(GetParam(), {30, 40, 50, 60}, 150);
  list->SetCellData(Items(1000));
  Engine::Frame(kFrame);
  ExpectCoversView("at the start");
  EXPECT_EQ(FirstInView(), kItemBase);
  EXPECT_FLOAT_EQ(Normalized(), NormalizedStart());

  // A fast glide moves several cells a frame; a far faster one leaves all cells behind every
  // frame, up to the elastic end.
  Fling(60000);
  FramesChecked(60, "gliding fast");
  EXPECT_GT(FirstInView(), kItemBase + 50);
  Fling(600000);
  FramesChecked(400, "flung to the end");
  EXPECT_EQ(LastInView(), kItemBase + 999);
  EXPECT_NEAR(Normalized(), 1.0f - NormalizedStart(), 0.001f);

  // Back by a gentle glide that stops in the last hundred, then hard to the start.
  Fling(-3000);
  FramesChecked(120, "gliding back");
  EXPECT_LT(LastInView(), kItemBase + 995);
  EXPECT_GT(FirstInView(), kItemBase + 900);
  Fling(-600000);
  FramesChecked(400, "flung to the start");
  EXPECT_EQ(FirstInView(), kItemBase);
  EXPECT_NEAR(Normalized(), NormalizedStart(), 0.001f);

  // Jumps of the position: by the end of the frame the window is filled.
  JumpTo(0.5f);
  FramesChecked(1, "jumped to the middle");
  JumpTo(1.0f);
  FramesChecked(1, "jumped to the end");
  EXPECT_EQ(LastInView(), kItemBase + 999);
}

TEST_P(RecyclingListViewTest, SnappingFarAwayGlidesThereWithoutGapsAndStopsOnACell) {
  Configure(GetParam(), {}, 100);
  list->SetCellData(Items(1000));
  // The snap aims well past where the finger let go, at a cell's start.
  const float step = 220.0f;
  scroll->SetSnapping(
      [step](Vector2 at, Vector2) {
        return std::optional<Vector2>(Vector2{std::round((at.x * 7.0f) / step) * step, std::round((at.y * 7.0f) / step) * step});
      },
      0.3f);
  const Vector2 centre = CentreOf(view);
  const Vector2 towardsEnd = Vertical() ? Vector2{0, list->scrollReverse() ? -100.0f : 100.0f}
                                        : Vector2{list->scrollReverse() ? 100.0f : -100.0f, 0};
  Input::InjectPointerDown(centre - towardsEnd);
  FramesChecked(1, "pressed");
  for (int i = 1; i <= 6; ++i) {
    Input::InjectPointerMove(Vector2::Lerp(centre - towardsEnd, centre + towardsEnd, i / 6.0f));
    FramesChecked(1, "dragged");
  }
  Input::InjectPointerUp(centre + towardsEnd);
  FramesChecked(120, "snapping");
  const float resting = HeadOf(view->worldRect());
  EXPECT_GT(resting, 1000.0f);
  EXPECT_NEAR(std::fmod(resting, step), 0.0f, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(AllDirections, RecyclingListViewTest,
                         ::testing::Values(Orientation{Direction::Vertical, false, "Down"},
                                           Orientation{Direction::Vertical, true, "Up"},
                                           Orientation{Direction::Horizontal, false, "Right"},
                                           Orientation{Direction::Horizontal, true, "Left"}),
                         [](const auto& info) { return std::string(info.param.name); });

class RecyclingListViewCases : public RecyclingListViewTest {};

TEST_F(RecyclingListViewCases, ShortAndEmptyListsFillTheWindowWithHiddenCellsAndAReversedListStartsAtTheBottom) {
  Configure({Direction::Vertical, false, ""}, {}, 0);
  list->SetCellData(Items(3));
  Engine::Frame(kFrame);
  EXPECT_FLOAT_EQ(content->size().y, 1000.0f);  // 640 of items, but never shorter than the view
  ASSERT_GE(list->cells().size(), 5u);
  const float tops[] = {0, -220, -440};
  int hidden = 0;
  for (std::size_t i = 0; i < list->cells().size(); ++i) {
    ListCell* cell = list->cells()[i].Get();
    if (i < 3) {
      EXPECT_FLOAT_EQ(cell->Top(), tops[i]);
      EXPECT_TRUE(cell->gameObject().activeSelf());
    } else {
      hidden += cell->gameObject().activeSelf() ? 0 : 1;
    }
  }
  EXPECT_EQ(hidden, static_cast<int>(list->cells().size()) - 3);
  EXPECT_LT(list->ActiveTailEdge(), list->CellsTailEdge() + list->spacing());

  list->SetCellData({});
  Engine::Frame(kFrame);
  EXPECT_FLOAT_EQ(content->size().y, 1000.0f);
  EXPECT_FALSE(list->cells().empty());
  for (const Handle<ListCell>& cell : list->cells()) EXPECT_FALSE(cell->gameObject().activeSelf());

  list->SetScrollReverse(true);
  list->SetCellData(Items(100));
  Engine::Frame(kFrame);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
  EXPECT_EQ(FirstInView(), kItemBase);
  EXPECT_LT(CentreOf(list->cells().front()->rectTransform()).y, CentreOf(view).y);  // item 0 at the bottom
}

TEST_F(RecyclingListViewCases, ItemsAddedOrRemovedKeepThePlaceAndAResetGoesBackToTheStart) {
  Configure({Direction::Vertical, false, ""}, {20, 20, 20, 20}, 220);
  list->SetCellData(Items(300));
  scroll->SetVerticalNormalizedPosition(0.5f);
  FramesChecked(1, "in the middle");
  const int before = FirstInView();
  const float position = content->anchoredPosition().y;

  // Twenty items more at the end: the same items stay where they were.
  auto& items = list->MutableCellData();
  for (int i = 300; i < 320; ++i) items.push_back(kItemBase + i);
  list->ReloadData(false);
  FramesChecked(1, "grown");
  EXPECT_EQ(FirstInView(), before);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, position);

  // Scrolled to the end, most items removed: the view springs back onto the new end.
  scroll->SetVerticalNormalizedPosition(0.0f);
  FramesChecked(1, "at the end");
  items.resize(50);
  list->ReloadData(false);
  ExpectCoversView("shrunk");
  FramesChecked(90, "springing back");
  EXPECT_EQ(LastInView(), kItemBase + 49);

  // Sizes that differ per item are laid out by their own sizes.
  list->sizes.assign(50, 0);
  for (int i = 0; i < 50; ++i) list->sizes[static_cast<std::size_t>(i)] = i % 3 == 0 ? 340.0f : 90.0f;
  list->ReloadData(false);
  FramesChecked(30, "mixed sizes");
  Fling(-4000);
  FramesChecked(120, "mixed sizes, gliding up");

  // A reset shows the start again, refilling the cells it has rather than building new ones, and
  // drops those the larger items leave over.
  const Handle<ListCell> kept = list->cells().front();
  list->sizes.clear();
  list->SetCellData(Items(1000));
  ExpectCoversView("reset");
  FramesChecked(1, "after the reset");
  EXPECT_TRUE(kept);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);
  EXPECT_EQ(FirstInView(), kItemBase);
}

TEST_F(RecyclingListViewCases, SwipingToAndFroInWholeStepsKeepsTheNumberOfCells) {
  // Steps that land the window's edges exactly on cell edges, again and again.
  Configure({Direction::Vertical, false, ""}, {30, 30, 30, 30}, 260);
  list->SetDefaultCellSize(260);
  list->SetSpacing(24);
  list->SetCellData(Items(300));
  // At the start the margin above the first item needs no cells; a screen further down it does.
  scroll->SetVerticalNormalizedPosition(0.95f);
  Engine::Frame(kFrame);
  const std::size_t cells = list->cells().size();
  const float end = content->size().y - ViewLength();
  float direction = 1.0f;
  for (int frame = 0; frame < 3600; ++frame) {
    float y = content->anchoredPosition().y + direction * 50.0f;
    if (y >= end || y <= 0.0f) {
      direction = -direction;
      y = std::clamp(y, 0.0f, end);
    }
    content->SetAnchoredPosition({0, y});
    Engine::Frame(kFrame);
    ASSERT_EQ(list->cells().size(), cells) << "frame " << frame << " at " << y;
  }
  ExpectCoversView("after two round trips");
}

}  // namespace
}  // namespace zoomix::test
