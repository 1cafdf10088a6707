// Shared fixture of the tween, animation, particle and audio tests: a blank engine per test, quiet
// log, and frames of 1/60 s.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace zoomix::test {

class FxTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  void SetUp() override {
    Log::SetEcho(false);
    Engine::Reset();
  }
  void TearDown() override { Engine::Reset(); }
  static void Frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) Engine::Frame(dt);
  }
  // Runs frames for about `seconds` of game time.
  static void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0f))); }
  static GameObject* Make(const std::string& name) { return GameObject::Create(name); }
};

}  // namespace zoomix::test
