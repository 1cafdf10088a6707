// ImGuiSdlEvents: presses are latched until the next frame, so a click or a key tap that begins
// and ends between two frames is still seen by the overlay.
#include "engine/debug/ImGuiSdlEvents.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <string>

#include "engine/debug/DebugUi.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"

namespace zoomix::ImGuiSdlEvents {

namespace {

struct State {
  bool mouseDown[3] = {false, false, false};
  bool mousePressed[3] = {false, false, false};
  bool pointerOwned = false;        // the overlay took the current press
  SDL_FingerID finger = 0;          // the finger acting as the pointer
  bool fingerActive = false;
  bool keyDown[512] = {};
  bool keyPressed[512] = {};
  bool dropNextText = false;        // the pass-through key's typed character
  bool startedTextInput = false;    // the overlay turned SDL text input on
  std::string clipboard;
};

State& S() {
  static State s;
  return s;
}

const char* GetClipboard(void* /*user*/) {
  S().clipboard = Input::GetClipboardText();
  return S().clipboard.c_str();
}

void SetClipboard(void* /*user*/, const char* text) { Input::SetClipboardText(text ? text : ""); }

// True when the point (output pixels) is over a window of the overlay that is on screen now.
bool OverWindow(ImVec2 p) {
  ImGuiContext* g = ImGui::GetCurrentContext();
  if (!g) return false;
  for (ImGuiWindow* w : g->Windows) {
    if (w->WasActive && !w->Hidden && w->Rect().Contains(p)) return true;
  }
  return false;
}

int ButtonIndex(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// A press at p: the overlay takes it when p is over one of its windows. ImGui's own capture flag
// is not asked: it was set at the last frame's hover, and the pointer may have moved since.
bool Press(ImVec2 p, int button) {
  State& s = S();
  ImGuiIO& io = ImGui::GetIO();
  io.MousePos = p;
  const bool take = s.pointerOwned || OverWindow(p);
  if (!take) return false;
  s.mouseDown[button] = true;
  s.mousePressed[button] = true;
  s.pointerOwned = true;
  return true;
}

bool Release(ImVec2 p, int button) {
  State& s = S();
  ImGui::GetIO().MousePos = p;
  s.mouseDown[button] = false;
  const bool owned = s.pointerOwned;
  if (!s.mouseDown[0] && !s.mouseDown[1] && !s.mouseDown[2]) s.pointerOwned = false;
  return owned;
}

bool IsPassThrough(SDL_Keycode key) {
  const KeyCode pass = DebugUi::passThroughKey();
  return pass != KeyCode::None && SdlInput::KeyFromSdl(key) == pass;
}

}  // namespace

void Init() {
  ImGuiIO& io = ImGui::GetIO();
  io.KeyMap[ImGuiKey_Tab] = SDL_SCANCODE_TAB;
  io.KeyMap[ImGuiKey_LeftArrow] = SDL_SCANCODE_LEFT;
  io.KeyMap[ImGuiKey_RightArrow] = SDL_SCANCODE_RIGHT;
  io.KeyMap[ImGuiKey_UpArrow] = SDL_SCANCODE_UP;
  io.KeyMap[ImGuiKey_DownArrow] = SDL_SCANCODE_DOWN;
  io.KeyMap[ImGuiKey_PageUp] = SDL_SCANCODE_PAGEUP;
  io.KeyMap[ImGuiKey_PageDown] = SDL_SCANCODE_PAGEDOWN;
  io.KeyMap[ImGuiKey_Home] = SDL_SCANCODE_HOME;
  io.KeyMap[ImGuiKey_End] = SDL_SCANCODE_END;
  io.KeyMap[ImGuiKey_Insert] = SDL_SCANCODE_INSERT;
  io.KeyMap[ImGuiKey_Delete] = SDL_SCANCODE_DELETE;
  io.KeyMap[ImGuiKey_Backspace] = SDL_SCANCODE_BACKSPACE;
  io.KeyMap[ImGuiKey_Space] = SDL_SCANCODE_SPACE;
  io.KeyMap[ImGuiKey_Enter] = SDL_SCANCODE_RETURN;
  io.KeyMap[ImGuiKey_Escape] = SDL_SCANCODE_ESCAPE;
  io.KeyMap[ImGuiKey_KeyPadEnter] = SDL_SCANCODE_KP_ENTER;
  io.KeyMap[ImGuiKey_A] = SDL_SCANCODE_A;
  io.KeyMap[ImGuiKey_C] = SDL_SCANCODE_C;
  io.KeyMap[ImGuiKey_V] = SDL_SCANCODE_V;
  io.KeyMap[ImGuiKey_X] = SDL_SCANCODE_X;
  io.KeyMap[ImGuiKey_Y] = SDL_SCANCODE_Y;
  io.KeyMap[ImGuiKey_Z] = SDL_SCANCODE_Z;
  io.GetClipboardTextFn = GetClipboard;
  io.SetClipboardTextFn = SetClipboard;
  io.ClipboardUserData = nullptr;
}

void Reset() {
  State& s = S();
  const bool started = s.startedTextInput;
  s = State{};
  s.startedTextInput = started;
}

bool Handle(const SDL_Event& e, int windowW, int windowH, int outW, int outH) {
  if (!ImGui::GetCurrentContext()) return false;
  State& s = S();
  ImGuiIO& io = ImGui::GetIO();
  const float sx = windowW > 0 ? float(outW) / float(windowW) : 1.0f;
  const float sy = windowH > 0 ? float(outH) / float(windowH) : 1.0f;
  auto fromWindow = [&](int x, int y) { return ImVec2(float(x) * sx, float(y) * sy); };
  auto fromFinger = [&](float x, float y) { return ImVec2(x * float(outW), y * float(outH)); };
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      io.MousePos = fromWindow(e.motion.x, e.motion.y);
      return s.pointerOwned;
    case SDL_MOUSEBUTTONDOWN: {
      const int b = ButtonIndex(e.button.button);
      if (e.button.which == SDL_TOUCH_MOUSEID || b < 0) return false;
      return Press(fromWindow(e.button.x, e.button.y), b);
    }
    case SDL_MOUSEBUTTONUP: {
      const int b = ButtonIndex(e.button.button);
      if (e.button.which == SDL_TOUCH_MOUSEID || b < 0) return false;
      return Release(fromWindow(e.button.x, e.button.y), b);
    }
    case SDL_MOUSEWHEEL:
      if (e.wheel.which == SDL_TOUCH_MOUSEID || !OverWindow(io.MousePos)) return false;
      io.MouseWheelH += e.wheel.preciseX;
      io.MouseWheel += e.wheel.preciseY;
      return true;
    case SDL_FINGERDOWN:
      if (s.fingerActive || s.pointerOwned) return false;
      if (!Press(fromFinger(e.tfinger.x, e.tfinger.y), 0)) return false;
      s.finger = e.tfinger.fingerId;
      s.fingerActive = true;
      return true;
    case SDL_FINGERMOTION:
      if (!s.fingerActive || e.tfinger.fingerId != s.finger) return false;
      io.MousePos = fromFinger(e.tfinger.x, e.tfinger.y);
      return true;
    case SDL_FINGERUP:
      if (!s.fingerActive || e.tfinger.fingerId != s.finger) return false;
      s.fingerActive = false;
      Release(fromFinger(e.tfinger.x, e.tfinger.y), 0);
      io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);  // a lifted finger hovers nothing
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = e.type == SDL_KEYDOWN;
      if (IsPassThrough(e.key.keysym.sym)) {
        if (down && io.WantTextInput) s.dropNextText = true;
        return false;
      }
      const int code = e.key.keysym.scancode;
      const bool inRange = code >= 0 && code < 512;
      // A release always reaches the overlay so that no key stays held in it.
      if (!down && inRange) s.keyDown[code] = false;
      if (!io.WantCaptureKeyboard && !io.WantTextInput) return false;
      if (down && inRange) {
        s.keyDown[code] = true;
        s.keyPressed[code] = true;
      }
      return true;
    }
    case SDL_TEXTINPUT:
      if (s.dropNextText) {
        s.dropNextText = false;
        return false;
      }
      if (!io.WantTextInput) return false;
      io.AddInputCharactersUTF8(e.text.text);
      return true;
    default:
      return false;
  }
}

void BeginFrame() {
  State& s = S();
  ImGuiIO& io = ImGui::GetIO();
  for (int i = 0; i < 3; ++i) {
    io.MouseDown[i] = s.mouseDown[i] || s.mousePressed[i];
    s.mousePressed[i] = false;
  }
  // A key tapped between two frames is held for one frame; its release shows in the next.
  for (int k = 0; k < 512; ++k) {
    io.KeysDown[k] = s.keyDown[k] || s.keyPressed[k];
    s.keyPressed[k] = false;
  }
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    const SDL_Keymod mod = SDL_GetModState();
    io.KeyCtrl = (mod & KMOD_CTRL) != 0;
    io.KeyShift = (mod & KMOD_SHIFT) != 0;
    io.KeyAlt = (mod & KMOD_ALT) != 0;
    io.KeySuper = (mod & KMOD_GUI) != 0;
    // SDL sends typed text only while text input is on; the overlay turns it on for its own field
    // and off again afterwards unless a game text field still wants it.
    if (io.WantTextInput && !SDL_IsTextInputActive()) {
      SDL_StartTextInput();
      s.startedTextInput = true;
    } else if (!io.WantTextInput && s.startedTextInput) {
      s.startedTextInput = false;
      if (!Input::textInputActive()) SDL_StopTextInput();
    }
  }
}

}  // namespace zoomix::ImGuiSdlEvents
