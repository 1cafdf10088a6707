// Scroll views: normalized position with its change event, clamped, elastic and gliding movement,
// the enable switch, masks hiding scrolled-out cells from taps, and drags that start on a button.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace zoomix::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ScrollRectTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Canvas* canvas = MakeCanvas();
    // A 400 x 600 view (200 x 300 pixels) over a 1800-unit-tall list anchored to its top.
    view = Element("view", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 600});
    view->gameObject().AddComponent<Image>();
    view->gameObject().AddComponent<RectMask2D>();
    scroll = view->gameObject().AddComponent<ScrollRect>();
    content = RectTransform::Create("content", &view->transform());
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 1800});
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
    scroll->onValueChanged().AddListener([this](Vector2 p) { events.push_back(p); });
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Frame(kFrame);
  }
  // A drag with one frame per step, so the view measures the finger's speed.
  void FrameDrag(Vector2 from, Vector2 to, int steps) {
    Input::InjectPointerDown(from);
    Engine::Frame(kFrame);
    for (int i = 1; i <= steps; ++i) {
      Input::InjectPointerMove(Vector2::Lerp(from, to, static_cast<float>(i) / steps));
      Engine::Frame(kFrame);
    }
    Input::InjectPointerUp(to);
    Engine::Frame(kFrame);
  }
  Vector2 Centre() { return CentreOf(view); }

  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  std::vector<Vector2> events;
};

TEST_F(ScrollRectTest, NormalizedPositionReadsAndMovesTheContentAndReportsChangesOncePerFrame) {
  Frames(1);
  events.clear();
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);  // at the top
  scroll->SetVerticalNormalizedPosition(0.0f);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 1200.0f);
  scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 900.0f);
  EXPECT_TRUE(events.empty());  // reported at the frame's end, once
  Frames(1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_FLOAT_EQ(events[0].y, 0.25f);
  Frames(2);
  EXPECT_EQ(events.size(), 1u);  // nothing moved
  scroll->RaiseValueChanged();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_FLOAT_EQ(events[1].y, 0.25f);
  // A growing content changes the position too (the boxes moved).
  content->SetSizeDelta({0, 2400});
  Frames(1);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_NEAR(events[2].y, 1.0f - 900.0f / 1800.0f, 1e-4f);
}

TEST_F(ScrollRectTest, ClampedContentStopsAtTheEdgesAndAShortContentSitsAtTheTop) {
  scroll->SetMovementType(ScrollRect::MovementType::Clamped);
  scroll->SetInertia(false);
  Drag(Centre(), Centre() + Vector2(0, -100));  // pulling down at the top: nothing to show
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);
  Drag(Centre(), Centre() + Vector2(0, 100));  // 100 pixels up = 200 units
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 200.0f);
  Drag(Centre(), Centre() + Vector2(0, 140), 2);
  Drag(Centre() + Vector2(0, -140), Centre() + Vector2(0, 140), 2);
  Drag(Centre() + Vector2(0, -140), Centre() + Vector2(0, 140), 2);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 1200.0f);  // the bottom edge
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
  content->SetSizeDelta({0, 300});
  Frames(1);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);
}

TEST_F(ScrollRectTest, ElasticContentStretchesPastTheEdgeAndSpringsBack) {
  Input::InjectPointerDown(Centre());
  Input::InjectPointerMove(Centre() + Vector2(0, -100));
  Input::Dispatch();
  const float pulled = content->anchoredPosition().y;
  EXPECT_LT(pulled, 0.0f);
  EXPECT_GT(pulled, -200.0f);  // less than the finger moved
  Input::InjectPointerUp(Centre() + Vector2(0, -100));
  Frames(60);
  EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.5f);
}

TEST_F(ScrollRectTest, ReleasedContentGlidesOnAndSlowsDown) {
  scroll->SetMovementType(ScrollRect::MovementType::Clamped);
  FrameDrag(Centre() + Vector2(0, -60), Centre() + Vector2(0, 60), 12);
  const float released = content->anchoredPosition().y;
  EXPECT_GT(scroll->velocity().y, 0.0f);
  Frames(10);
  const float later = content->anchoredPosition().y;
  EXPECT_GT(later, released);
  // A finger put down stops the glide where it is.
  ASSERT_GT(scroll->velocity().y, 0.0f);
  ASSERT_LT(later, 1200.0f);
  Input::InjectPointerDown(Centre());
  Frames(1);
  const float held = content->anchoredPosition().y;
  Frames(10);
  EXPECT_EQ(scroll->velocity(), Vector2{});
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, held);
  Input::InjectPointerUp(Centre());
  Frames(1);
  EXPECT_LE(content->anchoredPosition().y, 1200.0f);
}

TEST_F(ScrollRectTest, SnappingHookChoosesWhereTheContentComesToRest) {
  scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
  scroll->SetSnapping([](Vector2 at, Vector2) { return std::optional<Vector2>(Vector2{at.x, 500.0f}); });
  std::vector<Vector2> ends;
  scroll->onEndDrag().AddListener([&ends](Vector2 p) { ends.push_back(p); });
  FrameDrag(Centre(), Centre() + Vector2(0, 50), 3);
  Frames(120);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 500.0f);
  EXPECT_EQ(ends.size(), 1u);
}

TEST_F(ScrollRectTest, DisabledViewDoesNotScrollAndHiddenCellsCannotBeTapped) {
  int clicks = 0;
  RectTransform* cell = Element("cell", content->transform(), {0.5f, 1}, {0.5f, 1}, {0, -700}, {300, 100});
  cell->gameObject().AddComponent<Image>();
  cell->gameObject().AddComponent<Button>()->onClick().AddListener([&clicks] { ++clicks; });
  // The cell lies below the view: the mask hides it from taps.
  const Vector2 cellAt = CentreOf(cell);
  EXPECT_LT(cellAt.y, view->worldRect().y);
  Tap(cellAt);
  EXPECT_EQ(clicks, 0);
  // Scrolled into view it is tappable; a drag that starts on it scrolls instead of clicking.
  scroll->SetVerticalNormalizedPosition(0.5f);
  Tap(CentreOf(cell));
  EXPECT_EQ(clicks, 1);
  const float before = content->anchoredPosition().y;
  Drag(CentreOf(cell), CentreOf(cell) + Vector2(0, 40));
  EXPECT_EQ(clicks, 1);
  EXPECT_GT(content->anchoredPosition().y, before);
  // Switched off, the view ignores drags.
  scroll->SetEnabled(false);
  const float stopped = content->anchoredPosition().y;
  Drag(Centre(), Centre() + Vector2(0, 50));
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, stopped);
}

TEST_F(ScrollRectTest, WheelScrollsTheViewUnderThePointer) {
  Input::InjectScroll(Centre(), {0, -1});  // towards the user: further down the list
  Input::Dispatch();
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, scroll->scrollSensitivity());
}

}  // namespace
}  // namespace zoomix::test
