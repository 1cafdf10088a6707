// SdlRenderDevice: batching of geometry per texture, texture uploads, window and surface targets.
#include "engine/render/SdlRenderDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace zoomix {

namespace {
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// True when the renderer draws through OpenGL and the GL driver rasterises on the CPU (Mesa's
// llvmpipe, softpipe or swrast: a machine without a graphics chip, a virtual display). Such a
// driver spends several times the CPU of SDL's own software renderer on the same 2D frame, spread
// over one thread per core.
bool DrawsThroughSoftwareGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;
  // The GL renderer keeps its context current on this thread; GL_RENDERER is 0x1F01.
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(0x1F01) : nullptr;
  if (!name) return false;
  const std::string glRenderer(reinterpret_cast<const char*>(name));
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
    if (glRenderer.find(soft) != std::string::npos) return true;
  }
  return false;
}
}  // namespace

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::CreateForWindow(SDL_Window* window, bool vsync, std::string* error) {
  std::unique_ptr<SdlRenderDevice> d(new SdlRenderDevice());
  Uint32 flags = SDL_RENDERER_ACCELERATED;
  if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
  d->renderer_ = SDL_CreateRenderer(window, -1, flags);
  if (d->renderer_ && DrawsThroughSoftwareGl(d->renderer_)) {
    // SDL's software renderer then draws the frame for less. The window's pixels must then be a
    // plain image of the display, not a GL texture standing for them, which the hint says before
    // the software renderer asks for them.
    SDL_DestroyRenderer(d->renderer_);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    d->renderer_ = nullptr;
  }
  if (!d->renderer_) {
    d->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    d->software_ = true;
  }
  if (!d->renderer_) {
    if (error) *error = std::string("cannot create a renderer for the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(d->renderer_, &info) == 0) d->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  SDL_SetRenderDrawBlendMode(d->renderer_, SDL_BLENDMODE_BLEND);
  d->RefreshOutputSize();
  return d;
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::CreateHeadless(int width, int height, std::string* error) {
  if (width <= 0 || height <= 0) {
    if (error) *error = "headless target size must be positive";
    return nullptr;
  }
  std::unique_ptr<SdlRenderDevice> d(new SdlRenderDevice());
  d->target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!d->target_) {
    if (error) *error = std::string("cannot create the headless surface: ") + SDL_GetError();
    return nullptr;
  }
  d->renderer_ = SDL_CreateSoftwareRenderer(d->target_);
  if (!d->renderer_) {
    if (error) *error = std::string("cannot create the software renderer: ") + SDL_GetError();
    return nullptr;
  }
  d->software_ = true;
  SDL_SetRenderDrawBlendMode(d->renderer_, SDL_BLENDMODE_BLEND);
  d->width_ = width;
  d->height_ = height;
  return d;
}

SdlRenderDevice::~SdlRenderDevice() {
  for (const Texture* t : uploads_) {
    if (t->native_) SDL_DestroyTexture(static_cast<SDL_Texture*>(t->native_));
    t->native_ = nullptr;
    t->nativeOwner_ = nullptr;
  }
  uploads_.clear();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (target_) SDL_FreeSurface(target_);
}

void SdlRenderDevice::RefreshOutputSize() {
  if (target_) return;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) {
    width_ = w;
    height_ = h;
  }
}

void SdlRenderDevice::ForgetTexture(const Texture& texture) {
  if (texture.nativeOwner_ != this) return;
  if (batchTexture_ == texture.native_) Flush();
  if (texture.native_) SDL_DestroyTexture(static_cast<SDL_Texture*>(texture.native_));
  texture.native_ = nullptr;
  texture.nativeOwner_ = nullptr;
  uploads_.erase(&texture);
}

SDL_Texture* SdlRenderDevice::Upload(const Texture& texture) {
  if (texture.nativeOwner_ == this && texture.native_ && texture.nativeVersion_ == texture.version_)
    return static_cast<SDL_Texture*>(texture.native_);
  if (texture.nativeOwner_) static_cast<SdlRenderDevice*>(texture.nativeOwner_)->ForgetTexture(texture);
  SDL_Surface* pixels = texture.surface();  // a file texture decodes on its first draw
  if (!pixels) return nullptr;
  SDL_Texture* native = SDL_CreateTextureFromSurface(renderer_, pixels);
  if (!native) return nullptr;
  SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(native, SDL_ScaleModeLinear);
  texture.native_ = native;
  texture.nativeOwner_ = this;
  texture.nativeVersion_ = texture.version_;
  uploads_.insert(&texture);
  // Let go of a file page's CPU copy once the frame is shown, not now: the same frame often asks
  // for its grey copy too, and would decode the file again.
  if (texture.pixelsLoaded()) uploadedThisFrame_.push_back(&texture);
  return native;
}

void SdlRenderDevice::Flush() {
  if (indices_.empty()) return;
  SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  ++batches_;
  vertices_.clear();
  indices_.clear();
}

void SdlRenderDevice::Clear(Color color) {
  Flush();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
  SDL_RenderClear(renderer_);
  const PixelRect clip = clipRect();
  if (clip.w != float(width_) || clip.h != float(height_) || clip.x != 0 || clip.y != 0) ApplyClip(&clip);
}

bool SdlRenderDevice::DrawAsBlit(SDL_Texture* native, const Texture* texture, const Vertex* v, int vertexCount,
                                 const int* indices, int indexCount) {
  // One quad (0 1 2, 0 2 3) with one colour whose corners line up with the axes in both position
  // and texture coordinates: a plain (possibly mirrored) blit, which SDL's software renderer does
  // several times faster than rasterising two triangles.
  static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
  if (vertexCount != 4 || indexCount != 6 || !std::equal(indices, indices + 6, kQuad)) return false;
  for (int i = 1; i < 4; ++i) {
    if (!(v[i].color == v[0].color)) return false;
  }
  const bool rowsFirst = v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
                         v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x;
  if (!rowsFirst) return false;
  if (!(v[0].uv.y == v[1].uv.y && v[1].uv.x == v[2].uv.x && v[2].uv.y == v[3].uv.y && v[3].uv.x == v[0].uv.x))
    return false;
  const float x0 = std::min(v[0].position.x, v[1].position.x), x1 = std::max(v[0].position.x, v[1].position.x);
  const float y0 = std::min(v[0].position.y, v[2].position.y), y1 = std::max(v[0].position.y, v[2].position.y);
  if (x1 - x0 <= 0 || y1 - y0 <= 0) return true;  // nothing to draw
  const SDL_Color c{ToByte(v[0].color.r), ToByte(v[0].color.g), ToByte(v[0].color.b), ToByte(v[0].color.a)};
  const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
  Flush();
  if (!texture) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    // An opaque fill blended gives exactly its own colour and alpha: filled without blending it
    // is a plain memory fill instead of per-pixel arithmetic (a whole-screen camera background
    // costs about 2 ms a frame blended).
    if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(renderer_, &dst);
    if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
  }
  // Mirrored when the texture runs the other way than the screen along an axis.
  const bool flipH = (v[1].position.x - v[0].position.x) * (v[1].uv.x - v[0].uv.x) < 0;
  const bool flipV = (v[2].position.y - v[0].position.y) * (v[2].uv.y - v[0].uv.y) < 0;
  const float u0 = std::min(v[0].uv.x, v[1].uv.x), u1 = std::max(v[0].uv.x, v[1].uv.x);
  const float t0 = std::min(v[0].uv.y, v[2].uv.y), t1 = std::max(v[0].uv.y, v[2].uv.y);
  const SDL_Rect src{static_cast<int>(std::lround(u0 * texture->width())), static_cast<int>(std::lround(t0 * texture->height())),
                     static_cast<int>(std::lround((u1 - u0) * texture->width())),
                     static_cast<int>(std::lround((t1 - t0) * texture->height()))};
  SDL_SetTextureColorMod(native, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(native, c.a);
  const int flip = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
  if (flip == 0) {
    SDL_RenderCopyF(renderer_, native, &src, &dst);
  } else {
    SDL_RenderCopyExF(renderer_, native, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
  }
  // Geometry draws of this texture carry their colour in the vertices: leave no tint behind.
  SDL_SetTextureColorMod(native, 255, 255, 255);
  SDL_SetTextureAlphaMod(native, 255);
  ++batches_;
  return true;
}

void SdlRenderDevice::DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount,
                                   const int* indices, int indexCount) {
  if (vertexCount <= 0 || indexCount <= 0) return;
  SDL_Texture* native = texture ? Upload(*texture) : nullptr;
  if (texture && !native) return;
  if (software_ && DrawAsBlit(native, texture, vertices, vertexCount, indices, indexCount)) return;
  if (native != batchTexture_) {
    Flush();
    batchTexture_ = native;
  }
  const int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < vertexCount; ++i) {
    const Vertex& v = vertices[i];
    SDL_Vertex sv{};
    sv.position = SDL_FPoint{v.position.x, v.position.y};
    sv.color = SDL_Color{ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
    sv.tex_coord = SDL_FPoint{v.uv.x, v.uv.y};
    vertices_.push_back(sv);
  }
  for (int i = 0; i < indexCount; ++i) {
    if (indices[i] < 0 || indices[i] >= vertexCount) continue;  // a bad index would read past the batch
    indices_.push_back(base + indices[i]);
  }
  // SDL's software renderer turns each axis-aligned quad of a batch into a blit by itself.
  if (vertices_.size() > 8000) Flush();
}

void SdlRenderDevice::ApplyClip(const PixelRect* clip) {
  Flush();
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect r{static_cast<int>(std::floor(clip->x)), static_cast<int>(std::floor(clip->y)),
             static_cast<int>(std::ceil(clip->w)), static_cast<int>(std::ceil(clip->h))};
  if (r.w <= 0 || r.h <= 0) r = SDL_Rect{-1, -1, 1, 1};  // an empty clip: nothing drawn
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderDevice::Present() {
  Flush();
  SDL_RenderPresent(renderer_);
  for (const Texture* t : uploadedThisFrame_) {
    if (uploads_.count(t)) t->ReleaseFilePixels();  // skips one that died since its upload
  }
  uploadedThisFrame_.clear();
  batchesLastFrame_ = batches_;
  batches_ = 0;
}

SDL_Surface* SdlRenderDevice::ReadPixels() {
  Flush();
  if (target_) {
    SDL_RenderFlush(renderer_);
    return SDL_ConvertSurfaceFormat(target_, SDL_PIXELFORMAT_RGBA32, 0);
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

}  // namespace zoomix
