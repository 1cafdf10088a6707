// PlaceholderSprites: pictures drawn in code until baked art exists: filled circles, ellipses and
// rounded rectangles with a darker rim and an anti-aliased edge, each with a physics outline that
// follows its shape. Registered in the atlas "Placeholders" so Sprites::Get finds them by name.
//
//   SpritePtr cat = PlaceholderSprites::Ellipse("cat", 1.2f, 1.0f, Color(0.9f, 0.6f, 0.2f));
#pragma once
#include <string>

#include "engine/render/Sprite.h"

namespace zoomix {

namespace PlaceholderSprites {

constexpr float kPixelsPerUnit = 100.0f;

// Sizes in world units; pivot as a fraction of the picture from its bottom-left (centre by default).
SpritePtr Circle(const std::string& name, float diameter, Color fill, Vector2 pivot = {0.5f, 0.5f});
SpritePtr Ellipse(const std::string& name, float width, float height, Color fill, Vector2 pivot = {0.5f, 0.5f});
SpritePtr RoundedRect(const std::string& name, float width, float height, float cornerRadius, Color fill,
                      Vector2 pivot = {0.5f, 0.5f});

}  // namespace PlaceholderSprites

}  // namespace zoomix
