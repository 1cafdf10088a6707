// InterfaceKit: building blocks of the game's screens from the baked interface pictures (atlas
// "Interface", names in tools/baker/PictureNames.h). Each helper makes one UI object under a parent
// with its box, picture, label or button, so a screen's layout code reads as a list of placed
// elements. A picture the build lacks draws as a plain rounded box of the fallback colour, so a
// screen stays usable without baked art.
//
//   RectTransform* bar = InterfaceKit::Box("BottomBar", root, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 220});
//   Image* back = InterfaceKit::Picture(*bar, "PANEL", Color(1, 0.9f, 0.7f));
//   Text* label = InterfaceKit::Label(*bar, "Shop", 36, TextAnchor::MiddleCenter);
#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/TextAnchor.h"

namespace zoomix {

class Button;
class Image;
class RectTransform;
class Text;
class Transform;

namespace InterfaceKit {

inline constexpr const char* kAtlas = "Interface";

// The picture of the interface atlas, or of any loaded atlas when the interface has none by that
// name; nullptr when no atlas has it.
SpritePtr Sprite(const std::string& name);

// A UI object with its box: anchors, pivot, anchored position and size delta.
RectTransform* Box(const std::string& name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                   Vector2 position, Vector2 size);
// A box filling its parent, less `inset` on every side.
RectTransform* Fill(const std::string& name, Transform& parent, float inset = 0.0f);

// An image of the picture on the box's object; without the picture a rounded box in `fallback`.
Image* Picture(RectTransform& box, const std::string& pictureName, Color fallback);
// A plain rounded box in `color` (dimming layers, bars).
Image* Plain(RectTransform& box, Color color, float cornerRadius = 0.0f);

// A label filling `box` (its own child object), in the current language's ordinary font, white
// with a dark outline unless told otherwise. It takes no pointers.
Text* Label(RectTransform& box, const std::string& text, float size, TextAnchor align = TextAnchor::MiddleCenter,
            Color color = Color::white(), bool outline = true);

// A button on the box's object (its picture is the button's graphic).
Button* MakeButton(RectTransform& box);

// The ordinary font of the current language (font 0 of the text table).
std::string OrdinaryFont();

}  // namespace InterfaceKit

}  // namespace zoomix
