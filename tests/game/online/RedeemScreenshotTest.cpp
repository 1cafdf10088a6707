// The redeem window over the gameplay scene drawn by the headless software renderer and compared
// with a stored picture: a typed code and the gold display rising after a payout. Set
// ZOOMIX_UPDATE_SCREENSHOTS=1 to rewrite the stored picture after an intended change.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/render/ImageCompare.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/InputField.h"
#include "game/online/RedeemManager.h"
#include "tests/game/online/FakeBackend.h"
#include "tests/support/GameHarness.h"
#include "tests/support/StoredPicture.h"

namespace zoomix {
namespace {

TEST(RedeemScreenshotTest, RedeemWindowWithACodeAndTheGoldDisplayMatchesTheStoredPicture) {
  HeadlessScreen screen(540, 960);
  ASSERT_TRUE(screen.ok()) << screen.error();
  {
    GameHarness game(ZOOMIX_FIXTURES_DIR "/scene/content");
    test::FakeBackend backend;
    backend.next = test::FakeBackend::Payouts({{{"type", 0}, {"id", 1}, {"amount", "1500"}}});
    game.Boot();
    backend.Install();
    RedeemManager* redeem = RedeemManager::OpenRedeem();
    game.Step(1.0f);  // the pop has settled
    redeem->inputText()->SetText("WELCOME2024");
    redeem->OnClickOK();
    game.Step(0.4f);  // the answer, and the gold display on its way up

    RenderPipeline::RenderNow();
    ExpectMatchesStoredPicture(screen.device(), std::string(ZOOMIX_FIXTURES_DIR) + "/online/redeem_window.png");
  }
}

}  // namespace
}  // namespace zoomix
