// HeadlessScreen and ExpectMatchesStoredPicture: what every screenshot test of the game shares.
// HeadlessScreen (for the life of a test): a headless software-rendering device made current, the
// engine's systems installed, no safe area, drawing by hand (RenderPipeline::RenderNow), and the
// baked atlases when asked for; everything put back when it goes. ExpectMatchesStoredPicture: the
// screenshot tests' comparison. The device's current pixels are
// compared with a stored PNG within the shared tolerance (8 per channel, 0.5% of the pixels); with
// ZOOMIX_UPDATE_SCREENSHOTS=1 in the environment the stored picture is rewritten first, for an
// intended change (look at it before committing).
#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <memory>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/render/ImageCompare.h"
#include "engine/core/Paths.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"

namespace zoomix {

class HeadlessScreen {
 public:
  // `atlasesDir` empty: no atlases loaded here (the harness's own assets folder decides).
  HeadlessScreen(int width, int height, const std::string& atlasesDir = "") {
    device_ = SdlRenderDevice::CreateHeadless(width, height, &error_);
    if (!device_) return;
    if (!atlasesDir.empty()) {
      Paths::SetAssetsDir(atlasesDir);
      if (!Sprites::LoadAllAtlases(&error_)) device_.reset();
    }
    Screen::SetSize(width, height);
    Screen::SetSafeArea(Rect{});
    UiScreen::ClearViewport();
    RenderPipeline::SetDrawingEnabled(false);
    Application::InstallSystems();
    RenderDevice::SetCurrent(device_.get());
  }
  ~HeadlessScreen() {
    UiSystem::Uninstall();
    Input::Reset();
    RenderDevice::SetCurrent(nullptr);
    RenderPipeline::SetDrawingEnabled(true);
  }
  HeadlessScreen(const HeadlessScreen&) = delete;
  HeadlessScreen& operator=(const HeadlessScreen&) = delete;

  bool ok() const { return device_ != nullptr; }
  const std::string& error() const { return error_; }
  RenderDevice& device() { return *device_; }

 private:
  std::unique_ptr<SdlRenderDevice> device_;
  std::string error_;
};

inline void ExpectMatchesStoredPicture(RenderDevice& device, const std::string& stored) {
  SDL_Surface* pixels = device.ReadPixels();
  ASSERT_NE(pixels, nullptr);
  if (std::getenv("ZOOMIX_UPDATE_SCREENSHOTS")) IMG_SavePNG(pixels, stored.c_str());
  SDL_Surface* expected = IMG_Load(stored.c_str());
  if (!expected) SDL_FreeSurface(pixels);
  ASSERT_NE(expected, nullptr) << "missing " << stored;
  const ImageDiff diff = CompareImages(pixels, expected, 8, 0.005);
  EXPECT_TRUE(diff.match) << stored << ": " << diff.message;
  SDL_FreeSurface(expected);
  SDL_FreeSurface(pixels);
}

}  // namespace zoomix
