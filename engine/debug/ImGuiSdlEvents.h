// ImGuiSdlEvents: SDL events into the current ImGui context's input state, and the decision which
// events the overlay keeps from the game. The mouse and the first finger are ImGui's pointer; a
// press over an overlay window belongs to the overlay until its release. Keys and typed text go to
// the overlay only while one of its text fields is active.
#pragma once

union SDL_Event;

namespace zoomix::ImGuiSdlEvents {

// Sets up the key map and clipboard of the current context.
void Init();
// Forgets pressed buttons and keys (a new context).
void Reset();
// Feeds the event; true when the game must not see it. Sizes as for SdlInput::Feed.
bool Handle(const SDL_Event& event, int windowWidth, int windowHeight, int outputWidth, int outputHeight);
// Before ImGui::NewFrame: latched presses, modifier keys, starting or stopping SDL text input.
void BeginFrame();

}  // namespace zoomix::ImGuiSdlEvents
