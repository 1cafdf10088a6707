// The gameplay scene drawn by the headless software renderer and compared with stored pictures:
// the demo floor two seconds after the start (sky, meadow, tree, clouds, walkers, top bar, zone
// button), and the same a second after the zone button was tapped (the panel with its list). The
// fixture content, the harness's fixed seed and clock, and placeholder pictures (no atlas is
// loaded in this process) keep the frame the same from run to run.
// Set ZOOMIX_UPDATE_SCREENSHOTS=1 to rewrite the stored pictures after an intended change.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <string>

#include "engine/render/ImageCompare.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/ui/Button.h"
#include "tests/game/scene/DemoSceneSupport.h"

namespace zoomix::test {
namespace {

class GameplayScreenshotTest : public DemoSceneTest {
 protected:
  void ExpectFrameMatches(SdlRenderDevice& device, const std::string& fixture) {
    RenderPipeline::RenderNow();
    SDL_Surface* pixels = device.ReadPixels();
    ASSERT_NE(pixels, nullptr);
    const std::string stored = std::string(ZOOMIX_FIXTURES_DIR) + "/scene/" + fixture;
    if (std::getenv("ZOOMIX_UPDATE_SCREENSHOTS")) IMG_SavePNG(pixels, stored.c_str());
    SDL_Surface* expected = IMG_Load(stored.c_str());
    ASSERT_NE(expected, nullptr) << "missing " << stored;
    const ImageDiff diff = CompareImages(pixels, expected, 8, 0.005);
    EXPECT_TRUE(diff.match) << fixture << ": " << diff.message;
    SDL_FreeSurface(expected);
    SDL_FreeSurface(pixels);
  }
};

TEST_F(GameplayScreenshotTest, DemoFloorAndPanelMatchTheStoredPictures) {
  std::string error;
  auto device = SdlRenderDevice::CreateHeadless(540, 960, &error);
  ASSERT_TRUE(device) << error;
  // As a headless run does: nothing drawn while the frames run, one picture at the end.
  RenderPipeline::SetDrawingEnabled(false);
  Boot(device.get());
  Step(2.0f);
  ExpectFrameMatches(*device, "gameplay_demo.png");

  ASSERT_TRUE(game().TapUi("ZoneButton"));
  Step(1.0f);
  ExpectFrameMatches(*device, "gameplay_demo_panel.png");
  game_.reset();
}

}  // namespace
}  // namespace zoomix::test
