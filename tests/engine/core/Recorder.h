// Test helpers for the engine core suites: a component that writes "Hook:Label" lines to a shared
// log (with optional behaviour injected per hook), and a fixture that starts every test from a
// blank engine with the log echo off.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace zoomix::test {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> lines;
  return lines;
}

inline void Note(const std::string& line) { Journal().push_back(line); }

class Recorder : public Component {
 public:
  using Hook = std::function<void(Recorder&)>;
  explicit Recorder(std::string label) : label(std::move(label)) {}

  std::string label;
  bool recordFrameHooks = true;  // Update and LateUpdate lines (off keeps long runs readable)
  bool recordFixed = false;
  Hook onAwake, onEnable, onStart, onUpdate, onLateUpdate, onDisable, onDestroy;

  void Awake() override { Run("Awake", onAwake); }
  void OnEnable() override { Run("Enable", onEnable); }
  void Start() override { Run("Start", onStart); }
  void FixedUpdate() override {
    if (recordFixed) Note("Fixed:" + label);
  }
  void Update() override {
    if (recordFrameHooks) Note("Update:" + label);
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override {
    if (recordFrameHooks) Note("Late:" + label);
    if (onLateUpdate) onLateUpdate(*this);
  }
  void OnDisable() override { Run("Disable", onDisable); }
  void OnDestroy() override { Run("Destroy", onDestroy); }
  void OnApplicationPause(bool paused) override { Note(std::string(paused ? "Pause:" : "Resume:") + label); }
  void OnApplicationFocus(bool focused) override { Note(std::string(focused ? "Focus:" : "Blur:") + label); }
  void OnApplicationQuit() override { Note("Quit:" + label); }

 private:
  void Run(const char* hook, const Hook& fn) {
    Note(std::string(hook) + ":" + label);
    if (fn) fn(*this);
  }
};

// An object named `label` with one Recorder of the same label.
inline Recorder* MakeRecorded(const std::string& label, Transform* parent = nullptr) {
  GameObject* go = GameObject::Create(label, parent);
  return go->AddComponent<Recorder>(label);
}

inline std::vector<std::string> TakeJournal() {
  std::vector<std::string> out = std::move(Journal());
  Journal().clear();
  return out;
}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Engine::Reset();
    Journal().clear();
  }
  void TearDown() override {
    Engine::Reset();
    Journal().clear();
  }
  static void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) Engine::Frame(dt);
  }
};

}  // namespace zoomix::test
