// ExpectMatchesStoredPicture: the screenshot tests' comparison. The device's current pixels are
// compared with a stored PNG within the shared tolerance (8 per channel, 0.5% of the pixels); with
// ZOOMIX_UPDATE_SCREENSHOTS=1 in the environment the stored picture is rewritten first, for an
// intended change (look at it before committing).
#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/ImageCompare.h"
#include "engine/render/RenderDevice.h"

namespace zoomix {

inline void ExpectMatchesStoredPicture(RenderDevice& device, const std::string& stored) {
  SDL_Surface* pixels = device.ReadPixels();
  ASSERT_NE(pixels, nullptr);
  if (std::getenv("ZOOMIX_UPDATE_SCREENSHOTS")) IMG_SavePNG(pixels, stored.c_str());
  SDL_Surface* expected = IMG_Load(stored.c_str());
  if (!expected) SDL_FreeSurface(pixels);
  ASSERT_NE(expected, nullptr) << "missing " << stored;
  const ImageDiff diff = CompareImages(pixels, expected, 8, 0.005);
  EXPECT_TRUE(diff.match) << stored << ": " << diff.message;
  SDL_FreeSurface(expected);
  SDL_FreeSurface(pixels);
}

}  // namespace zoomix
