// The settings, the encyclopedia and the gallery drawn by the headless software renderer with the
// baked art in English, compared with stored pictures. Set ZOOMIX_UPDATE_SCREENSHOTS=1 to rewrite
// the stored pictures after an intended change.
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
#include "game/localize/LangController.h"
#include "game/screens/GalleryManager.h"
#include "game/screens/Settings.h"
#include "game/screens/WikipediaManager.h"
#include "tests/game/screens/ScreensTestSupport.h"
#include "tests/support/StoredPicture.h"

namespace zoomix::test {
namespace {

class MenuPanelsScreenshotTest : public ScreensTest {
 protected:
  void SetUp() override {
    std::string error;
    device_ = SdlRenderDevice::CreateHeadless(540, 960, &error);
    ASSERT_TRUE(device_) << error;
    Paths::SetAssetsDir(ZOOMIX_BAKED_ASSETS_DIR);
    ASSERT_TRUE(Sprites::LoadAllAtlases(&error)) << error;
    Screen::SetSafeArea(Rect{});
    UiScreen::ClearViewport();
    RenderPipeline::SetDrawingEnabled(false);
    Application::InstallSystems();
    RenderDevice::SetCurrent(device_.get());
    LangController::SetDeviceLanguage("en");
    Boot("", ZOOMIX_BAKED_ASSETS_DIR);
    pm().SetGold(12345.0f);
    pm().SetDiamond(42.0f);
  }
  void TearDown() override {
    game_.reset();
    LangController::SetDeviceLanguage("");
    UiSystem::Uninstall();
    Input::Reset();
    RenderDevice::SetCurrent(nullptr);
    RenderPipeline::SetDrawingEnabled(true);
  }
  void Compare(const std::string& name) {
    RenderPipeline::RenderNow();
    ExpectMatchesStoredPicture(*device_, std::string(ZOOMIX_FIXTURES_DIR) + "/screens/" + name + "_en.png");
  }

  std::unique_ptr<SdlRenderDevice> device_;
};

TEST_F(MenuPanelsScreenshotTest, SettingsMatchTheStoredPicture) {
  Settings::Instance()->Open();
  game().Step(1.5f);
  Compare("settings");
}

TEST_F(MenuPanelsScreenshotTest, EncyclopediaMatchesTheStoredPicture) {
  // The first species met in full, the second only as a teen.
  pm().UpdateAccountAnimalData(1, 1, 1);
  pm().UpdateAccountAnimalData(1, 2, 1);
  pm().UpdateAccountAnimalData(2, 2, 1);
  WikipediaManager::Instance()->Open();
  game().Step(1.5f);
  Compare("encyclopedia");
}

TEST_F(MenuPanelsScreenshotTest, GalleryMatchesTheStoredPicture) {
  pm().galleryStatus()[1] = true;
  GalleryManager::Instance()->Open();
  game().Step(1.5f);
  Compare("gallery");
}

}  // namespace
}  // namespace zoomix::test
