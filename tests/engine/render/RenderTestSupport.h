// Shared setup of the presentation tests: a blank engine with one empty scene loaded, input and the
// render pipeline hooked in, a 540 x 960 screen, and a device that records what is drawn.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "tests/support/RecordingRenderDevice.h"

namespace zoomix::test {

class PresentationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Engine::Reset();
    SceneManager::Reset();
    Input::Reset();
    Screen::SetSize(540, 960);
    SceneManager::RegisterScene(0, "Test", [](Scene&) {});
    SceneManager::LoadScene(0);
    Application::InstallSystems();
    RenderDevice::SetCurrent(&device);
    RenderPipeline::SetDrawingEnabled(true);
  }
  void TearDown() override {
    Engine::Reset();
    SceneManager::Reset();
    Input::Reset();
    RenderDevice::SetCurrent(nullptr);
  }

  // A main camera at (0, 0, -10) showing 10 units of height.
  Camera* MakeCamera(float size = 5.0f) {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform().SetPosition(Vector3(0, 0, -10));
    Camera* cam = go->AddComponent<Camera>();
    cam->SetOrthographicSize(size);
    return cam;
  }

  RecordingRenderDevice device;
};

}  // namespace zoomix::test
