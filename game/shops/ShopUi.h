// ShopUi: the small builders the shop panels are laid out with on the 1080 x 1920 reference: boxes,
// pictures from the baked interface kit (atlas "Interface"; a plain rounded box stands in when the
// picture is not loaded, as in tests without baked art), labels, and buttons with a caption.
#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace zoomix {

class Button;
class Image;
class RectTransform;
class Text;
class Transform;

namespace shopui {

// Colours of the shop panels.
Color PanelColor();
Color InkColor();      // dark text on light cells
Color CellColor();
Color PriceRed();

// A box anchored at one point of its parent, centred on `at` with `size`.
RectTransform* Box(const std::string& name, Transform& parent, Vector2 anchor, Vector2 at, Vector2 size);
// A box stretched inside its parent with the given edge distances (left, bottom, right, top).
RectTransform* Fill(const std::string& name, Transform& parent, float left, float bottom, float right, float top);
// The kit picture `spriteName` on the box, or a rounded box of `fallback` colour without it.
Image* KitImage(RectTransform* box, const char* spriteName, Color fallback, float radius = 24.0f);
Image* PlainImage(RectTransform* box, Color color, float radius = 0.0f);
Text* Label(RectTransform* box, float size, Color color, bool bold, TextAnchor alignment);
// A button with a kit face and a centred caption (returned through `caption` when asked).
Button* KitButton(RectTransform* box, const char* spriteName, Color fallback, const std::string& text, float textSize,
                  Text** caption = nullptr);

}  // namespace shopui
}  // namespace zoomix
