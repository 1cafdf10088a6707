// DebugUi: the ImGui context lives while any overlay window is registered and is made at the first
// frame that has something to show, scaled to the output so that text stays readable on dense
// screens. Windows may be added or removed from inside a window's function.
#include "engine/debug/DebugUi.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/debug/ImGuiRenderer.h"
#include "engine/debug/ImGuiSdlEvents.h"
#include "engine/input/SdlInput.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderPipeline.h"

namespace zoomix {

namespace {

struct Window {
  int id = 0;
  DebugUi::DrawFn draw;
  bool shown = false;
};

struct State {
  std::vector<Window> windows;
  int nextId = 0;
  Engine::CallbackId frameCallback = 0;
  int pass = 0;
  ImGuiContext* context = nullptr;
  std::shared_ptr<Texture> font;
  bool inFrame = false;
  bool frameReady = false;  // draw data of this frame waits for the debug pass
  KeyCode passThrough = KeyCode::None;
  long long frames = 0;
};

State& S() {
  static State s;
  return s;
}

bool AnyShown() {
  const auto& w = S().windows;
  return std::any_of(w.begin(), w.end(), [](const Window& x) { return x.shown; });
}

void DestroyContext() {
  State& s = S();
  if (!s.context) return;
  ImGui::DestroyContext(s.context);
  s.context = nullptr;
  s.font.reset();
  s.frameReady = false;
}

void MakeContext(const RenderDevice& device) {
  State& s = S();
  s.context = ImGui::CreateContext();
  ImGui::SetCurrentContext(s.context);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // window places are not written into the working folder
  io.LogFilename = nullptr;
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  io.BackendPlatformName = "zoomix_sdl";
  io.BackendRendererName = "zoomix_render_device";
  const float scale = std::max(1.0f, std::round(float(device.outputHeight()) / 960.0f));
  ImFontConfig font;
  font.SizePixels = 13.0f * scale;
  io.Fonts->AddFontDefault(&font);
  ImGui::StyleColorsDark();
  ImGui::GetStyle().ScaleAllSizes(scale);
  ImGuiSdlEvents::Init();
  ImGuiSdlEvents::Reset();
  s.font = ImGuiRenderer::CreateFontTexture();
}

bool FilterEvent(const SDL_Event& e, int windowW, int windowH, int outW, int outH) {
  const State& s = S();
  if (!s.context || !s.frameReady) return false;
  return ImGuiSdlEvents::Handle(e, windowW, windowH, outW, outH);
}

void RunFrame() {
  State& s = S();
  RenderDevice* device = RenderDevice::Current();
  const bool wasReady = s.frameReady;
  s.frameReady = false;
  if (!AnyShown() || !device || !device->drawsPixels()) {
    if (wasReady) RenderPipeline::Invalidate();  // the last overlay picture goes away
    return;
  }
  if (!s.context) MakeContext(*device);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(float(device->outputWidth()), float(device->outputHeight()));
  io.DeltaTime = std::max(Time::unscaledDeltaTime(), 1.0f / 1000.0f);
  ImGuiSdlEvents::BeginFrame();
  ImGui::NewFrame();
  s.inFrame = true;
  std::vector<int> ids;
  for (const Window& w : s.windows) ids.push_back(w.id);
  for (int id : ids) {
    auto it = std::find_if(s.windows.begin(), s.windows.end(), [id](const Window& w) { return w.id == id; });
    if (it == s.windows.end() || !it->shown || !it->draw) continue;
    DebugUi::DrawFn draw = it->draw;  // a copy: the window may remove itself
    draw();
  }
  ImGui::Render();
  s.inFrame = false;
  ++s.frames;
  if (s.windows.empty()) {
    DestroyContext();
    return;
  }
  s.frameReady = true;
}

void DrawPass(RenderDevice& device) {
  const State& s = S();
  if (!s.frameReady || !s.context) return;
  if (const ImDrawData* data = ImGui::GetDrawData()) ImGuiRenderer::Draw(device, *data);
}

}  // namespace

int DebugUi::AddWindow(DrawFn draw) {
  State& s = S();
  Window w;
  w.id = ++s.nextId;
  w.draw = std::move(draw);
  s.windows.push_back(std::move(w));
  // Engine::Reset drops frame callbacks; a stale id removes nothing, so re-adding is always safe.
  if (s.frameCallback != 0) Engine::RemoveFrameCallback(s.frameCallback);
  s.frameCallback = Engine::AddFrameCallback(FramePhase::AfterLateUpdate, [] { RunFrame(); }, 1000);
  if (s.pass == 0) s.pass = RenderPipeline::AddPass(RenderPassOrder::Debug, DrawPass, [] { return AnyShown(); });
  SdlInput::SetEventFilter(FilterEvent);
  return s.nextId;
}

void DebugUi::RemoveWindow(int id) {
  State& s = S();
  std::erase_if(s.windows, [id](const Window& w) { return w.id == id; });
  if (!s.windows.empty()) return;
  SdlInput::SetEventFilter(nullptr);
  if (s.pass != 0) RenderPipeline::RemovePass(s.pass);
  s.pass = 0;
  if (s.frameCallback != 0) Engine::RemoveFrameCallback(s.frameCallback);
  s.frameCallback = 0;
  s.frameReady = false;
  if (!s.inFrame) DestroyContext();  // otherwise once the running frame ends
}

void DebugUi::SetShown(int id, bool shown) {
  for (Window& w : S().windows) {
    if (w.id == id && w.shown != shown) {
      w.shown = shown;
      RenderPipeline::Invalidate();
    }
  }
}

bool DebugUi::IsShown(int id) {
  for (const Window& w : S().windows) {
    if (w.id == id) return w.shown;
  }
  return false;
}

void DebugUi::SetPassThroughKey(KeyCode key) { S().passThrough = key; }
KeyCode DebugUi::passThroughKey() { return S().passThrough; }
long long DebugUi::framesRun() { return S().frames; }

}  // namespace zoomix
