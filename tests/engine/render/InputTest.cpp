// Pointer routing: capture at the press (collider switched off, press ignored), UI layers over the
// world, the topmost picture among several hits, touches and keys.
#include "engine/physics/Collider2D.h"
#include "engine/render/PlaceholderSprites.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace zoomix::test {
namespace {

// Records what it gets; optionally switches its collider off at the press, like a picked-up animal.
class Touchable : public Component, public IPointerHandler {
 public:
  // The press is logged even when it is ignored, and an ignored press leaves the collider on
  // whatever offAtPress says.
  void OnPointerDown(const PointerEventData&) override {
    log.push_back("down");
    if (ignorePress) return;
    // From here on a hit test no longer finds this object, so later events can reach it only if
    // the press was captured. The object must have a PolygonCollider2D, which Animal adds.
    if (offAtPress) gameObject().GetComponent<PolygonCollider2D>()->SetEnabled(false);
  }
  void OnPointerDrag(const PointerEventData& e) override { log.push_back("drag " + std::to_string(int(e.position.x))); }
  void OnPointerUp(const PointerEventData&) override { log.push_back("up"); }
  void OnPointerClick(const PointerEventData&) override { log.push_back("click"); }
  std::vector<std::string> log;
  bool offAtPress = false;
  bool ignorePress = false;
};

// Stands in for a UI: it takes points inside a plain rectangle and logs what it is sent. Where
// layers overlap, the higher order is on top.
class FakeUiLayer : public IPointerLayer {
 public:
  int PointerLayerOrder() const override { return order; }
  bool HitTest(Vector2 p) const override { return area.Contains(p); }
  void OnPointerDown(const PointerEventData&) override { log.push_back("ui down"); }
  void OnPointerDrag(const PointerEventData&) override { log.push_back("ui drag"); }
  void OnPointerUp(const PointerEventData&) override { log.push_back("ui up"); }
  void OnPointerClick(const PointerEventData&) override { log.push_back("ui click"); }
  Rect area{};
  int order = 0;
  std::vector<std::string> log;
};

class InputTest : public PresentationTest {
 protected:
  // The collider is a square of one world unit around the position, while the order goes to the
  // sprite. A press therefore hits by the square, and the sprite's order settles which of several
  // hits wins.
  Touchable* Animal(const std::string& name, Vector3 pos, int order = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(pos);
    auto* c = go->AddComponent<PolygonCollider2D>();
    c->SetPath(0, {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
    go->AddComponent<SpriteRenderer>(PlaceholderSprites::Circle(name, 1.0f, Color::white()))->SetSortingOrder(order);
    return go->AddComponent<Touchable>();
  }
  // Injected input is acted on when a frame runs, so whatever is injected between two calls
  // belongs to the same frame.
  void Step() { Engine::Frame(1 / 60.0f); }
  // Screen point of the world point (0, 0) and one to its right.
  const Vector2 centre{270, 480};
  using Log = std::vector<std::string>;
};

TEST_F(InputTest, DragAndReleaseReachTheObjectWhoseColliderWentOffAtThePress) {
  MakeCamera();
  Touchable* a = Animal("a", Vector3());
  a->offAtPress = true;
  Input::InjectPointerDown(centre);
  Step();
  Input::InjectPointerMove(centre + Vector2(100, 0));
  Input::InjectPointerMove(centre + Vector2(150, 0));  // moves of one frame arrive as one drag
  Step();
  Input::InjectPointerUp(centre + Vector2(150, 0));
  Step();
  // The one drag carries the last position, 270 + 150 = 420, and the 370 of the first move is not
  // reported.
  EXPECT_EQ(a->log, (Log{"down", "drag 420", "up"}));  // dragged away: no click
}

TEST_F(InputTest, ReleaseReachesThePressedObjectEvenWhenThePressWasIgnored) {
  MakeCamera();
  Touchable* a = Animal("a", Vector3());
  a->ignorePress = true;
  Touchable* b = Animal("b", Vector3(2, 0, 0));
  Input::InjectPointerDown(centre);
  Input::InjectPointerUp(centre + Vector2(2, 0));  // same frame, within the click threshold
  Step();
  // The release lies 2 pixels from the press, so a drag to 272 comes before "up" even within one
  // frame. The handler's ignoring the press changes nothing in the routing.
  EXPECT_EQ(a->log, (Log{"down", "drag 272", "up", "click"}));
  EXPECT_TRUE(b->log.empty());
}

TEST_F(InputTest, UiLayersTakeThePressFirstTopmostFirstAndBlockTheWorld) {
  MakeCamera();
  Touchable* a = Animal("a", Vector3());
  FakeUiLayer low, high;
  // Both layers cover y 400 to 600, which takes in the press at 480, so only their order can
  // decide between them.
  low.area = high.area = Rect{0, 400, 540, 200};
  high.order = 5;
  Input::AddPointerLayer(&low);
  Input::AddPointerLayer(&high);
  Input::InjectPointerDown(centre);
  Input::InjectPointerUp(centre);
  Step();
  // Press and release are at the same point, so no drag is logged.
  EXPECT_EQ(high.log, (Log{"ui down", "ui up", "ui click"}));
  EXPECT_TRUE(low.log.empty());
  EXPECT_TRUE(a->log.empty());

  // Outside the UI the world gets the press; a drag over the UI stays with the world object.
  high.area = low.area = Rect{0, 0, 540, 300};
  // The press at y 480 is now above the UI, which ends at 300. The move to y 100 goes into it, yet
  // the object that took the press must keep the pointer.
  Input::InjectPointerDown(centre);
  Step();
  Input::InjectPointerMove(Vector2(270, 100));
  Input::InjectPointerUp(Vector2(270, 100));
  Step();
  EXPECT_EQ(a->log, (Log{"down", "drag 270", "up"}));
  // Input was given the addresses of two local objects, so they must be taken out before this test
  // returns.
  Input::RemovePointerLayer(&low);
  Input::RemovePointerLayer(&high);
}

TEST_F(InputTest, TheTopmostPictureAmongSeveralHitsTakesThePress) {
  MakeCamera();
  Touchable* under = Animal("under", Vector3(), 5);
  // Its square runs from x -0.3 to 0.7 and still covers the pressed point at x 0, so both squares
  // are hit and order 9 beats 5.
  Touchable* over = Animal("over", Vector3(0.2f, 0, 0), 9);
  Touchable* hidden = Animal("hidden", Vector3());
  hidden->gameObject().SetLayer(9);  // not on the camera's layers
  // Mask 1 has only the bit of layer 0, which leaves out layer 9.
  Camera::main()->SetCullingMask(1);
  Input::InjectPointerDown(centre);
  Step();
  EXPECT_TRUE(under->log.empty());
  EXPECT_EQ(over->log, (Log{"down"}));
  EXPECT_TRUE(hidden->log.empty());
}

TEST_F(InputTest, TouchesAndKeysLastOneFrame) {
  Input::InjectPointerDown(Vector2(10, 10), 1);
  Input::InjectKeyDown(KeyCode::BackQuote);
  Step();
  // Stops the test here if there is no touch, as the lines below read touch 0.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::BackQuote));
  Input::InjectPointerMove(Vector2(40, 50), 1);
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The delta is the way moved since the last frame: 40 - 10 and 50 - 10.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, 40));
  // GetKeyDown holds only for the frame of the press, while GetKey stays true because no release
  // was injected.
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::BackQuote));
  EXPECT_TRUE(Input::GetKey(KeyCode::BackQuote));
  // A frame without new input must bring the delta back to zero and not repeat the last move.
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2());
  Input::InjectPointerUp(Vector2(40, 50), 1);
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // The ended touch can be read for one frame and is gone in the next.
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace zoomix::test
