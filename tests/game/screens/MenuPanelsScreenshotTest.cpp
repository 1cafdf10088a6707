// The settings, the encyclopedia and the gallery drawn by the headless software renderer with the
// baked art in English and in Japanese (CJK fonts, lines that break without spaces), compared with
// stored pictures. Set ZOOMIX_UPDATE_SCREENSHOTS=1 to rewrite
// the stored pictures after an intended change.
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
#include "game/screens/GalleryManager.h"
#include "game/screens/Settings.h"
#include "game/screens/WikipediaManager.h"
#include "tests/game/screens/ScreensTestSupport.h"
#include "tests/support/StoredPicture.h"

namespace zoomix::test {
namespace {

class MenuPanelsScreenshotTest : public ScreensTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    screen_.emplace(540, 960, ZOOMIX_BAKED_ASSETS_DIR);
    ASSERT_TRUE(screen_->ok()) << screen_->error();
    // A first start takes the device's language, as `zoomix --lang` gives it.
    LangController::SetDeviceLanguage(GetParam());
    Boot("", ZOOMIX_BAKED_ASSETS_DIR);
    pm().SetGold(12345.0f);
    pm().SetDiamond(42.0f);
  }
  void TearDown() override {
    game_.reset();
    LangController::SetDeviceLanguage("");
    screen_.reset();
  }
  void Compare(const std::string& name) {
    RenderPipeline::RenderNow();
    ExpectMatchesStoredPicture(screen_->device(), std::string(ZOOMIX_FIXTURES_DIR) + "/screens/" + name + "_" + GetParam() + ".png");
  }

  std::optional<HeadlessScreen> screen_;
};

TEST_P(MenuPanelsScreenshotTest, SettingsMatchTheStoredPicture) {
  Settings::Instance()->Open();
  game().Step(1.5f);
  Compare("settings");
}

TEST_P(MenuPanelsScreenshotTest, EncyclopediaMatchesTheStoredPicture) {
  // The first species met in full, the second only as a teen.
  pm().UpdateAccountAnimalData(1, 1, 1);
  pm().UpdateAccountAnimalData(1, 2, 1);
  pm().UpdateAccountAnimalData(2, 2, 1);
  WikipediaManager::Instance()->Open();
  game().Step(1.5f);
  Compare("encyclopedia");
}

TEST_P(MenuPanelsScreenshotTest, GalleryMatchesTheStoredPicture) {
  pm().galleryStatus()[1] = true;
  GalleryManager::Instance()->Open();
  game().Step(1.5f);
  Compare("gallery");
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuPanelsScreenshotTest, ::testing::Values("en", "ja"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace zoomix::test
