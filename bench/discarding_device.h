// A render device that takes every draw call and throws it away: what the engine itself costs per
// frame (logic, sorting, culling, vertices, UI layout, text rendering) without SDL's pixel work.
#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderDevice.h"

namespace zoomix::bench {

class DiscardingDevice final : public RenderDevice {
 public:
  DiscardingDevice(int width, int height) : width_(width), height_(height) {}
  int outputWidth() const override { return width_; }
  int outputHeight() const override { return height_; }
  void Clear(Color) override {}
  void DrawGeometry(const Texture*, const Vertex* v, int n, const int*, int) override {
    for (int i = 0; i < n; ++i) sink += v[i].position.x;
  }
  void Present() override {}
  SDL_Surface* ReadPixels() override { return nullptr; }
  float sink = 0;

 protected:
  void ApplyClip(const PixelRect*) override {}

 private:
  int width_ = 0;
  int height_ = 0;
};

// A benchmark's drawing device, made current with the engine's systems installed: one that throws
// the draws away (`discard`, the engine's own cost) or SDL's headless software renderer.
inline std::unique_ptr<RenderDevice> InstallBenchDevice(bool discard, int width, int height) {
  std::string error;
  std::unique_ptr<RenderDevice> device;
  if (discard) {
    device = std::make_unique<DiscardingDevice>(width, height);
  } else {
    device = SdlRenderDevice::CreateHeadless(width, height, &error);
  }
  RenderDevice::SetCurrent(device.get());
  Screen::SetSize(width, height);
  Application::InstallSystems();
  RenderPipeline::SetDrawingEnabled(true);
  return device;
}

}  // namespace zoomix::bench
