// The diamond store window over the gameplay scene drawn by the headless software renderer and
// compared with a stored picture: six packs with the sandbox store's prices. Set
// ZOOMIX_UPDATE_SCREENSHOTS=1 to rewrite the stored picture after an intended change.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/render/ImageCompare.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"
#include "game/store/IAPController.h"
#include "game/store/StorePanel.h"
#include "tests/support/GameHarness.h"
#include "tests/support/StoredPicture.h"

namespace zoomix {
namespace {

TEST(StorePanelScreenshotTest, StoreWindowWithTheStorePricesMatchesTheStoredPicture) {
  HeadlessScreen screen(540, 960);
  ASSERT_TRUE(screen.ok()) << screen.error();
  {
    GameHarness game(ZOOMIX_FIXTURES_DIR "/scene/content");
    std::ifstream shipped(ZOOMIX_CONTENT_DIR "/store.json");
    std::ofstream(game.DataFile("store.json")) << shipped.rdbuf();
    game.Boot();
    ASSERT_TRUE(game.RunUntil([] { return IAPController::Instance()->IsInitialized(); }, 1.0f));
    StorePanel::OpenStore();
    game.Step(1.0f);  // the pop has settled

    RenderPipeline::RenderNow();
    ExpectMatchesStoredPicture(screen.device(), std::string(ZOOMIX_FIXTURES_DIR) + "/store/store_window.png");
  }
}

}  // namespace
}  // namespace zoomix
