// Texture: the CPU copy of drawable pixels and its lazily made device uploads.
#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SdlRenderDevice.h"

namespace zoomix {

namespace {
SDL_Surface* CopyAsRgba(SDL_Surface* surface) {
  if (!surface) return nullptr;
  return SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
}
}  // namespace

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
  SDL_Surface* copy = CopyAsRgba(surface);
  if (!copy) return nullptr;
  std::shared_ptr<Texture> t(new Texture());
  t->surface_ = copy;
  t->width_ = copy->w;
  t->height_ = copy->h;
  return t;
}

std::shared_ptr<Texture> Texture::FromRgba(int width, int height, const std::uint8_t* rgba) {
  if (width <= 0 || height <= 0 || !rgba) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  for (int y = 0; y < height; ++y) {
    SDL_memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch, rgba + static_cast<size_t>(y) * width * 4,
               static_cast<size_t>(width) * 4);
  }
  std::shared_ptr<Texture> t(new Texture());
  t->surface_ = s;
  t->width_ = width;
  t->height_ = height;
  return t;
}

std::shared_ptr<Texture> Texture::FromFileOnFirstUse(std::string path, int width, int height) {
  if (path.empty() || width <= 0 || height <= 0) return nullptr;
  std::shared_ptr<Texture> t(new Texture());
  t->filePath_ = path;
  t->pendingPath_ = std::move(path);
  t->width_ = width;
  t->height_ = height;
  return t;
}

void Texture::DecodePending() const {
  const std::string path = std::move(pendingPath_);
  pendingPath_.clear();
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    Log::Error("Pictures: cannot decode " + path + ": " + IMG_GetError() + "; its pictures are not drawn");
    return;
  }
  SDL_Surface* rgba = loaded;
  if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
    // Taken as it comes when it is already RGBA32, so a large page is never held twice.
    rgba = CopyAsRgba(loaded);
    SDL_FreeSurface(loaded);
  }
  if (!rgba || rgba->w != width_ || rgba->h != height_) {
    Log::Error("Pictures: " + path + " changed size since its atlas was read; its pictures are not drawn");
    SDL_FreeSurface(rgba);
    return;
  }
  surface_ = rgba;
}

void Texture::ReleaseFilePixels() const {
  if (filePath_.empty() || !surface_) return;
  SDL_FreeSurface(surface_);
  surface_ = nullptr;
  pendingPath_ = filePath_;
}

Texture::~Texture() {
  if (nativeOwner_) static_cast<SdlRenderDevice*>(nativeOwner_)->ForgetTexture(*this);
  SDL_FreeSurface(surface_);
}

void Texture::Update(SDL_Surface* surface) {
  SDL_Surface* copy = CopyAsRgba(surface);
  if (!copy) return;
  pendingPath_.clear();
  filePath_.clear();  // the pixels are no longer the file's
  SDL_FreeSurface(surface_);
  surface_ = copy;
  width_ = copy->w;
  height_ = copy->h;
  ++version_;
}

std::shared_ptr<Texture> Texture::Greyscale() const {
  // Pixels decoded again only for this copy go again once it is made, while a device holds them.
  const bool decodedForThis = !pixelsLoaded() && native_;
  if (!surface()) return nullptr;
  SDL_Surface* grey = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0);
  if (decodedForThis) ReleaseFilePixels();
  if (!grey) return nullptr;
  for (int y = 0; y < grey->h; ++y) {
    auto* row = static_cast<std::uint8_t*>(grey->pixels) + y * grey->pitch;
    for (int x = 0; x < grey->w; ++x) {
      std::uint8_t* p = row + x * 4;
      // Rec. 601 luma weights in fixed point.
      const int l = (p[0] * 77 + p[1] * 150 + p[2] * 29) >> 8;
      p[0] = p[1] = p[2] = static_cast<std::uint8_t>(l);
    }
  }
  std::shared_ptr<Texture> t(new Texture());
  t->surface_ = grey;
  t->width_ = grey->w;
  t->height_ = grey->h;
  return t;
}

}  // namespace zoomix
