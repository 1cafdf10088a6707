// Anchors, pivots, offsets and screen conversions of RectTransform under a canvas, and the canvas's
// scaling to the letterboxed viewport and the safe area.
#include <cmath>
#include <functional>

#include "engine/core/ChangeCounters.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace zoomix::test {
namespace {

class RectTransformTest : public UiTest {};

void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f);
  EXPECT_NEAR(actual.y, expected.y, 0.01f);
  EXPECT_NEAR(actual.width, expected.width, 0.01f);
  EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

struct AnchorCase {
  const char* what;
  Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
  Vector2 size;       // resulting size in UI units
  Rect screen;        // resulting box on the 540 x 960 screen (pixels, y up)
};

TEST_F(RectTransformTest, AnchorsPivotAndPositionPlaceTheBox) {
  // The canvas is 1080 x 1920 units drawn at half scale; its centre is the screen's centre.
  const AnchorCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {200, 100}, {220, 455, 100, 50}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {100, 50}, {5, 925, 50, 25}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {1040, 1880}, {10, 10, 520, 940}},
      {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 200}, {1080, 200}, {0, 15, 540, 100}},
      {"bottom-right, pivot in its corner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 100}, {100, 100},
       {485, 5, 50, 50}},
  };
  Canvas* canvas = MakeCanvas();
  for (const AnchorCase& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform* r = RectTransform::Create(c.what, &canvas->transform());
    r->SetAnchors(c.anchorMin, c.anchorMax);
    r->SetPivot(c.pivot);
    r->SetSizeDelta(c.sizeDelta);
    r->SetAnchoredPosition(c.position);
    EXPECT_NEAR(r->size().x, c.size.x, 0.01f);
    EXPECT_NEAR(r->size().y, c.size.y, 0.01f);
    ExpectRect(r->worldRect(), c.screen);
    EXPECT_EQ(r->anchoredPosition(), c.position);
  }
}

TEST_F(RectTransformTest, OffsetsMoveTheEdgesOfAStretchedBox) {
  Canvas* canvas = MakeCanvas();
  RectTransform* r = RectTransform::Create("panel", &canvas->transform());
  r->SetAnchors({0, 0}, {1, 1});
  r->SetSizeDelta({-40, -40});
  EXPECT_EQ(r->offsetMin(), Vector2(20, 20));
  EXPECT_EQ(r->offsetMax(), Vector2(-20, -20));
  r->SetOffsetMin({10, 30});
  r->SetOffsetMax({-50, -70});
  EXPECT_EQ(r->size(), Vector2(1020, 1820));
  EXPECT_EQ(r->anchoredPosition(), Vector2(-20, -20));
  EXPECT_EQ(r->offsetMin(), Vector2(10, 30));
  EXPECT_EQ(r->offsetMax(), Vector2(-50, -70));
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsBoxAndOutsideMovesAreKept) {
  Canvas* canvas = MakeCanvas();
  RectTransform* panel = Element("panel", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
  RectTransform* badge = Element("badge", panel->transform(), {1, 1}, {1, 1}, {0, 0}, {50, 50});
  EXPECT_EQ(badge->transform().localPosition(), Vector3(200, 200, 0));
  // The parent grows: the badge stays in its corner.
  panel->SetSizeDelta({600, 600});
  badge->SyncChain();
  EXPECT_EQ(badge->transform().localPosition(), Vector3(300, 300, 0));
  // A tween moving the Transform directly is a move of the anchored position.
  badge->transform().SetLocalPosition({305, 290, 0});
  EXPECT_EQ(badge->anchoredPosition(), Vector2(5, -10));
  panel->SetSizeDelta({400, 400});
  badge->SyncChain();
  EXPECT_EQ(badge->transform().localPosition(), Vector3(205, 190, 0));
}

TEST_F(RectTransformTest, MovingToAnotherParentKeepsTheElementInPlace) {
  Canvas* canvas = MakeCanvas();
  RectTransform* left = Element("left", canvas->transform(), {0, 0.5f}, {0, 0.5f}, {300, 0}, {400, 400});
  RectTransform* right = Element("right", canvas->transform(), {1, 0.5f}, {0.5f, 0.5f}, {-300, 100}, {400, 400});
  RectTransform* card = Element("card", left->transform(), {1, 1}, {0.5f, 0.5f}, {-50, -50}, {100, 100});
  const Rect before = card->worldRect();
  card->transform().SetParent(&right->transform(), true);
  ExpectRect(card->worldRect(), before);
  // Its centre sits at canvas (110, 150); right's top-right corner is at (440, 300).
  EXPECT_EQ(card->anchoredPosition(), Vector2(110 - 440, 150 - 300));
  // Without keeping the world position, the local position stays and the element moves along.
  card->transform().SetParent(&left->transform(), false);
  // The local (-130, 50) now counts from left's top-right corner, (400, 200) in left's space.
  EXPECT_EQ(card->anchoredPosition(), Vector2(-130 - 400, 50 - 200));
}

TEST_F(RectTransformTest, ScreenAndLocalPointsConvertBothWaysThroughScaleAndRotation) {
  Canvas* canvas = MakeCanvas();
  RectTransform* r = Element("card", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
  Vector2 local{};
  ASSERT_TRUE(r->ScreenPointToLocal({320, 505}, local));
  EXPECT_NEAR(local.x, 100, 0.01f);
  EXPECT_NEAR(local.y, 50, 0.01f);
  r->transform().SetLocalEulerAngles({0, 0, 90});
  r->transform().SetLocalScale({2, 2, 1});
  const Vector2 screen = r->LocalPointToScreen({10, 0});
  EXPECT_NEAR(screen.x, 270, 0.01f);  // 10 units x scale 2 x half a pixel, turned to point up
  EXPECT_NEAR(screen.y, 490, 0.01f);
  ASSERT_TRUE(r->ScreenPointToLocal(screen, local));
  EXPECT_NEAR(local.x, 10, 0.01f);
  EXPECT_NEAR(local.y, 0, 0.01f);
  // An element outside any canvas has no screen.
  RectTransform* loose = RectTransform::Create("loose", nullptr);
  EXPECT_FALSE(loose->ScreenPointToLocal({0, 0}, local));
}

TEST_F(RectTransformTest, CanvasScaleMatchesWidthHeightOrABlend) {
  const Vector2 ref = Canvas::kReferenceResolution;
  EXPECT_FLOAT_EQ(Canvas::ScaleFor({540, 960}, ref, 0.5f), 0.5f);
  EXPECT_FLOAT_EQ(Canvas::ScaleFor({1080, 960}, ref, 0.0f), 1.0f);
  EXPECT_FLOAT_EQ(Canvas::ScaleFor({1080, 960}, ref, 1.0f), 0.5f);
  EXPECT_NEAR(Canvas::ScaleFor({1080, 960}, ref, 0.5f), std::sqrt(0.5f), 1e-5f);
  EXPECT_FLOAT_EQ(Canvas::ScaleFor({0, 960}, ref, 0.5f), 1.0f);  // no screen yet: no division by zero
}

TEST_F(RectTransformTest, CanvasCoversTheLetterboxedViewportCutToTheSafeArea) {
  Canvas* canvas = MakeCanvas();
  EXPECT_EQ(canvas->size(), Vector2(1080, 1920));
  // A wide window: the 9:16 picture is centred with bars left and right.
  Screen::SetSize(1000, 960);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  EXPECT_EQ(canvas->size(), Vector2(1080, 1920));
  ExpectRect(canvas->rectTransform()->worldRect(), {230, 0, 540, 960});
  // A notch takes the top 60 pixels: the canvas gets shorter, its elements keep their size.
  Screen::SetSize(540, 960);
  Screen::SetSafeArea({0, 0, 540, 900});
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  EXPECT_EQ(canvas->size(), Vector2(1080, 1800));
  ExpectRect(canvas->rectTransform()->worldRect(), {0, 0, 540, 900});
}

// The frame's UI pass places a canvas again after a change of its scaling settings, of the screen,
// or when it is switched on; between those it leaves the placed canvases alone.
TEST_F(RectTransformTest, TheFramePassPlacesCanvasesAgainAfterTheirSettingsTheScreenOrASwitchOn) {
  Canvas* first = MakeCanvas("First");
  Canvas* second = MakeCanvas("Second", 1);
  second->gameObject().SetActive(false);
  // Read from the transforms: the canvases' own size and scale accessors would place them.
  const auto scaleOf = [](Canvas* c) { return c->transform().localScale().x; };
  Engine::Frame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(scaleOf(first), 0.5f);
  first->SetReferenceResolution({540, 960});
  Engine::Frame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(scaleOf(first), 1.0f);
  Screen::SetSize(1080, 1920);
  second->gameObject().SetActive(true);
  Engine::Frame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(scaleOf(first), 2.0f);
  EXPECT_FLOAT_EQ(scaleOf(second), 1.0f);
  EXPECT_EQ(second->rectTransform()->sizeDelta(), Vector2(1080, 1920));
}

// The layout pass runs again only after a change that can place a box: setting a value a box
// already has, scaling or turning a box, or moving a hidden one changes no box's place.
TEST_F(RectTransformTest, OnlyChangesThatCanPlaceAShownBoxStartALayoutPass) {
  Canvas* canvas = MakeCanvas();
  RectTransform* box = RectTransform::Create("box", &canvas->transform());
  box->SetAnchoredPosition({10, 20});
  box->SetSizeDelta({100, 50});
  RectTransform* hidden = RectTransform::Create("hidden", &canvas->transform());
  hidden->gameObject().SetActive(false);

  struct Step {
    const char* what;
    std::function<void()> change;
    bool placesABox;
  };
  const Step steps[] = {
      {"the same position again", [&] { box->SetAnchoredPosition({10, 20}); }, false},
      {"the same size again", [&] { box->SetSizeDelta({100, 50}); }, false},
      {"a scale", [&] { box->transform().SetLocalScale({1.1f, 1.1f, 1}); }, false},
      {"a turn", [&] { box->transform().SetLocalEulerAngles({0, 0, 10}); }, false},
      {"a hidden box moved", [&] { hidden->SetAnchoredPosition({5, 5}); }, false},
      {"a hidden box's transform moved", [&] { hidden->transform().SetLocalPosition({7, 7, 0}); }, false},
      {"a new position", [&] { box->SetAnchoredPosition({11, 20}); }, true},
      {"a new size", [&] { box->SetSizeDelta({90, 50}); }, true},
      {"its transform moved", [&] { box->transform().SetLocalPosition({3, 4, 0}); }, true},
      {"the hidden box shown", [&] { hidden->gameObject().SetActive(true); }, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const std::uint64_t layout = ChangeCounters::uiLayout() + ChangeCounters::structure();
    step.change();
    EXPECT_EQ(ChangeCounters::uiLayout() + ChangeCounters::structure() != layout, step.placesABox);
  }
  // The hidden box's moves were kept: shown, it stands where it was last put.
  EXPECT_NEAR(hidden->anchoredPosition().x, 7.0f, 0.01f);
}

}  // namespace
}  // namespace zoomix::test
