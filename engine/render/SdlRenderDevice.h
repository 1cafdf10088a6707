// SdlRenderDevice: the RenderDevice on an SDL_Renderer, either a window's (accelerated, vsync; SDL's
// software renderer when the only OpenGL there is rasterises on the CPU) or
// SDL's software renderer drawing into a surface (headless screenshots, no display needed).
// Consecutive triangles with the same texture and clip are sent as one SDL_RenderGeometry batch;
// on the software renderer an axis-aligned quad is drawn as a blit instead (much faster there).
#pragma once
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/render/RenderDevice.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace zoomix {

class SdlRenderDevice final : public RenderDevice {
 public:
  // nullptr with a one-line reason in `error` when no renderer can be made.
  static std::unique_ptr<SdlRenderDevice> CreateForWindow(SDL_Window* window, bool vsync, std::string* error);
  static std::unique_ptr<SdlRenderDevice> CreateHeadless(int width, int height, std::string* error);
  ~SdlRenderDevice() override;

  int outputWidth() const override { return width_; }
  int outputHeight() const override { return height_; }
  void Clear(Color color) override;
  void DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                    int indexCount) override;
  void Present() override;
  SDL_Surface* ReadPixels() override;

  // Re-reads the output size (after a window resize).
  void RefreshOutputSize();
  SDL_Renderer* renderer() const { return renderer_; }
  bool isSoftware() const { return software_; }
  // Draw calls sent to SDL in the last presented frame (batching statistics).
  int batchesLastFrame() const { return batchesLastFrame_; }

  // A texture going away (or moving to another device) drops its upload here.
  void ForgetTexture(const Texture& texture);

 protected:
  void ApplyClip(const PixelRect* clip) override;

 private:
  SdlRenderDevice() = default;
  void Flush();
  SDL_Texture* Upload(const Texture& texture);
  bool DrawAsBlit(SDL_Texture* native, const Texture* texture, const Vertex* vertices, int vertexCount,
                  const int* indices, int indexCount);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* target_ = nullptr;  // headless only
  bool software_ = false;
  int width_ = 0;
  int height_ = 0;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  SDL_Texture* batchTexture_ = nullptr;
  int batches_ = 0;
  int batchesLastFrame_ = 0;
  std::unordered_set<const Texture*> uploads_;
  std::vector<const Texture*> uploadedThisFrame_;  // their file pixels go when the frame is shown
};

}  // namespace zoomix
