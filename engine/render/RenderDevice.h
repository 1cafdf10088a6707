// RenderDevice: the one drawing surface of the game. The world renderer and the UI canvases draw
// through the current device; backends are the SDL2 renderer of a window, SDL's software renderer
// into a surface (headless screenshots) and a null device that draws nothing.
//
// Device coordinates are output pixels with the origin at the TOP-LEFT, y down (as SDL draws).
// Screen positions of Input and Camera use the bottom-left origin, y up; convert with
//   deviceY = outputHeight() - screenY.
//
//   RenderDevice* d = RenderDevice::Current();
//   DrawQuad q; q.dest = {10, 10, 64, 64}; q.tint = Color(1, 1, 1, 0.5f);
//   d->Draw(texture.get(), q);
//   d->PushClipRect({0, 100, 540, 400}); ... d->PopClipRect();
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"

struct SDL_Surface;

namespace zoomix {

class RenderDevice;

// A rectangle of device (or texture) pixels: x, y of the top-left corner, width and height.
struct PixelRect {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;
  constexpr bool operator==(const PixelRect&) const = default;
};

// One corner of drawn geometry: device pixels, straight-alpha colour, texture coordinates 0..1.
struct Vertex {
  Vector2 position{};
  Color color = Color::white();
  Vector2 uv{};
};

// Pixels that can be drawn. Keeps a CPU copy (RGBA32) and uploads it lazily to whichever device
// draws it, so textures can be made before a window exists and survive a device change.
class Texture {
 public:
  // Copies the surface's pixels (any format is converted). The caller keeps its surface.
  // nullptr when the surface is null or the copy fails.
  static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);
  // From RGBA pixels, one 32-bit word per pixel with bytes R, G, B, A in memory order.
  static std::shared_ptr<Texture> FromRgba(int width, int height, const std::uint8_t* rgba);
  // An image file of the given size (read from its header by the caller), decoded when its pixels
  // are first needed: drawn, greyed or read. Until then it costs no pixel memory, so atlas pages
  // of pictures never shown are never decoded. A file that then fails to decode, or has another
  // size, is logged once and the texture stays empty (draws nothing).
  static std::shared_ptr<Texture> FromFileOnFirstUse(std::string path, int width, int height);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // The CPU copy in SDL_PIXELFORMAT_RGBA32 (alpha hit tests, derived textures). Owned by the texture.
  // Decodes a file texture on the first call; nullptr when there are no pixels.
  SDL_Surface* surface() const {
    if (!pendingPath_.empty()) DecodePending();
    return surface_;
  }
  // False while a file texture waits for its first use (or, after its upload, for its next one).
  bool pixelsLoaded() const { return pendingPath_.empty(); }
  // A file texture lets go of its CPU copy once a device holds the pixels (called by the device
  // after an upload): an atlas page would otherwise sit in memory twice. A later reader (a grey
  // copy, an upload to another device) decodes the file again. Other textures keep their pixels.
  void ReleaseFilePixels() const;
  // Replaces the pixels (a re-rendered text); the size may change. Devices re-upload at next draw.
  void Update(SDL_Surface* surface);
  // A grey copy (luminance, alpha kept): the greyed-out look of disabled UI pictures. With `area`,
  // only those pixels (clamped to the texture; nullptr when nothing is left), so greying one
  // button does not copy its whole atlas page. A file texture whose pixels were let go decodes the
  // file for the first copy and keeps the pixels from then on: more pictures of the page will
  // likely grey too, and each would decode it again.
  std::shared_ptr<Texture> Greyscale(const PixelRect* area = nullptr) const;
  // Bumped by Update; lets drawers notice changed pixels.
  unsigned version() const { return version_; }

 private:
  friend class SdlRenderDevice;
  Texture() = default;
  void DecodePending() const;

  mutable SDL_Surface* surface_ = nullptr;
  mutable std::string pendingPath_;  // a file still to decode
  mutable std::string filePath_;      // where a file texture's pixels come from
  int width_ = 0;
  int height_ = 0;
  unsigned version_ = 1;
  // Upload on one device; the device clears these when it goes away.
  mutable void* native_ = nullptr;
  mutable RenderDevice* nativeOwner_ = nullptr;
  mutable unsigned nativeVersion_ = 0;
};

// A textured (or solid, with no texture) quad in device pixels.
struct DrawQuad {
  PixelRect source{};            // texture pixels, top-left origin; zero size = the whole texture
  PixelRect dest{};              // device pixels
  Color tint = Color::white();   // multiplies the texture's colour; alpha included
  float rotation = 0.0f;         // degrees, clockwise on screen, about the pivot
  Vector2 pivot{0.5f, 0.5f};     // rotation centre as a fraction of dest, from its top-left
  bool flipX = false;
  bool flipY = false;
};

class RenderDevice {
 public:
  // The device everything draws to this frame; nullptr before the app created one.
  static RenderDevice* Current();
  static void SetCurrent(RenderDevice* device);

  virtual ~RenderDevice();

  virtual int outputWidth() const = 0;
  virtual int outputHeight() const = 0;
  // False for the null device: callers may skip preparing draws.
  virtual bool drawsPixels() const { return true; }

  // Fills the whole output (ignores the clip rectangle).
  virtual void Clear(Color color) = 0;
  // Triangles: indexCount indices into vertices (three per triangle). texture may be null (solid).
  virtual void DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                            int indexCount) = 0;
  // A quad; built on DrawGeometry.
  void Draw(const Texture* texture, const DrawQuad& quad);
  void FillRect(const PixelRect& rect, Color color);

  // Clipping for scroll views: the new clip is the intersection with the current one.
  void PushClipRect(const PixelRect& rect);
  void PopClipRect();
  // The clip in force, or the whole output when none.
  PixelRect clipRect() const;

  // Shows the frame (a window) or finishes it (a surface).
  virtual void Present() = 0;
  // The pixels drawn so far this frame, as a new RGBA32 surface the caller frees; nullptr if none.
  virtual SDL_Surface* ReadPixels() = 0;
  // ReadPixels written to a PNG file; false with a one-line reason in `error` on failure.
  bool SaveScreenshot(const std::string& path, std::string* error = nullptr);

 protected:
  // Backends apply the clip in force (nullptr: none) to their drawing.
  virtual void ApplyClip(const PixelRect* clip) = 0;

 private:
  static constexpr int kMaxClipDepth = 32;
  PixelRect clipStack_[kMaxClipDepth]{};
  int clipDepth_ = 0;
  int clipOverflow_ = 0;  // pushes past the stack's depth, balanced by pops
};

}  // namespace zoomix
