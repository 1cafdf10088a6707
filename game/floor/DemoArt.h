// DemoArt: the pictures of the demo floor. Each one is looked up by name in the loaded atlases
// first (the art baker's output); when it is missing a soft placeholder is drawn in code and kept
// in the atlas "DemoPlaceholders", so a second boot reuses it. Placeholder animals are a body, a
// head facing left, ears, an eye and, for dressed levels, a scarf in the element's colour, tinted
// per species and sized per level.
#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace zoomix {

struct AnimalData;

namespace DemoArt {

// The soft colour of a species (placeholders, list icons).
Color SpeciesColor(int speciesId);
// Walking scale of a level: babies small, adults large.
float LevelScale(int level);

// The animal's baked picture (through AnimalManager) or its placeholder.
SpritePtr AnimalPicture(const AnimalData& data);
// Sky with soft far hills, `width` x `height` world units; the baked background `bakedName` when loaded.
SpritePtr Background(const std::string& bakedName, float width, float height);
// The meadow the animals walk on: the baked ground `bakedName`, or a rounded grass patch.
SpritePtr Ground(const std::string& bakedName, float width, float height);
// Tree parts: the baked tree `bakedName` (whole picture, pivot at its base) or nullptr.
SpritePtr BakedTree(const std::string& bakedName);
SpritePtr Shadow(float width);
// UI icons: the baked coin / diamond, or round placeholders.
SpritePtr CoinIcon();
SpritePtr DiamondIcon();

}  // namespace DemoArt

}  // namespace zoomix
