// RecordingRenderDevice: a render device for tests that draws nothing and remembers every geometry
// call in order: its texture (nullptr for an untextured fill), the colour of its first vertex and
// the device pixels its vertices cover. Output size 540 x 960, the tests' screen.
#pragma once
#include <algorithm>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace zoomix::test {

class RecordingRenderDevice final : public RenderDevice {
 public:
  int outputWidth() const override { return 540; }
  int outputHeight() const override { return 960; }
  void Clear(Color) override {}
  void DrawGeometry(const Texture* texture, const Vertex* v, int n, const int*, int) override {
    textures.push_back(texture);
    colors.push_back(n > 0 ? v[0].color : Color{});
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int i = 0; i < n; ++i) {
      x0 = std::min(x0, v[i].position.x);
      y0 = std::min(y0, v[i].position.y);
      x1 = std::max(x1, v[i].position.x);
      y1 = std::max(y1, v[i].position.y);
    }
    bounds.push_back({x0, y0, x1 - x0, y1 - y0});
  }
  void Present() override {}
  SDL_Surface* ReadPixels() override { return nullptr; }
  void Forget() {
    textures.clear();
    colors.clear();
    bounds.clear();
  }

  std::vector<const Texture*> textures;
  std::vector<Color> colors;
  std::vector<PixelRect> bounds;  // device pixels covered by each call's vertices

 protected:
  void ApplyClip(const PixelRect*) override {}
};

}  // namespace zoomix::test
