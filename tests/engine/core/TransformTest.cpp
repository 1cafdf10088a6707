// Transform: rotation order, world reads and writes, re-parenting, sibling order, path lookup and
// the version stamp renderers cache on.
#include <gtest/gtest.h>

#include "tests/engine/core/Recorder.h"

namespace zoomix::test {
namespace {

// Compares each component within 1e-4, since rotations through sine and cosine leave small
// rounding errors. The text tells which check failed.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
}

TEST(TransformMath, EulerAppliesZThenXThenY) {
  struct Case {
    Vector3 euler;
    Vector3 point;
    Vector3 expected;
    const char* why;
  };
  // Each of the last two cases would give another result in the other order. For {90, 0, 90}, Z
  // takes (1,0,0) to (0,1,0) and X takes that to (0,0,1); with X first the point would end at
  // (0,1,0). For {90, 90, 0}, X takes (0,1,0) to (0,0,1) and Y takes that to (1,0,0).
  const Case cases[] = {
      {{0, 180, 0}, {1, 0, 0}, {-1, 0, 0}, "a Y turn of 180 mirrors x"},
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}, "Z turns counter-clockwise"},
      {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}, "Z before X"},
      {{90, 90, 0}, {0, 1, 0}, {1, 0, 0}, "X before Y"},
  };
  for (const Case& c : cases) {
    ExpectNear(Matrix4::TRS({}, c.euler, Vector3::one()).MultiplyPoint(c.point), c.expected, c.why);
  }
  // Uneven scale and three different angles, so that an inverse which undoes the parts in the
  // wrong order would show.
  const Matrix4 m = Matrix4::TRS({1, 2, 3}, {10, 20, 30}, {2, 3, 4});
  ExpectNear(m.Inverse().MultiplyPoint(m.MultiplyPoint({5, -6, 7})), {5, -6, 7}, "inverse undoes TRS");
}

TEST_F(EngineTest, WorldPositionScaleAndReparenting) {
  GameObject* parent = GameObject::Create("P");
  parent->transform().SetLocalPosition({10, 0, 0});
  parent->transform().SetLocalScale({2, 2, 1});
  parent->transform().SetLocalEulerAngles({0, 0, 90});
  GameObject* child = GameObject::Create("C", &parent->transform());
  child->transform().SetLocalPosition({1, 0, 0});
  // Local (1,0,0) is scaled to (2,0,0), turned by 90 degrees to (0,2,0) and then moved by
  // (10,0,0).
  ExpectNear(child->transform().position(), {10, 2, 0}, "child rotated and scaled by parent");
  ExpectNear(child->transform().lossyScale(), {2, 2, 1}, "lossy scale");
  EXPECT_FLOAT_EQ(child->transform().eulerAngles().z, 90.0f);

  child->transform().SetPosition({10, 4, 0});
  // The same path backwards: (10,4,0) less the parent's position is (0,4,0), turned back it is
  // (4,0,0), and halved it is (2,0,0).
  ExpectNear(child->transform().localPosition(), {2, 0, 0}, "world write goes through the parent");

  GameObject* other = GameObject::Create("O");
  other->transform().SetLocalPosition({0, 5, 0});
  // With true the world pose is kept and the local values are worked out again: (10,4,0) less
  // (0,5,0) gives (10,-1,0). With false, as below, the local values stay and the world pose
  // changes.
  child->transform().SetParent(&other->transform(), true);
  ExpectNear(child->transform().position(), {10, 4, 0}, "world position stays");
  ExpectNear(child->transform().localPosition(), {10, -1, 0}, "local recomputed");
  ExpectNear(child->transform().lossyScale(), {2, 2, 1}, "world scale stays");
  child->transform().SetParent(&parent->transform(), false);
  ExpectNear(child->transform().localPosition(), {10, -1, 0}, "local kept");

  // A cycle is refused.
  parent->transform().SetParent(&child->transform());
  // The child is under this parent again, so the call above asked for a loop; the parent stays a
  // root object.
  EXPECT_EQ(parent->transform().parent(), nullptr);
}

TEST_F(EngineTest, SiblingOrderAndFindByPath) {
  GameObject* root = GameObject::Create("Root");
  GameObject* a = GameObject::Create("A", &root->transform());
  GameObject* b = GameObject::Create("B", &root->transform());
  GameObject* c = GameObject::Create("C", &root->transform());
  GameObject* deep = GameObject::Create("Box", &GameObject::Create("Pivot", &b->transform())->transform());
  deep->SetActive(false);
  EXPECT_EQ(c->transform().GetSiblingIndex(), 2);
  // The order goes from A, B, C to C, A, B, and moving A last makes it C, B, A.
  c->transform().SetAsFirstSibling();
  a->transform().SetAsLastSibling();
  EXPECT_EQ(root->transform().GetChild(0), &c->transform());
  EXPECT_EQ(root->transform().GetChild(2), &a->transform());
  // An index past the end is clamped to the last place, here 2, giving C, A, B.
  b->transform().SetSiblingIndex(99);
  EXPECT_EQ(b->transform().GetSiblingIndex(), 2);

  EXPECT_EQ(root->transform().Find("B/Pivot/Box"), &deep->transform());  // inactive found too
  EXPECT_EQ(root->transform().Find("A"), &a->transform());
  // A path must match in full; finding "B" alone does not count as a partial result.
  EXPECT_EQ(root->transform().Find("B/Nope"), nullptr);
  EXPECT_EQ(root->transform().Find(""), nullptr);
  EXPECT_TRUE(deep->transform().IsChildOf(&root->transform()));
  EXPECT_EQ(deep->transform().root(), &root->transform());
}

// A cache may compare the stamp with the one it last saw. The test relies only on the stamp being
// different after a change, not on it growing or by how much.
TEST_F(EngineTest, VersionChangesWithSelfOrAnyAncestorOnly) {
  GameObject* root = GameObject::Create("Root");
  GameObject* mid = GameObject::Create("Mid", &root->transform());
  GameObject* leaf = GameObject::Create("Leaf", &mid->transform());
  GameObject* sibling = GameObject::Create("Sibling", &root->transform());
  unsigned seen = leaf->transform().version();
  EXPECT_EQ(leaf->transform().version(), seen) << "stable without changes";

  // The order of the entries matters: the last one moves Sibling, which is an ancestor of Leaf
  // only after the entry before it.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"own position", [&] { leaf->transform().SetLocalPosition({1, 0, 0}); }},
      {"parent scale", [&] { mid->transform().SetLocalScale({2, 2, 2}); }},
      {"root rotation", [&] { root->transform().SetLocalEulerAngles({0, 0, 45}); }},
      {"re-parented", [&] { leaf->transform().SetParent(&sibling->transform()); }},
      {"new parent moved", [&] { sibling->transform().SetPosition({3, 3, 0}); }},
  };
  for (const auto& [what, change] : changes) {
    change();
    EXPECT_NE(leaf->transform().version(), seen) << what;
    // Takes the new stamp as the base for the next entry, so each change has to alter it by
    // itself.
    seen = leaf->transform().version();
  }
  mid->transform().SetLocalPosition({9, 9, 9});  // no longer an ancestor
  EXPECT_EQ(leaf->transform().version(), seen);
}

TEST_F(EngineTest, ReparentingUnderAnInactiveParentDisablesAndBack) {
  GameObject* hidden = GameObject::Create("Hidden");
  hidden->SetActive(false);
  Recorder* r = MakeRecorded("R");
  r->recordFrameHooks = false;
  // Gets Start out of the way, so that only the hooks caused by re-parenting are left in the
  // journal.
  Engine::Frame(0.1f);
  TakeJournal();
  r->transform().SetParent(&hidden->transform());
  EXPECT_FALSE(r->gameObject().activeInHierarchy());
  r->transform().SetParent(nullptr);
  // The object's own active flag was not touched, so leaving the inactive parent enables it again.
  // Neither Awake nor Start runs a second time.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"Disable:R", "Enable:R"}));
}

}  // namespace
}  // namespace zoomix::test
