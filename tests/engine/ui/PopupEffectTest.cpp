// The panel pop: open grows 0 -> 1.2 -> 1 and close grows to 1.2 then shrinks to 0 before its
// action, 0.35 s per step on the game clock; a new pop replaces a running one.
#include "engine/core/Time.h"
#include "engine/ui/PopupEffect.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace zoomix::test {
namespace {

class PopupEffectTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Canvas* canvas = MakeCanvas();
    popup = canvas->gameObject().AddComponent<PopupEffect>();
    panel = &Element("panel", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400})->gameObject();
  }
  float Scale() const { return panel->transform().localScale().x; }
  void Run(float seconds) { Engine::Run(seconds, 0.01f); }
  // Frames of 10 ms for `seconds`; the largest scale seen and when it was seen.
  std::pair<float, float> Peak(float seconds) {
    float best = -1.0f;
    float when = 0.0f;
    const float start = Time::time();
    while (Time::time() - start < seconds - 1e-4f) {
      Engine::Frame(0.01f);
      if (Scale() > best) {
        best = Scale();
        when = Time::time() - start;
      }
    }
    return {best, when};
  }

  PopupEffect* popup = nullptr;
  GameObject* panel = nullptr;
};

TEST_F(PopupEffectTest, OpeningOvershootsThenSettles) {
  popup->EnablePopupEffect(panel);
  EXPECT_FLOAT_EQ(Scale(), 0.0f);
  Run(0.175f);
  EXPECT_GT(Scale(), 0.6f);  // eased out: more than half way at half time
  EXPECT_LT(Scale(), 1.2f);
  const auto [peak, when] = Peak(0.3f);
  EXPECT_NEAR(peak, 1.2f, 0.005f);
  EXPECT_NEAR(when + 0.175f, 0.35f, 0.02f);
  Run(0.4f);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_EQ(panel->transform().localScale(), Vector3(1, 1, 1));
}

TEST_F(PopupEffectTest, ClosingRunsItsActionOnceAtTheEnd) {
  int hidden = 0;
  popup->DisablePopupEffect(panel, [&] {
    ++hidden;
    panel->SetActive(false);
  });
  const auto [peak, when] = Peak(0.5f);
  EXPECT_NEAR(peak, 1.2f, 0.005f);
  EXPECT_NEAR(when, 0.35f, 0.02f);
  EXPECT_EQ(hidden, 0);
  Run(0.3f);
  EXPECT_FLOAT_EQ(Scale(), 0.0f);
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(panel->activeSelf());
  Run(1.0f);
  EXPECT_EQ(hidden, 1);
}

TEST_F(PopupEffectTest, OpeningDuringACloseCancelsTheCloseAction) {
  int hidden = 0;
  popup->DisablePopupEffect(panel, [&] { ++hidden; });
  Run(0.5f);
  popup->EnablePopupEffect(panel);
  Run(1.0f);
  EXPECT_EQ(hidden, 0);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

}  // namespace
}  // namespace zoomix::test
