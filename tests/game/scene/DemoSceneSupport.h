// Shared setup of the demo floor and screen tests: the gameplay scene booted by the GameHarness on
// the fixture content, on a 540 x 960 screen with input, drawing and the UI hooked in. The finger
// is the harness's (Press, MoveFinger, Release, Tap, TapUi); this adds where a demo animal is.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/WorldPointerTarget.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"
#include "game/floor/DemoAnimal.h"
#include "game/floor/DemoFloor.h"
#include "game/screens/DemoHud.h"
#include "tests/support/GameHarness.h"

namespace zoomix::test {

class DemoSceneTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = GameHarness::fingerFrame;

  // Boots on `device` (a device that draws nothing when none is given).
  void Boot(RenderDevice* device = nullptr) {
    Screen::SetSize(540, 960);
    Screen::SetSafeArea(Rect{});
    UiScreen::ClearViewport();
    game_.emplace(ZOOMIX_FIXTURES_DIR "/scene/content");
    Application::InstallSystems();
    RenderDevice::SetCurrent(device ? device : &nullDevice_);
    game_->Boot();
    floor_ = game_->Find<DemoFloor>();
    hud_ = game_->Find<DemoHud>();
    ASSERT_NE(floor_, nullptr);
    ASSERT_NE(hud_, nullptr);
  }
  void TearDown() override {
    game_.reset();
    UiSystem::Uninstall();
    Input::Reset();
    RenderDevice::SetCurrent(nullptr);
    RenderPipeline::SetDrawingEnabled(true);
  }

  GameHarness& game() { return *game_; }
  void Step(float seconds) { game_->Step(seconds, kFrame); }

  Vector2 ScreenOf(Vector3 world) const { return game_->ScreenOfWorld(world); }
  // The middle of an animal's picture on the screen.
  Vector2 ScreenOf(const DemoAnimal& animal) const { return ScreenOf(animal.picture()->bounds().center); }

  // An animal that a press at the middle of its picture reaches (no other picture on top of it).
  DemoAnimal* ReachableAnimal() const {
    for (const Handle<DemoAnimal>& h : floor_->animals()) {
      DemoAnimal* a = h.Get();
      if (a && WorldPointerTarget::Pick(ScreenOf(*a)) == &a->gameObject()) return a;
    }
    return nullptr;
  }

  std::optional<GameHarness> game_;
  NullRenderDevice nullDevice_{540, 960};
  DemoFloor* floor_ = nullptr;
  DemoHud* hud_ = nullptr;
};

}  // namespace zoomix::test
