// Layout groups: placement with padding, spacing and alignment, hidden children leaving the layout,
// the grid's column constraint, content size fitting, and layout only when something changed.
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace zoomix::test {
namespace {

class LayoutGroupTest : public UiTest {
 protected:
  RectTransform* Box(Vector2 size) {
    return Element("box", MakeCanvas()->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
  }
  static RectTransform* Child(RectTransform* parent, Vector2 size, const char* name = "child") {
    return Element(name, parent->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
  }
  // A child's top-left corner measured from the group's top-left, y down.
  static Vector2 TopLeft(RectTransform* group, RectTransform* child) {
    const Rect g = group->worldRect();
    const Rect c = child->worldRect();
    return {(c.x - g.x) * 2.0f, (g.yMax() - c.yMax()) * 2.0f};  // pixels back to UI units
  }
};

TEST_F(LayoutGroupTest, VerticalStacksWithPaddingSpacingAndAHiddenChildLeavesTheLayout) {
  RectTransform* list = Box({400, 1000});
  auto* group = list->gameObject().AddComponent<VerticalLayoutGroup>();
  group->SetPadding({10, 0, 20, 0});
  group->SetSpacing(5);
  group->SetChildAlignment(TextAnchor::UpperCenter);
  RectTransform* a = Child(list, {100, 50}, "a");
  RectTransform* b = Child(list, {200, 60}, "b");
  RectTransform* c = Child(list, {100, 70}, "c");
  LayoutRebuilder::ForceRebuildLayoutImmediate(list);
  EXPECT_EQ(TopLeft(list, a), Vector2(10 + 145, 20));
  EXPECT_EQ(TopLeft(list, b), Vector2(10 + 95, 75));
  EXPECT_EQ(TopLeft(list, c), Vector2(10 + 145, 140));
  EXPECT_EQ(group->PreferredSize(), Vector2(210, 20 + 50 + 5 + 60 + 5 + 70));

  // Hiding b closes the gap at the next UI pass, without a forced rebuild.
  b->gameObject().SetActive(false);
  UiSystem::PrepareFrame();
  EXPECT_EQ(TopLeft(list, c), Vector2(10 + 145, 75));
  EXPECT_EQ(group->PreferredSize(), Vector2(110, 20 + 50 + 5 + 70));
  b->gameObject().SetActive(true);
  UiSystem::PrepareFrame();
  EXPECT_EQ(TopLeft(list, c), Vector2(10 + 145, 140));
}

TEST_F(LayoutGroupTest, HorizontalLinesUpLeftToRightAndCanStretchHeights) {
  RectTransform* row = Box({1000, 300});
  auto* group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
  group->SetSpacing(10);
  group->SetPadding({5, 5, 10, 10});
  group->SetChildAlignment(TextAnchor::MiddleRight);
  group->SetStretchHeight(true);
  RectTransform* a = Child(row, {100, 50});
  RectTransform* b = Child(row, {150, 50});
  LayoutRebuilder::ForceRebuildLayoutImmediate(row);
  EXPECT_EQ(a->size(), Vector2(100, 280));
  EXPECT_EQ(TopLeft(row, a), Vector2(1000 - 5 - 260, 10));
  EXPECT_EQ(TopLeft(row, b), Vector2(1000 - 5 - 150, 10));
}

TEST_F(LayoutGroupTest, GridFillsRowsWithAColumnConstraintAndSizesCells) {
  RectTransform* grid = Box({1000, 1000});
  auto* group = grid->gameObject().AddComponent<GridLayoutGroup>();
  group->SetCellSize({200, 100});
  group->SetSpacing({10, 20});
  group->SetPadding({30, 0, 40, 0});
  group->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  group->SetConstraintCount(3);
  RectTransform* cells[5] = {};
  for (auto& c : cells) c = Child(grid, {50, 50});
  cells[1]->gameObject().SetActive(false);
  LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
  EXPECT_EQ(cells[0]->size(), Vector2(200, 100));
  EXPECT_EQ(TopLeft(grid, cells[0]), Vector2(30, 40));
  EXPECT_EQ(TopLeft(grid, cells[2]), Vector2(240, 40));  // the hidden cell takes no place
  EXPECT_EQ(TopLeft(grid, cells[3]), Vector2(450, 40));
  EXPECT_EQ(TopLeft(grid, cells[4]), Vector2(30, 160));
  EXPECT_EQ(group->PreferredSize(), Vector2(30 + 620, 40 + 220));
  // Without a constraint the columns are as many as fit.
  group->SetConstraint(GridLayoutGroup::Constraint::Flexible);
  EXPECT_EQ(group->ColumnsFor(10, 1000), 4);  // 30 + 4 x 200 + 3 x 10 = 860 fits, 5 do not
  EXPECT_EQ(group->ColumnsFor(2, 1000), 2);
}

TEST_F(LayoutGroupTest, ContentSizeFitterGrowsAListContentAndNestedGroupsResolveInnerFirst) {
  RectTransform* content = Box({600, 10});
  auto* list = content->gameObject().AddComponent<VerticalLayoutGroup>();
  list->SetSpacing(10);
  content->gameObject().AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  // A section that itself fits two rows.
  RectTransform* section = Child(content, {600, 0});
  section->gameObject().AddComponent<VerticalLayoutGroup>();
  section->gameObject().AddComponent<ContentSizeFitter>()->SetVerticalFit(
      ContentSizeFitter::FitMode::PreferredSize);
  Child(section, {600, 100});
  Child(section, {600, 100});
  RectTransform* footer = Child(content, {600, 50});
  LayoutRebuilder::ForceRebuildLayoutImmediate(content);
  EXPECT_EQ(section->size().y, 200);
  EXPECT_EQ(content->size().y, 260);
  EXPECT_EQ(TopLeft(content, footer), Vector2(0, 210));
}

TEST_F(LayoutGroupTest, LaysOutOnlyWhenSomethingChanged) {
  RectTransform* list = Box({400, 1000});
  list->gameObject().AddComponent<VerticalLayoutGroup>();
  RectTransform* a = Child(list, {100, 50});
  UiSystem::PrepareFrame();
  const Vector2 placed = a->anchoredPosition();
  // Moving a child by hand survives passes that have nothing new to lay out...
  a->SetAnchoredPosition(placed + Vector2(0, -30));
  UiSystem::PrepareFrame();
  EXPECT_EQ(a->anchoredPosition(), placed + Vector2(0, -30));
  // ...and is laid out again when the group's inputs change.
  a->SetSizeDelta({100, 60});
  UiSystem::PrepareFrame();
  EXPECT_EQ(a->anchoredPosition().y, -30);
}

TEST_F(LayoutGroupTest, ObjectsAddedAfterAPassJoinTheNextAndAColourChangeLaysNothingOut) {
  RectTransform* list = Box({400, 1000});
  list->gameObject().AddComponent<VerticalLayoutGroup>();
  RectTransform* a = Child(list, {100, 50}, "a");
  UiSystem::PrepareFrame();
  // A child, and a nested list with its own group and child, added after the pass.
  RectTransform* inner = Child(list, {100, 100}, "inner");
  inner->gameObject().AddComponent<VerticalLayoutGroup>();
  RectTransform* innerChild = Child(inner, {40, 20}, "innerChild");
  UiSystem::PrepareFrame();
  EXPECT_EQ(TopLeft(list, inner), Vector2(0, 50));
  EXPECT_EQ(TopLeft(inner, innerChild), Vector2(0, 0));  // centred (30, 40) without the inner group
  // A colour is no input of the layout: the hand-moved child stays where it was put.
  Image* picture = a->gameObject().AddComponent<Image>();
  UiSystem::PrepareFrame();
  const Vector2 placed = a->anchoredPosition();
  a->SetAnchoredPosition(placed + Vector2(0, -30));
  UiSystem::PrepareFrame();
  picture->SetColor({1, 0, 0, 1});
  UiSystem::PrepareFrame();
  EXPECT_EQ(a->anchoredPosition(), placed + Vector2(0, -30));
}

// A pass skips the trees in which nothing changed, yet a box follows its parent's new settings
// and size when nothing under it changed, and a change deep in one tree is synced.
TEST_F(LayoutGroupTest, APassFollowsAParentsNewPivotAndSizeAndAChangeDeepInATree) {
  RectTransform* panel = Box({400, 400});
  RectTransform* corner = Element("corner", panel->transform(), {1, 1}, {1, 1}, {0, 0}, {50, 50});
  RectTransform* inner = Element("inner", corner->transform(), {0, 0}, {0, 0}, {0, 0}, {10, 10});
  RectTransform* other = Box({100, 100});
  UiSystem::PrepareFrame();
  const Vector3 before = corner->transform().localPosition();
  EXPECT_EQ(before.x, 200);  // the panel's right edge, its pivot in the middle
  panel->SetPivot({0, 0});
  UiSystem::PrepareFrame();
  EXPECT_EQ(corner->transform().localPosition().x, 400);
  EXPECT_EQ(corner->transform().localPosition().y, 400);
  panel->SetSizeDelta({300, 200});
  UiSystem::PrepareFrame();
  EXPECT_EQ(corner->transform().localPosition().x, 300);
  EXPECT_EQ(corner->transform().localPosition().y, 200);
  EXPECT_EQ(inner->transform().localPosition().x, -50);  // its place in the corner box is unchanged
  inner->SetAnchors({1, 1}, {1, 1});
  other->SetSizeDelta({120, 100});
  UiSystem::PrepareFrame();
  EXPECT_EQ(inner->transform().localPosition().x, 0);
  EXPECT_EQ(other->size().x, 120);
}

}  // namespace
}  // namespace zoomix::test
