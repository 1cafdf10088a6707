// ImageCompare: compares two pictures pixel by pixel within a tolerance, for screenshot tests.
//
//   ImageDiff d = CompareImageFiles("out.png", "tests/fixtures/render/scene.png", 8);
//   EXPECT_TRUE(d.match) << d.message;
#pragma once
#include <string>

struct SDL_Surface;

namespace zoomix {

struct ImageDiff {
  bool match = false;
  int differingPixels = 0;   // pixels with a channel further apart than the tolerance
  int maxChannelDelta = 0;   // the largest channel difference anywhere (0..255)
  std::string message;       // why they differ ("sizes differ: ...", "312 pixels differ ...")
};

// Pixels match when every channel (R, G, B, A) is within `tolerance`; the images match when at
// most `maxDifferingFraction` of the pixels do not.
ImageDiff CompareImages(SDL_Surface* a, SDL_Surface* b, int tolerance, double maxDifferingFraction = 0.0);
ImageDiff CompareImageFiles(const std::string& pathA, const std::string& pathB, int tolerance,
                            double maxDifferingFraction = 0.0);

}  // namespace zoomix
