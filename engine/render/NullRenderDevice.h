// NullRenderDevice: a device of a given size that draws nothing (headless runs without a
// screenshot, logic tests). Camera and UI conversions still see its output size.
#pragma once
#include "engine/render/RenderDevice.h"

namespace zoomix {

class NullRenderDevice final : public RenderDevice {
 public:
  NullRenderDevice(int width, int height) : width_(width), height_(height) {}
  int outputWidth() const override { return width_; }
  int outputHeight() const override { return height_; }
  bool drawsPixels() const override { return false; }
  void Clear(Color) override {}
  void DrawGeometry(const Texture*, const Vertex*, int, const int*, int) override {}
  void Present() override {}
  SDL_Surface* ReadPixels() override { return nullptr; }

 protected:
  void ApplyClip(const PixelRect*) override {}

 private:
  int width_ = 0;
  int height_ = 0;
};

}  // namespace zoomix
