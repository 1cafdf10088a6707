// ImageCompare: per-channel comparison of two RGBA copies.
#include "engine/render/ImageCompare.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>

namespace zoomix {

// Works on converted copies, so a and b are left as they were and still belong to the caller. Each
// early return leaves match false and puts the reason in message.
ImageDiff CompareImages(SDL_Surface* a, SDL_Surface* b, int tolerance, double maxDifferingFraction) {
  ImageDiff d;
  if (!a || !b) {
    d.message = "missing image";
    return d;
  }
  if (a->w != b->w || a->h != b->h) {
    d.message = "sizes differ: " + std::to_string(a->w) + "x" + std::to_string(a->h) + " vs " + std::to_string(b->w) +
                "x" + std::to_string(b->h);
    return d;
  }
  // RGBA32 means the bytes lie as R, G, B, A in memory on any byte order, so the loop can compare
  // channels by offset whatever the source formats were.
  SDL_Surface* ca = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_Surface* cb = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_RGBA32, 0);
  if (!ca || !cb) {
    // One of the two may have converted; SDL_FreeSurface ignores a null pointer.
    SDL_FreeSurface(ca);
    SDL_FreeSurface(cb);
    d.message = "cannot convert images";
    return d;
  }
  for (int y = 0; y < ca->h; ++y) {
    // Rows are stepped by each copy's own pitch, which may be more than width * 4.
    const auto* ra = static_cast<const Uint8*>(ca->pixels) + y * ca->pitch;
    const auto* rb = static_cast<const Uint8*>(cb->pixels) + y * cb->pitch;
    for (int x = 0; x < ca->w * 4; x += 4) {
      int worst = 0;
      for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(ra[x + c]) - int(rb[x + c])));
      // Recorded even within the tolerance, so a matching pair still reports how far apart it
      // came.
      d.maxChannelDelta = std::max(d.maxChannelDelta, worst);
      if (worst > tolerance) ++d.differingPixels;
    }
  }
  const double total = double(ca->w) * ca->h;
  SDL_FreeSurface(ca);
  SDL_FreeSurface(cb);
  // The limit itself still matches: 200 by 100 pixels with a fraction of 0.25 allow 5000 differing
  // ones, and 5001 fail.
  d.match = d.differingPixels <= maxDifferingFraction * total;
  if (!d.match)
    d.message = std::to_string(d.differingPixels) + " of " + std::to_string(static_cast<long long>(total)) +
                " pixels differ by more than " + std::to_string(tolerance) + " (largest " +
                std::to_string(d.maxChannelDelta) + ")";
  return d;
}

ImageDiff CompareImageFiles(const std::string& pathA, const std::string& pathB, int tolerance,
                            double maxDifferingFraction) {
  SDL_Surface* a = IMG_Load(pathA.c_str());
  SDL_Surface* b = IMG_Load(pathB.c_str());
  ImageDiff d;
  if (!a || !b) {
    d.message = std::string("cannot load ") + (!a ? pathA : pathB) + ": " + IMG_GetError();
  } else {
    d = CompareImages(a, b, tolerance, maxDifferingFraction);
  }
  // CompareImages does not free its inputs, so both are released here, on the failed path too.
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);
  return d;
}

}  // namespace zoomix
