// A render device that takes every draw call and throws it away: what the engine itself costs per
// frame (logic, sorting, culling, vertices, UI layout, text rendering) without SDL's pixel work.
#pragma once
#include <SDL.h>

#include "engine/render/RenderDevice.h"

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

}  // namespace zoomix::bench
