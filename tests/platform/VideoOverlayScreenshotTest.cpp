// The rewarded-video overlay drawn by the headless software renderer half a second into a test ad
// of the second network, compared with a stored picture. Set ZOOMIX_UPDATE_SCREENSHOTS=1 to rewrite
// the stored picture after an intended change.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <string>

#include "engine/render/ImageCompare.h"
#include "engine/render/SdlRenderDevice.h"
#include "platform/ads/LocalVistaAds.h"
#include "platform/ads/VideoOverlay.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace zoomix::test {
namespace {

using VideoOverlayScreenshotTest = UiTest;

TEST_F(VideoOverlayScreenshotTest, TestAdHalfASecondInMatchesTheStoredPicture) {
  std::string error;
  auto device = SdlRenderDevice::CreateHeadless(540, 960, &error);
  ASSERT_TRUE(device) << error;
  RenderDevice::SetCurrent(device.get());
  RenderPipeline::SetDrawingEnabled(false);
  AdsSettings settings;
  settings.videoSeconds = 15.0f;
  settings.secondNetwork = {1.0f, 0.0f, 0.0f};
  LocalVistaAds net(settings);
  net.Initialize("game", true);
  net.Show(LocalVistaAds::kPlacement, ShowOptions{});
  ASSERT_NE(VideoOverlay::Current(), nullptr);
  for (int i = 0; i < 30; ++i) Engine::Frame(1.0f / 60.0f);

  RenderPipeline::RenderNow();
  SDL_Surface* pixels = device->ReadPixels();
  ASSERT_NE(pixels, nullptr);
  const std::string stored = std::string(ZOOMIX_FIXTURES_DIR) + "/platform/rewarded_video.png";
  if (std::getenv("ZOOMIX_UPDATE_SCREENSHOTS")) IMG_SavePNG(pixels, stored.c_str());
  SDL_Surface* expected = IMG_Load(stored.c_str());
  ASSERT_NE(expected, nullptr) << "missing " << stored;
  const ImageDiff diff = CompareImages(pixels, expected, 8, 0.005);
  EXPECT_TRUE(diff.match) << diff.message;
  SDL_FreeSurface(expected);
  SDL_FreeSurface(pixels);
  RenderPipeline::SetDrawingEnabled(true);
}

}  // namespace
}  // namespace zoomix::test
