// The zoo floor drawn by the headless software renderer with the baked art and compared with a
// stored picture: world 0 with its background, ground, tree and jails, animals of three levels,
// a closed basket, and coin labels rising. The real content, the harness's fixed seed and clock and
// the animals placed at fixed spots keep the frame the same from run to run.
// Set ZOOMIX_UPDATE_SCREENSHOTS=1 to rewrite the stored picture after an intended change.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Paths.h"
#include "engine/input/Input.h"
#include "engine/render/ImageCompare.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"
#include "game/floor/CoinSpawner.h"
#include "tests/game/floor/FloorTestSupport.h"
#include "tests/support/StoredPicture.h"

namespace zoomix::test {
namespace {

TEST_F(FloorTest, FloorWithAnimalsBasketsCoinsAndJailsMatchesTheStoredPicture) {
  std::string error;
  auto device = SdlRenderDevice::CreateHeadless(540, 960, &error);
  ASSERT_TRUE(device) << error;
  Paths::SetAssetsDir(ZOOMIX_BAKED_ASSETS_DIR);
  ASSERT_TRUE(Sprites::LoadAllAtlases(&error)) << error;
  Screen::SetSafeArea(Rect{});
  UiScreen::ClearViewport();
  RenderPipeline::SetDrawingEnabled(false);
  Application::InstallSystems();
  RenderDevice::SetCurrent(device.get());
  Boot("", ZOOMIX_BAKED_ASSETS_DIR);
  Spawn(1, 1, Vector3(-2.5f, -2.0f, 0));
  Spawn(1, 2, Vector3(1.8f, -3.5f, 0));
  Spawn(1, 3, Vector3(-1.0f, -5.5f, 0));
  Spawn(2, 1, Vector3(2.5f, -6.5f, 0));
  Spawner(0)->SpawnAnimal(Entry(1, 1), Vector3(0.5f, -1.0f, 0), true, false, false, false);
  game().Step(0.1f);
  CoinSpawner::Instance()->SpawnCoin(0, Vector2(-2.5f, -1.0f), 5, nullptr);
  CoinSpawner::Instance()->SpawnCoin(0, Vector2(1.8f, -2.2f), 1234, nullptr);
  game().Step(0.1f);

  RenderPipeline::RenderNow();
  ExpectMatchesStoredPicture(*device, std::string(ZOOMIX_FIXTURES_DIR) + "/floor/floor_world0.png");
  game_.reset();
  UiSystem::Uninstall();
  Input::Reset();
  RenderDevice::SetCurrent(nullptr);
  RenderPipeline::SetDrawingEnabled(true);
}

}  // namespace
}  // namespace zoomix::test
