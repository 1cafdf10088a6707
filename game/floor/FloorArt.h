// FloorArt: the pictures of the zoo floor by their baked names (tools/baker, PictureNames.h), with a
// plain placeholder of a given size when the build has no baked art, so the floor still plays
// (touch outlines, ground boxes) and shows something where a picture belongs.
#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace zoomix {

struct AnimalData;

namespace FloorArt {

// The baked picture `name`, or a rounded placeholder of width x height world units in `tint`.
SpritePtr Get(const std::string& name, float width, float height, Color tint, Vector2 pivot = {0.5f, 0.5f});
// The animal's picture in the element it wears (AnimalManager), or a placeholder sized by level.
SpritePtr AnimalPicture(const AnimalData& data);
// Frames PREFIX1..PREFIXcount that exist among the loaded pictures.
std::vector<std::string> FrameNames(const std::string& prefix, int count);

}  // namespace FloorArt

}  // namespace zoomix
