// SDL events become pointer events in screen pixels (bottom-left origin, scaled to the renderer's
// output); fingers get their own pointer ids; mouse events SDL makes up from touches are dropped.
#include <SDL.h>

#include "engine/input/SdlInput.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace zoomix::test {
namespace {

class SdlInputTest : public PresentationTest {
 protected:
  // A 270 x 480 window drawn at 540 x 960 pixels (a high-density display).
  void Feed(const SDL_Event& e) { SdlInput::Feed(e, 270, 480, 540, 960); }
};

TEST_F(SdlInputTest, MouseAndFingersBecomePointersInOutputPixels) {
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.which = 0;
  down.button.x = 10;
  down.button.y = 20;
  Feed(down);
  SDL_Event fake = down;  // the same press made up by SDL from a touch
  fake.button.which = SDL_TOUCH_MOUSEID;
  Feed(fake);
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 77;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  Feed(finger);
  Engine::Frame(1 / 60.0f);
  ASSERT_EQ(Input::touchCount(), 2);  // the mouse button counts as touch 0
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(20, 920));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).position, Vector2(270, 720));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_BACKQUOTE;
  Feed(key);
  key.key.repeat = 1;
  Feed(key);
  Engine::Frame(1 / 60.0f);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::BackQuote));
  key.key.repeat = 1;
  Feed(key);
  Engine::Frame(1 / 60.0f);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::BackQuote));
  EXPECT_TRUE(Input::GetKeyDownOrRepeat(KeyCode::BackQuote));
}

}  // namespace
}  // namespace zoomix::test
