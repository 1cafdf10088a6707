// Screen orientation: locks for a landscape story and back to portrait, auto-rotation limited to
// the allowed orientations, and the change event raised once per real change.
#include "engine/render/Screen.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace zoomix::test {
namespace {

using O = ScreenOrientation;

class ScreenTest : public PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    Screen::Reset();
    listener_ = Screen::orientationChanged().AddListener([this](O o) { heard.push_back(o); });
  }
  void TearDown() override {
    Screen::orientationChanged().RemoveListener(listener_);
    Screen::Reset();
    PresentationTest::TearDown();
  }
  std::vector<O> heard;

 private:
  ListenerId listener_ = 0;
};

TEST_F(ScreenTest, StoryLocksLandscapeAndLeavesItForPortrait) {
  EXPECT_EQ(Screen::orientation(), O::Portrait);
  // The story scene: turn between the two landscapes only, landscape-left now.
  Screen::SetAutorotate(O::Portrait, false);
  Screen::SetAutorotate(O::PortraitUpsideDown, false);
  Screen::SetAutorotate(O::LandscapeLeft, true);
  Screen::SetAutorotate(O::LandscapeRight, true);
  Screen::SetOrientation(O::LandscapeLeft);
  EXPECT_EQ(Screen::orientation(), O::LandscapeLeft);
  Screen::SetSize(960, 540);  // the window follows; a locked screen does not turn again
  Screen::SetSize(540, 960);  // a lock holds even against the window's shape
  EXPECT_EQ(Screen::orientation(), O::LandscapeLeft);
  // Leaving it: portrait both ways, no landscape, portrait now.
  Screen::SetAutorotate(O::Portrait, true);
  Screen::SetAutorotate(O::PortraitUpsideDown, true);
  Screen::SetAutorotate(O::LandscapeLeft, false);
  Screen::SetAutorotate(O::LandscapeRight, false);
  Screen::SetOrientation(O::Portrait);
  Screen::SetOrientation(O::Portrait);  // no change, no event
  EXPECT_EQ(heard, (std::vector<O>{O::LandscapeLeft, O::Portrait}));
  EXPECT_EQ(Screen::requestedOrientation(), O::Portrait);
}

TEST_F(ScreenTest, UnlockedScreenTurnsOnlyToAllowedOrientations) {
  Screen::SetOrientation(O::AutoRotation);
  Screen::SetSize(960, 540);  // landscape not allowed: stays portrait
  EXPECT_EQ(Screen::orientation(), O::Portrait);
  Screen::SetAutorotate(O::LandscapeRight, true);
  Screen::SetSize(1000, 540);
  EXPECT_EQ(Screen::orientation(), O::LandscapeRight);
  Screen::SetSize(1000, 1000);  // square: no shape, no turn
  EXPECT_EQ(Screen::orientation(), O::LandscapeRight);
  Screen::SetSize(540, 960);
  EXPECT_EQ(Screen::orientation(), O::Portrait);
  // Releasing a lock to an orientation no longer allowed turns to the first allowed one.
  Screen::SetOrientation(O::LandscapeLeft);
  Screen::SetAutorotate(O::LandscapeLeft, false);
  Screen::SetOrientation(O::AutoRotation);
  EXPECT_EQ(Screen::orientation(), O::Portrait);
  EXPECT_FALSE(Screen::autorotate(O::AutoRotation));
  EXPECT_EQ(heard, (std::vector<O>{O::LandscapeRight, O::Portrait, O::LandscapeLeft, O::Portrait}));
}

}  // namespace
}  // namespace zoomix::test
