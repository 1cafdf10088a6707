// Each shop drawn by the headless software renderer with the baked art, in English and in German
// (the longest texts), and compared with a stored picture: the animal shop scrolled to its second
// species, with a video offer and a new-item mark, and
// its world-full popup; the upgrade shop's power-ups of zone 1 and its
// tree page; the dressing room with
// the rabbit centred. The real content, the harness's fixed seed and clock keep the frames the
// same from run to run. Set ZOOMIX_UPDATE_SCREENSHOTS=1 to rewrite the stored pictures after an
// intended change.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <functional>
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
#include "game/shops/AnimalShopAds.h"
#include "game/shops/AnimalShopController.h"
#include "game/shops/DressManager.h"
#include "game/shops/PowerUpShopController.h"
#include "game/state/PlayerPrefsManager.h"
#include "tests/game/shops/ShopTestSupport.h"

namespace zoomix::test {
namespace {

struct ShopShot {
  const char* name;
  std::function<void(ShopTest&)> prepare;
  std::function<AbstractShopController*()> shop;
  std::function<void(AbstractShopController&)> after = nullptr;  // once open
};

class ShopScreenshotTest : public ShopTest, public ::testing::WithParamInterface<std::tuple<int, const char*>> {
 protected:
  void Shoot(const ShopShot& shot, const std::string& lang) {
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
    LangController::SetDeviceLanguage(lang);
    Boot();
    shot.prepare(*this);
    Open(*shot.shop());
    if (shot.after) shot.after(*shot.shop());
    game().Step(0.5f);

    RenderPipeline::RenderNow();
    SDL_Surface* pixels = device->ReadPixels();
    ASSERT_NE(pixels, nullptr);
    const std::string stored = std::string(ZOOMIX_FIXTURES_DIR) + "/shops/" + shot.name + "_" + lang + ".png";
    if (std::getenv("ZOOMIX_UPDATE_SCREENSHOTS")) IMG_SavePNG(pixels, stored.c_str());
    SDL_Surface* expected = IMG_Load(stored.c_str());
    EXPECT_NE(expected, nullptr) << "missing " << stored;
    if (expected) {
      const ImageDiff diff = CompareImages(pixels, expected, 8, 0.005);
      EXPECT_TRUE(diff.match) << diff.message;
      SDL_FreeSurface(expected);
    }
    SDL_FreeSurface(pixels);
    game_.reset();
    LangController::SetDeviceLanguage("");
    UiSystem::Uninstall();
    Input::Reset();
    RenderDevice::SetCurrent(nullptr);
    RenderPipeline::SetDrawingEnabled(true);
  }
};

void DiscoverZone0Start(ShopTest&) {
  for (int level = 1; level <= 3; ++level) PlayerManager::Instance()->UpdateAccountAnimalData(1, level, 0);
  for (int level = 1; level <= 3; ++level) PlayerManager::Instance()->UpdateAccountAnimalData(2, level, 0);
  PlayerManager::Instance()->UpdateAccountAnimalData(3, 1, 0);
  PlayerManager::Instance()->UpdateAccountAnimalData(3, 2, 0);
}

const ShopShot kShots[] = {
    {"animal_shop",
     [](ShopTest& t) {
       DiscoverZone0Start(t);
       PlayerManager::Instance()->SetGold(700);
       PlayerManager::Instance()->SetDiamond(4);
       PlayerManager::Instance()->Player().ExclamationMarkData.unseenObjectIdsInAnimalShop.insert(1022);
       AnimalShopAds::Instance()->SetRandAnimal(2);
     },
     [] { return static_cast<AbstractShopController*>(AnimalShopController::Instance()); },
     // The hedgehog group at the top: its baby carries the offer, its teen the new-item mark.
     [](AbstractShopController& shop) { shop.ScrollToRow(4); }},
    {"animal_shop_world_full",
     [](ShopTest&) {
       PlayerManager::Instance()->SetGold(500);
       // World 0 full, as a refused purchase finds it.
       const AnimalData& baby = *AnimalManager::Instance()->GetAnimalData(1, 1);
       AnimalSpawner* spawner = ZoneManager::Instance()->ZoneList()[0]->animalSpawner;
       for (int i = 0; SpawnManager::Instance()->CountPopulation(0) < ZoneManager::Instance()->populationLimit; ++i) {
         spawner->SpawnAnimal(baby, Vector3(-2.5f + 0.6f * static_cast<float>(i % 8), -2.0f - 0.8f * static_cast<float>(i / 8), 0),
                              false, true, false, false);
       }
     },
     [] { return static_cast<AbstractShopController*>(AnimalShopController::Instance()); },
     [](AbstractShopController&) { AnimalShopController::Instance()->TogglePopupPanel(true, 0); }},
    {"upgrade_shop",
     [](ShopTest& t) {
       DiscoverZone0Start(t);
       PlayerPrefsManager::SetTUTORIAL_PART2_UNLOCK(1);
       PlayerManager::Instance()->SetGold(2000);
       PlayerManager::Instance()->SetDiamond(15);
       PlayerManager::Instance()->SetSpawnTimeLevel(0, 2);
     },
     [] { return static_cast<AbstractShopController*>(PowerUpShopController::Instance()); }},
    {"upgrade_shop_trees",
     [](ShopTest&) {
       PlayerManager::Instance()->SetGold(3000);
       PlayerManager::Instance()->ChangeWorldUnlockStatus(1);
       PlayerManager::Instance()->SetTreeLevel(1, 2);
     },
     [] { return static_cast<AbstractShopController*>(PowerUpShopController::Instance()); },
     [](AbstractShopController&) { PowerUpShopController::Instance()->OpenTreeTab(); }},
    {"dressing_room",
     [](ShopTest& t) {
       DiscoverZone0Start(t);
       PlayerManager::Instance()->SetGold(1000);
       PlayerManager::Instance()->SetDiamond(3);
     },
     [] { return static_cast<AbstractShopController*>(DressManager::Instance()); }},
};

TEST_P(ShopScreenshotTest, MatchesTheStoredPicture) {
  const auto [index, lang] = GetParam();
  Shoot(kShots[index], lang);
}

INSTANTIATE_TEST_SUITE_P(Shops, ShopScreenshotTest,
                         ::testing::Combine(::testing::Values(0, 1, 2, 3, 4), ::testing::Values("en", "de")),
                         [](const auto& info) {
                           return std::string(kShots[std::get<0>(info.param)].name) + "_" + std::get<1>(info.param);
                         });

}  // namespace
}  // namespace zoomix::test
