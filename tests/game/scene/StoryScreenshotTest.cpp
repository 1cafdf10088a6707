// A page of the intro story drawn by the headless software renderer with the baked art on a
// landscape 960 x 540 screen, in English and in Japanese, compared with a stored picture: the picture, the
// keeper's portrait, the dialogue line with its arrow and the skip button. Set
// ZOOMIX_UPDATE_SCREENSHOTS=1 to rewrite the stored picture after an intended change.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/ImageCompare.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"
#include "game/GameplayScene.h"
#include "game/localize/LangController.h"
#include "game/screens/StoryCanvasController.h"
#include "game/screens/SwitchSceneManager.h"
#include "tests/support/GameHarness.h"
#include "tests/support/StoredPicture.h"

namespace zoomix {
namespace {

class StoryScreenshotTest : public ::testing::TestWithParam<const char*> {};

TEST_P(StoryScreenshotTest, TheKeepersLetterPageMatchesTheStoredPicture) {
  std::string error;
  std::unique_ptr<SdlRenderDevice> device = SdlRenderDevice::CreateHeadless(960, 540, &error);
  ASSERT_TRUE(device) << error;
  GameHarnessOptions options;
  options.contentDir = ZOOMIX_CONTENT_DIR;
  options.assetsDir = ZOOMIX_BAKED_ASSETS_DIR;
  GameHarness game(options);
  ASSERT_TRUE(Sprites::LoadAllAtlases(&error)) << error;
  Screen::SetSize(960, 540);
  Screen::SetSafeArea(Rect{});
  UiScreen::ClearViewport();
  RenderPipeline::SetDrawingEnabled(false);
  Application::InstallSystems();
  RenderDevice::SetCurrent(device.get());
  LangController::SetDeviceLanguage(GetParam());

  RegisterGameplayScene();
  SceneManager::LoadScene(static_cast<int>(SceneIndex::IntroStory));
  game.Step(1.0f / 60.0f);
  StoryCanvasController* story = game.Find<StoryCanvasController>();
  ASSERT_NE(story, nullptr);
  // Third page: the letter, read by the keeper; the line is shown whole and the picture faded in.
  for (int tap = 0; tap < 4; ++tap) story->GoToNextNode();
  story->GoToNextNode();
  ASSERT_EQ(story->curNode->id, "letter");
  game.Step(1.0f);

  RenderPipeline::RenderNow();
  ExpectMatchesStoredPicture(*device, std::string(ZOOMIX_FIXTURES_DIR) + "/scene/story_letter_" + GetParam() + ".png");

  SceneManager::UnloadAll();
  LangController::SetDeviceLanguage("");
  UiSystem::Uninstall();
  Input::Reset();
  RenderDevice::SetCurrent(nullptr);
  RenderPipeline::SetDrawingEnabled(true);
}

INSTANTIATE_TEST_SUITE_P(Languages, StoryScreenshotTest, ::testing::Values("en", "ja"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace zoomix
