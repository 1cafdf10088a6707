// Overlap queries (depth range, layer mask, result cap, stable order, the query's own object),
// concave outlines, and ray intersections from the camera.
#include <array>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonMath.h"
#include "engine/render/PlaceholderSprites.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace zoomix::test {
namespace {

std::vector<Vector2> Square(float half) { return {{-half, -half}, {half, -half}, {half, half}, {-half, half}}; }

class PhysicsTest : public PresentationTest {
 protected:
  PolygonCollider2D* Box(const std::string& name, Vector3 pos, int layer = 0, float half = 0.5f) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(pos);
    go->SetLayer(layer);
    auto* c = go->AddComponent<PolygonCollider2D>();
    c->SetPath(0, Square(half));
    return c;
  }
  static std::vector<std::string> Names(std::span<Collider2D*> results, int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(results[static_cast<std::size_t>(i)]->gameObject().name());
    return out;
  }
};

TEST_F(PhysicsTest, OverlapFiltersDepthAndLayerInCreationOrder) {
  PolygonCollider2D* query = Box("query", Vector3(0, 0, 0), 8);
  Box("behind", Vector3(0.3f, 0, 2.5f), 8);       // outside the depth range
  Box("near", Vector3(0.6f, 0, 0), 8);
  Box("edge", Vector3(0.2f, 0.2f, -2.0f), 8);     // depth range is inclusive
  Box("otherWorld", Vector3(0, 0, 0), 9);
  Box("apart", Vector3(3, 0, 0), 8);
  Box("held", Vector3(0, 0.1f, -5.0f), 8);        // a held animal sits at z -5
  ContactFilter2D filter;
  filter.SetLayerMask(1 << 8);
  filter.SetDepth(-2, 2);
  std::array<Collider2D*, 16> results{};
  const int n = Physics2D::OverlapCollider(*query, filter, results);
  EXPECT_EQ(Names(results, n), (std::vector<std::string>{"near", "edge"}));
}

TEST_F(PhysicsTest, OverlapStopsAtTheArraySizeAndReportsOtherCollidersOfItsOwnObject) {
  PolygonCollider2D* query = Box("self", Vector3(0, 0, 0));
  auto* sibling = query->gameObject().AddComponent<PolygonCollider2D>();  // a second outline of the animal
  sibling->SetPath(0, Square(0.3f));
  for (int i = 0; i < 5; ++i) Box("n" + std::to_string(i), Vector3(0.1f * i, 0, 0));
  std::array<Collider2D*, 3> results{};
  const int n = Physics2D::OverlapCollider(*query, ContactFilter2D{}, results);
  EXPECT_EQ(Names(results, n), (std::vector<std::string>{"self", "n0", "n1"}));
  EXPECT_EQ(results[0], sibling);

  // Switched-off colliders are not found, and a switched-off query finds nothing.
  sibling->SetEnabled(false);
  EXPECT_EQ(Names(results, Physics2D::OverlapCollider(*query, ContactFilter2D{}, results)),
            (std::vector<std::string>{"n0", "n1", "n2"}));
  query->SetEnabled(false);
  EXPECT_EQ(Physics2D::OverlapCollider(*query, ContactFilter2D{}, results), 0);
}

TEST_F(PhysicsTest, ConcaveOutlinesAndContainment) {
  // A U shape: its notch is outside.
  const std::vector<Vector2> u = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
  EXPECT_TRUE(PolygonMath::ContainsPoint(u, {0.5f, 2.5f}));
  EXPECT_FALSE(PolygonMath::ContainsPoint(u, {1.5f, 2.5f}));
  EXPECT_TRUE(PolygonMath::ContainsPoint(u, {1.5f, 1.0f}));  // on the boundary
  const std::vector<Vector2> inNotch = {{1.2f, 1.5f}, {1.8f, 1.5f}, {1.8f, 2.5f}, {1.2f, 2.5f}};
  EXPECT_FALSE(PolygonMath::PolygonsOverlap(u, inNotch));  // boxes overlap, shapes do not
  const std::vector<Vector2> inside = {{0.2f, 0.2f}, {0.4f, 0.2f}, {0.4f, 0.4f}};
  EXPECT_TRUE(PolygonMath::PolygonsOverlap(u, inside));  // no edge crosses: containment
  EXPECT_TRUE(PolygonMath::PolygonsOverlap(inside, u));

  // A collider with two paths is their union; it follows its transform.
  GameObject* go = GameObject::Create("two");
  auto* c = go->AddComponent<PolygonCollider2D>();
  c->SetPaths({Square(0.5f), {{2, -0.5f}, {3, -0.5f}, {3, 0.5f}, {2, 0.5f}}});
  go->transform().SetPosition(Vector3(10, 0, 0));
  EXPECT_TRUE(c->OverlapPoint({12.5f, 0}));
  EXPECT_FALSE(c->OverlapPoint({11.2f, 0}));
  EXPECT_NEAR(c->bounds().min().x, 9.5f, 1e-5f);
  EXPECT_NEAR(c->bounds().max().x, 13.0f, 1e-5f);
}

TEST_F(PhysicsTest, QueriesFindTheFarCornersOfTurnedStretchedAndOffsetShapes) {
  // Queries first test a circle around the object's origin; the corners farthest from it, under a
  // parent's scale and a turn, must still be found, and the shape must still move with its parent.
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetLocalScale(Vector3(3, 3, 1));
  GameObject* go = GameObject::Create("far");
  go->transform().SetParent(&parent->transform(), false);
  go->transform().SetLocalEulerAngles(Vector3(0, 0, 90));
  auto* c = go->AddComponent<PolygonCollider2D>();
  c->SetPath(0, {{4, 1}, {6, 1}, {6, 2}, {4, 2}});
  c->SetOffset(Vector2(1, 0));  // x 5..7, y 1..2; turned: x -2..-1, y 5..7; scaled: x -6..-3, y 15..21
  EXPECT_NEAR(c->bounds().min().x, -6.0f, 1e-4f);
  EXPECT_NEAR(c->bounds().max().y, 21.0f, 1e-4f);
  EXPECT_TRUE(c->OverlapPoint({-5.95f, 20.95f}));  // the corner farthest from the origin, beyond the unscaled shape
  EXPECT_TRUE(c->OverlapPoint({-3.05f, 15.05f}));
  EXPECT_FALSE(c->OverlapPoint({-2.9f, 18.0f}));
  EXPECT_FALSE(c->OverlapPoint({0.0f, 0.0f}));

  auto* probe = GameObject::Create("probe")->AddComponent<PolygonCollider2D>();
  probe->SetPath(0, Square(0.05f));
  probe->transform().SetPosition(Vector3(-5.9f, 20.9f, 0));
  EXPECT_TRUE(c->Overlaps(*probe));
  EXPECT_TRUE(probe->Overlaps(*c));

  parent->transform().SetPosition(Vector3(20, 0, 0));
  EXPECT_FALSE(c->OverlapPoint({-5.95f, 20.95f}));
  EXPECT_TRUE(c->OverlapPoint({14.05f, 20.95f}));
  EXPECT_FALSE(c->Overlaps(*probe));
}

TEST_F(PhysicsTest, ColliderIsRebuiltFromTheSpriteOutline) {
  SpritePtr s = PlaceholderSprites::Circle("ball", 1.0f, Color::white());
  GameObject* go = GameObject::Create("ball");
  auto* c = go->AddComponent<PolygonCollider2D>();
  c->CreateFromSprite(*s);
  EXPECT_EQ(c->pathCount(), 1);
  EXPECT_TRUE(c->OverlapPoint({0.4f, 0}));
  EXPECT_FALSE(c->OverlapPoint({0.45f, 0.45f}));  // the circle's corner region is outside
}

TEST_F(PhysicsTest, RayFromTheCameraReportsHitsNearestFirstOnShownLayers) {
  Camera* cam = MakeCamera();
  cam->SetCullingMask(1 << 0);
  Box("tree", Vector3(0, 0, 1));
  Box("animal", Vector3(0, 0, 0));
  Box("hidden", Vector3(0, 0, 0), 9);
  Box("aside", Vector3(2, 0, 0));
  const auto hits = Physics2D::GetRayIntersectionAll(*cam, Vector2(270, 480));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject->name(), "animal");
  EXPECT_EQ(hits[1].gameObject->name(), "tree");
  // A slanted ray from the camera's position through a world point.
  const Vector3 origin = cam->transform().position();
  const auto slanted = Physics2D::GetRayIntersectionAll(Ray{origin, Vector3(2, 0, 0) - origin});
  ASSERT_EQ(slanted.size(), 1u);
  EXPECT_EQ(slanted[0].gameObject->name(), "aside");
}

}  // namespace
}  // namespace zoomix::test
