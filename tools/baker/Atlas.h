// Atlas: packs pictures into one PNG page with a shelf packer (2 px padding, pages up to
// 4096 x 4096; square powers of two, or tight around a single picture) and writes the page and its JSON description in the format the game's
// SpriteAtlas reads: rect (pixels, top-left origin), pivot (0..1 from the bottom-left) and the
// traced outline paths (world units relative to the pivot, y up).
#pragma once
#include <string>
#include <vector>

#include "tools/baker/Picture.h"

namespace bake {

constexpr double kPixelsPerUnit = 100.0;
constexpr int kMaxPage = 4096;

struct AtlasJob {
  std::string name;              // "<name>.png" and "<name>.json"
  std::vector<Picture> pictures;
  double pixelsPerUnit = kPixelsPerUnit;  // one value for the whole page
  bool tight = false;  // the page as wide as the widest picture (one-picture pages), not a square power of two
};

// Packs and writes <dir>/<name>.png and <dir>/<name>.json. Throws std::runtime_error naming the
// atlas when the pictures do not fit a page or a name repeats.
void WriteAtlas(const AtlasJob& job, const std::string& dir);

}  // namespace bake
