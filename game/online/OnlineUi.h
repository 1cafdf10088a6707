// Small builders for the online dialogs and their button, drawn with the baked interface kit
// (POPUP, BUTTON_PRIMARY, BUTTON_SECONDARY, BUTTON_CLOSE; a plain colour when the art is missing).
#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace zoomix {

class Button;
class Canvas;
class GameObject;
class InputField;
class Text;
class Transform;
struct Color;

namespace online_ui {

// A screen-space canvas above the main screen and the showcase.
Canvas* MakeCanvas(const std::string& name, int sortingOrder = 60);
// A dimmed full-screen backdrop with a centred popup panel of `size`; the panel's transform.
Transform* MakePopup(Transform* canvas, Vector2 size);
Text* MakeLabel(const std::string& name, Transform* parent, Vector2 at, Vector2 size, float fontSize);
Button* MakeButton(const std::string& name, Transform* parent, Vector2 at, Vector2 size, const std::string& label,
                   const char* sprite, std::function<void()> onClick);
// A one-line text field with a placeholder; `masked` shows dots instead of the text (passwords).
InputField* MakeField(const std::string& name, Transform* parent, Vector2 at, const std::string& placeholder,
                      bool masked);

}  // namespace online_ui
}  // namespace zoomix
