// Texture: the CPU copy of drawable pixels and its lazily made device uploads.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SdlRenderDevice.h"

namespace zoomix {

namespace {
// The result is a new surface owned by the caller, and the source is left untouched.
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

// `rgba` must hold width * height * 4 bytes with no padding between rows.
std::shared_ptr<Texture> Texture::FromRgba(int width, int height, const std::uint8_t* rgba) {
  if (width <= 0 || height <= 0 || !rgba) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  for (int y = 0; y < height; ++y) {
    // Copied row by row because the surface's pitch may be wider than width * 4.
    SDL_memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch, rgba + static_cast<size_t>(y) * width * 4,
               static_cast<size_t>(width) * 4);
  }
  std::shared_ptr<Texture> t(new Texture());
  t->surface_ = s;
  t->width_ = width;
  t->height_ = height;
  return t;
}

// Only records the path and the promised size; DecodePending later refuses a picture of any other
// size.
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
  // The pending path is emptied before decoding, so a broken file is tried and logged once, not at
  // each use.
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
  // Sprite rects were checked against the recorded size, so a page of another size cannot be used.
  // `rgba` may also be null here, which SDL_FreeSurface accepts.
  if (!rgba || rgba->w != width_ || rgba->h != height_) {
    Log::Error("Pictures: " + path + " changed size since its atlas was read; its pictures are not drawn");
    SDL_FreeSurface(rgba);
    return;
  }
  surface_ = rgba;
}

// Frees pixels that can be read from the file again and marks the file as pending. Textures
// without a file path keep theirs, since nothing could restore them.
void Texture::ReleaseFilePixels() const {
  if (filePath_.empty() || !surface_) return;
  SDL_FreeSurface(surface_);
  surface_ = nullptr;
  pendingPath_ = filePath_;
}

Texture::~Texture() {
  // The device has to forget this texture while the object is still whole.
  if (nativeOwner_) static_cast<SdlRenderDevice*>(nativeOwner_)->ForgetTexture(*this);
  SDL_FreeSurface(surface_);
}

void Texture::Update(SDL_Surface* surface) {
  // Copied before anything is released, so a failed copy leaves the texture as it was.
  SDL_Surface* copy = CopyAsRgba(surface);
  if (!copy) return;
  // Otherwise a later decode would put the file's picture over the new pixels.
  pendingPath_.clear();
  filePath_.clear();  // the pixels are no longer the file's
  SDL_FreeSurface(surface_);
  surface_ = copy;
  width_ = copy->w;
  height_ = copy->h;
  ++version_;
}

std::shared_ptr<Texture> Texture::Greyscale(const PixelRect* area) const {
  SDL_Surface* page = surface();
  if (!page) return nullptr;
  // A greyed page keeps its pixels: the device no longer lets go of them.
  filePath_.clear();
  SDL_Rect r{0, 0, page->w, page->h};
  if (area) {
    // Rounds outwards to whole pixels, then clips to the page: x 1.5 with w 2 covers columns 1 to
    // 3. An area wholly outside gives nullptr.
    const int x0 = std::max(0, static_cast<int>(std::floor(area->x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(area->y)));
    const int x1 = std::min(page->w, static_cast<int>(std::ceil(area->x + area->w)));
    const int y1 = std::min(page->h, static_cast<int>(std::ceil(area->y + area->h)));
    if (x1 <= x0 || y1 <= y0) return nullptr;
    r = {x0, y0, x1 - x0, y1 - y0};
  }
  SDL_Surface* grey = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!grey) return nullptr;
  for (int y = 0; y < r.h; ++y) {
    const auto* from = static_cast<const std::uint8_t*>(page->pixels) + (r.y + y) * page->pitch + r.x * 4;
    auto* row = static_cast<std::uint8_t*>(grey->pixels) + y * grey->pitch;
    for (int x = 0; x < r.w; ++x) {
      const std::uint8_t* p = from + x * 4;
      std::uint8_t* q = row + x * 4;
      // Rec. 601 luma weights in fixed point.
      const int l = (p[0] * 77 + p[1] * 150 + p[2] * 29) >> 8;
      // The weights add up to 256, so white stays 255; pure red gives 255 * 77 >> 8 = 76. Alpha is
      // copied unchanged.
      q[0] = q[1] = q[2] = static_cast<std::uint8_t>(l);
      q[3] = p[3];
    }
  }
  std::shared_ptr<Texture> t(new Texture());
  t->surface_ = grey;
  t->width_ = grey->w;
  t->height_ = grey->h;
  return t;
}

}  // namespace zoomix
