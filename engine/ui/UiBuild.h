// UiBuild: short helpers that build plain panels in code: a centred box, a coloured rounded image,
// a one-line label and a text button. For the simple panels of services and developer entry
// points; the game's own screens have their art.
#pragma once
#include <string>

#include "engine/core/Math.h"

namespace zoomix {

class Button;
class Image;
class RectTransform;
class Text;
class Transform;

namespace UiBuild {

// A box of `size` at `at` from the parent's centre (anchors and pivot in the middle).
RectTransform* Box(const std::string& name, Transform& parent, Vector2 at, Vector2 size);
// The same from another point of the parent (`anchor` 0..1 on each axis; pivot in the middle).
RectTransform* Box(const std::string& name, Transform& parent, Vector2 anchor, Vector2 at, Vector2 size);
Image* Paint(RectTransform* box, Color color, float cornerRadius, bool takesPointers);
Text* Label(RectTransform* box, const std::string& text, float size, Color color, bool bold);
// A rounded button with a centred caption (child "Label").
Button* TextButton(const std::string& name, Transform& parent, Vector2 at, Vector2 size, const std::string& caption,
                   Color color);
// A full-window dark backdrop that takes every pointer.
Image* Backdrop(Transform& parent, float alpha);

}  // namespace UiBuild
}  // namespace zoomix
