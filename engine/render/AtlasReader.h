// AtlasReader: the quick reading of an atlas description as the baker writes it, straight from the
// text into plain values, with no JSON document built on the way (the game's start reads some
// 700 kB of them, mostly outline points). It reads strict JSON only and gives up (nullopt) on
// anything the baker does not write: an escape or a byte past ASCII in a string, a key seen twice,
// a value of another kind where "image", "pixelsPerUnit", "sprites" or a sprite's "rect", "pivot"
// and "outline" stand. The loader then reads the text with the full JSON parser, which also names
// what is wrong. Numbers come out as the full parser gives them (its double or integer, then to
// float), and the sprites in its order, by name.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace zoomix::atlas_reader {

struct SpriteText {
  std::string name;
  bool hasRect = false;
  float rect[4] = {0, 0, 0, 0};
  bool hasPivot = false;
  float pivot[2] = {0, 0};
  bool hasOutline = false;
  std::vector<std::vector<Vector2>> outline;
};

struct AtlasText {
  bool hasImage = false;
  std::string image;
  bool hasPixelsPerUnit = false;
  float pixelsPerUnit = 0;
  bool hasSprites = false;
  std::vector<SpriteText> sprites;  // by name, as std::string orders them
};

std::optional<AtlasText> Read(std::string_view text);

}  // namespace zoomix::atlas_reader
