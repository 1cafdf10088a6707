// A small scene drawn by the headless software renderer, compared with the stored picture.
// Set ZOOMIX_UPDATE_SCREENSHOTS=1 to rewrite the stored picture after an intended change.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/ImageCompare.h"
#include "engine/render/PlaceholderSprites.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace zoomix::test {
namespace {

// Four shapes go through the real pipeline into a 135 x 240 headless device; its pixels are read
// back and held against a PNG from the fixtures folder. The headless device replaces the fixture's
// recording one for the length of the test.
class ScreenshotTest : public PresentationTest {};

GameObject* Put(SpritePtr sprite, Vector3 pos, int order, Color tint = Color::white()) {
  GameObject* go = GameObject::Create(sprite->name);
  go->transform().SetPosition(pos);
  // The name was read from the sprite above, since this move gives the pointer away.
  auto* r = go->AddComponent<SpriteRenderer>(std::move(sprite));
  r->SetSortingOrder(order);
  r->SetColor(tint);
  return go;
}

TEST_F(ScreenshotTest, SmallSceneMatchesTheStoredPicture) {
  std::string error;
  auto headless = SdlRenderDevice::CreateHeadless(135, 240, &error);
  ASSERT_TRUE(headless) << error;
  RenderDevice::SetCurrent(headless.get());
  Screen::SetSize(135, 240);
  Camera* cam = MakeCamera(5.0f);
  cam->SetBackgroundColor(Color(0.55f, 0.8f, 0.95f));
  // Ten units of height on 240 pixels is 24 pixels per unit, so the 5-unit-wide ground spans 120
  // of the 135 pixels.
  cam->SetPixelRect(Rect{0, 0, 135, 240});
  Put(PlaceholderSprites::RoundedRect("ground", 5.0f, 3.0f, 0.4f, Color(0.45f, 0.75f, 0.3f)), Vector3(0, -3, 0), -10);
  Put(PlaceholderSprites::Circle("sun", 1.6f, Color(1.0f, 0.85f, 0.2f)), Vector3(1.4f, 3.5f, 0), -5);
  GameObject* cat = Put(PlaceholderSprites::Ellipse("cat", 1.4f, 1.0f, Color(0.95f, 0.55f, 0.2f), Vector2(0.5f, 0)),
                        Vector3(-0.8f, -2.5f, 0), 250);
  // The cat's pivot is at its bottom centre, so it tilts about that point.
  cat->transform().SetLocalEulerAngles(Vector3(0, 0, 20));
  Put(PlaceholderSprites::Ellipse("ghost", 1.2f, 1.2f, Color(0.3f, 0.3f, 0.9f)), Vector3(0.6f, -2.2f, 0), 300,
      Color(1, 1, 1, 0.5f));
  RenderPipeline::RenderNow();
  SDL_Surface* pixels = headless->ReadPixels();
  ASSERT_NE(pixels, nullptr);

  const std::string stored = std::string(ZOOMIX_FIXTURES_DIR) + "/render/small_scene.png";
  // Saving comes before loading, so an update run compares with the picture just written. Only the
  // variable's presence is tested; even 0 turns this on.
  if (std::getenv("ZOOMIX_UPDATE_SCREENSHOTS")) IMG_SavePNG(pixels, stored.c_str());
  SDL_Surface* expected = IMG_Load(stored.c_str());
  ASSERT_NE(expected, nullptr) << "missing " << stored;
  const ImageDiff diff = CompareImages(pixels, expected, 6, 0.002);
  EXPECT_TRUE(diff.match) << diff.message;

  // The comparison itself notices a real change.
  SDL_Rect blot{10, 10, 20, 20};
  // Painted only after the save and first comparison, so the stored file stays unmarked. The blot
  // covers 400 of 32400 pixels, about 1.2 percent.
  SDL_FillRect(pixels, &blot, SDL_MapRGBA(pixels->format, 255, 0, 255, 255));
  EXPECT_FALSE(CompareImages(pixels, expected, 6, 0.002).match);
  SDL_FreeSurface(pixels);
  SDL_FreeSurface(expected);
  // The headless device is local to this body, so the current pointer must leave it before it is
  // destroyed.
  RenderDevice::SetCurrent(&device);
}

}  // namespace
}  // namespace zoomix::test
