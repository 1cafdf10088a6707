// The main screen, the offline-earnings popup, the lucky wheel and the videos panel drawn by the
// headless software renderer with the baked art, in English, in German (the longest texts) and in
// Japanese (CJK fonts, lines that break without spaces), compared with stored pictures. The real
// content, the harness's fixed seed and clock and fixed balances keep each frame the same from run
// to run. Set ZOOMIX_UPDATE_SCREENSHOTS=1 to rewrite the stored pictures after an intended change.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <optional>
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
#include "game/localize/LangController.h"
#include "game/screens/DoubleCoinProduction.h"
#include "game/screens/DoubleIdleCoin.h"
#include "game/screens/LuckyWheelManager.h"
#include "tests/game/screens/ScreensTestSupport.h"
#include "tests/support/StoredPicture.h"

namespace zoomix::test {
namespace {

constexpr std::int64_t kSecond = 10'000'000;

class MainScreenScreenshotTest : public ScreensTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    screen_.emplace(540, 960, ZOOMIX_BAKED_ASSETS_DIR);
    ASSERT_TRUE(screen_->ok()) << screen_->error();
    // A first start takes the device's language, as `zoomix --lang` gives it.
    LangController::SetDeviceLanguage(GetParam());
    Boot("", ZOOMIX_BAKED_ASSETS_DIR);
  }
  void TearDown() override {
    game_.reset();
    LangController::SetDeviceLanguage("");
    screen_.reset();
  }
  // A player some way in: two worlds open, a zoo producing, coins and diamonds saved up.
  void Progress() {
    pm().UpdateAccountAnimalData(1, 1, 12);
    pm().UpdateAccountAnimalData(1, 2, 6);
    pm().ChangeWorldUnlockStatus(1);
    ui().EnableMapButton(true);
    pm().SetGold(12345.0f);
    pm().SetDiamond(42.0f);
  }
  void Compare(const std::string& name) {
    RenderPipeline::RenderNow();
    ExpectMatchesStoredPicture(screen_->device(), std::string(ZOOMIX_FIXTURES_DIR) + "/screens/" + name + "_" + GetParam() + ".png");
  }

  std::optional<HeadlessScreen> screen_;
};

TEST_P(MainScreenScreenshotTest, MainScreenWithTheMapOpenMatchesTheStoredPicture) {
  Progress();
  ui().WorldIconButtonAction();
  game().Step(1.5f);
  Compare("main_screen");
}

TEST_P(MainScreenScreenshotTest, OfflinePopupMatchesTheStoredPicture) {
  Progress();
  game().Focus(false);
  game().Pause(true);
  game().SetUtcNow(game().utcNow() + 2 * 3600 * kSecond);
  game().Pause(false);
  game().Focus(true);
  game().Step(1.5f);
  ASSERT_TRUE(DoubleIdleCoin::Instance()->mainShown());
  Compare("offline_popup");
}

// The wheel after the day's free spin: the video and diamond buttons and the countdown.
TEST_P(MainScreenScreenshotTest, LuckyWheelMatchesTheStoredPicture) {
  Progress();
  pm().LuckySpinSaveData().FREE_SPIN = 0;
  game().Step(1.2f);  // a video is loaded
  OwnWheelAndDressingRoomAnimals();
  ASSERT_TRUE(Tap("LuckySpinButton"));
  game().Step(1.0f);
  ASSERT_TRUE(LuckyWheelManager::Instance()->panelShown());
  Compare("lucky_wheel");
  // A diamond spin (the fixed seed picks the segment) and its prize block.
  LuckyWheelManager::Instance()->SpinDiamond();
  ASSERT_TRUE(game().RunUntil([] { return !LuckyWheelManager::Instance()->spinning; }, 4.0f));
  game().Step(0.2f);
  Compare("lucky_wheel_prize");
}

// The videos panel with its two offers: double production and free diamonds.
TEST_P(MainScreenScreenshotTest, VideosPanelMatchesTheStoredPicture) {
  Progress();
  game().Step(1.2f);
  ui().OpenShop(ShopIcon::Ads);
  game().Step(1.0f);
  Compare("videos_panel");
  // Double production bought: the countdown replaces its buttons.
  DoubleCoinProduction::Instance()->DiamondButton();
  game().Step(1.0f);
  Compare("videos_panel_doubling");
}

INSTANTIATE_TEST_SUITE_P(Languages, MainScreenScreenshotTest, ::testing::Values("en", "de", "ja"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace zoomix::test
