// Shared setup of the UI tests: a blank engine with one empty scene, a 540 x 960 screen (half the
// reference resolution, so one UI unit is half a pixel), input, the render pipeline and the UI
// hooked in, and helpers to build elements and to tap and drag through Input as the player would.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/RecordingRenderDevice.h"

namespace zoomix::test {

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Engine::Reset();
    SceneManager::Reset();
    Input::Reset();
    Screen::SetSize(540, 960);
    Screen::SetSafeArea(Rect{});
    UiScreen::ClearViewport();
    SceneManager::RegisterScene(0, "UiTest", [](Scene&) {});
    SceneManager::LoadScene(0);
    Input::Install();
    RenderPipeline::Install();
    UiSystem::Install();
  }
  void TearDown() override {
    UiSystem::Uninstall();
    Engine::Reset();
    SceneManager::Reset();
    Input::Reset();
    RenderDevice::SetCurrent(nullptr);
  }

  Canvas* MakeCanvas(const std::string& name = "Canvas", int order = 0) {
    GameObject* go = GameObject::Create(name);
    Canvas* c = go->AddComponent<Canvas>();
    c->SetSortingOrder(order);
    c->Refresh();
    return c;
  }

  // An element under `parent` with the given anchors (min = max unless given), pivot, position, size.
  static RectTransform* Element(const std::string& name, Transform& parent, Vector2 anchor, Vector2 pivot,
                                Vector2 position, Vector2 size) {
    RectTransform* r = RectTransform::Create(name, &parent);
    r->SetAnchors(anchor, anchor);
    r->SetPivot(pivot);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(position);
    return r;
  }

  // Screen point of an element's centre.
  static Vector2 CentreOf(RectTransform* r) { return r->worldRect().center(); }

  static void Tap(Vector2 at) {
    Input::InjectPointerDown(at);
    Input::InjectPointerUp(at);
    Input::Dispatch();
  }
  // A press, one move per step (each dispatched like a frame), and a release at `to`.
  static void Drag(Vector2 from, Vector2 to, int steps = 4) {
    Input::InjectPointerDown(from);
    Input::Dispatch();
    for (int i = 1; i <= steps; ++i) {
      Input::InjectPointerMove(Vector2::Lerp(from, to, static_cast<float>(i) / steps));
      Input::Dispatch();
    }
    Input::InjectPointerUp(to);
    Input::Dispatch();
  }
};

}  // namespace zoomix::test
