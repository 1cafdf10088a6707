// SdlInput: turns SDL events into Input's queue: the left mouse button as pointer 0, fingers as
// pointers 1, 2, ... (mouse events SDL makes up from touches are ignored), wheel, keys, typed text.
// Positions become screen pixels (bottom-left origin) of the renderer's output.
#pragma once

#include "engine/input/Input.h"

union SDL_Event;

namespace zoomix::SdlInput {

// outputWidth/Height: the renderer's output in pixels; windowWidth/Height: the window in SDL's
// window coordinates (they differ on high-density displays).
void Feed(const SDL_Event& event, int windowWidth, int windowHeight, int outputWidth, int outputHeight);
// True for the event kinds Feed handles (the main loop treats them as activity).
bool IsInputEvent(const SDL_Event& event);

// An overlay that takes input before the game (the developer console): Feed passes it every event
// first, with the same sizes, and drops the event when it returns true. nullptr: none.
using EventFilter = bool (*)(const SDL_Event& event, int windowWidth, int windowHeight, int outputWidth,
                             int outputHeight);
void SetEventFilter(EventFilter filter);
// The engine's key for an SDL key code (SDL_Keycode); KeyCode::None for keys the engine does not read.
KeyCode KeyFromSdl(int sdlKeycode);

}  // namespace zoomix::SdlInput
