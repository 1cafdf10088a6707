// SdlInput: SDL event translation.
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <vector>

#include "engine/input/Input.h"

namespace zoomix {

// Translates SDL events into calls on Input. Feed offers each event to the installed filter first,
// then converts its position to output pixels with y up and passes it on through Input's Inject
// functions. Key codes go through MapKey, and SDL's finger ids through a table that turns them
// into small pointer numbers. That table lives between calls and changes when a finger goes down
// or up, so a finger's events have to come in the order down, moves, up.
void InjectKeyRepeat(KeyCode key);  // Input.cpp

namespace SdlInput {

namespace {

KeyCode MapKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_BACKQUOTE: return KeyCode::BackQuote;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_AC_BACK: return KeyCode::Escape;  // the phone's back button
    case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_a: return KeyCode::A;
    case SDLK_c: return KeyCode::C;
    case SDLK_v: return KeyCode::V;
    case SDLK_x: return KeyCode::X;
    case SDLK_z: return KeyCode::Z;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_F1: return KeyCode::F1;
    case SDLK_F2: return KeyCode::F2;
    case SDLK_F3: return KeyCode::F3;
    default: return KeyCode::None;
  }
}

// Hands out a reference, so SetEventFilter writes and Feed reads the same variable; it is nullptr
// until a filter is set.
EventFilter& Filter() {
  static EventFilter filter = nullptr;
  return filter;
}

// Fingers get small pointer ids in the order they touch; an id is free again after its release.
std::vector<SDL_FingerID>& Fingers() {
  static std::vector<SDL_FingerID> fingers;
  return fingers;
}

// The pointer id is the finger's slot plus one, which leaves 0 to the mouse. With create set, a
// new finger takes the first slot holding -1 before the table grows; otherwise an unknown finger
// gives -1. Example: fingers 70 and 71 get ids 1 and 2; once 70 lifts, a new finger 72 gets 1
// while 71 keeps 2.
int FingerPointer(SDL_FingerID f, bool create) {
  auto& fingers = Fingers();
  for (std::size_t i = 0; i < fingers.size(); ++i) {
    if (fingers[i] == f) return static_cast<int>(i) + 1;
  }
  if (!create) return -1;
  for (std::size_t i = 0; i < fingers.size(); ++i) {
    if (fingers[i] == -1) {
      fingers[i] = f;
      return static_cast<int>(i) + 1;
    }
  }
  fingers.push_back(f);
  return static_cast<int>(fingers.size());
}

}  // namespace

// These kinds match the cases of Feed one for one; a kind added there has to be added here too.
bool IsInputEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP: case SDL_MOUSEMOTION: case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN: case SDL_FINGERUP: case SDL_FINGERMOTION:
    case SDL_KEYDOWN: case SDL_KEYUP: case SDL_TEXTINPUT:
      return true;
    default:
      return false;
  }
}

void SetEventFilter(EventFilter filter) { Filter() = filter; }

KeyCode KeyFromSdl(int sdlKeycode) { return MapKey(static_cast<SDL_Keycode>(sdlKeycode)); }

void Feed(const SDL_Event& e, int windowW, int windowH, int outW, int outH) {
  // This runs before finger ids are given out: when the filter takes a new finger's press, later
  // moves and the release find no id and are dropped too.
  if (Filter() && Filter()(e, windowW, windowH, outW, outH)) return;
  // A window 800 wide with an output of 1600 gives 2, so x 100 becomes 200. A window size of zero
  // falls back to 1 instead of dividing by zero.
  const float sx = windowW > 0 ? float(outW) / windowW : 1.0f;
  const float sy = windowH > 0 ? float(outH) / windowH : 1.0f;
  // SDL's window y grows downward, hence the subtraction: with outH 1200 and sy 2, window y 100
  // becomes 1000.
  auto fromWindow = [&](int x, int y) { return Vector2(x * sx, outH - y * sy); };
  // Finger positions are fractions of the window, so they scale by the output size directly: y
  // 0.25 at outH 1200 becomes 900.
  auto fromFinger = [&](float x, float y) { return Vector2(x * outW, (1.0f - y) * outH); };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Without the SDL_TOUCH_MOUSEID test a touch would arrive twice, as pointer 0 and as its own
      // finger pointer.
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        Input::InjectPointerDown(fromWindow(e.button.x, e.button.y), 0);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        Input::InjectPointerUp(fromWindow(e.button.x, e.button.y), 0);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) Input::InjectPointerMove(fromWindow(e.motion.x, e.motion.y), 0);
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      int mx = 0, my = 0;
      SDL_GetMouseState(&mx, &my);
      // A flipped wheel reports its steps with the opposite sign; multiplying by -1 turns them
      // back.
      const float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      Input::InjectScroll(fromWindow(mx, my), Vector2(e.wheel.preciseX * dir, e.wheel.preciseY * dir));
      break;
    }
    case SDL_FINGERDOWN:
      Input::InjectPointerDown(fromFinger(e.tfinger.x, e.tfinger.y), FingerPointer(e.tfinger.fingerId, true));
      break;
    case SDL_FINGERMOTION: {
      // No slot is created here, so a move without a recorded press is ignored.
      const int id = FingerPointer(e.tfinger.fingerId, false);
      if (id > 0) Input::InjectPointerMove(fromFinger(e.tfinger.x, e.tfinger.y), id);
      break;
    }
    case SDL_FINGERUP: {
      const int id = FingerPointer(e.tfinger.fingerId, false);
      if (id > 0) {
        Input::InjectPointerUp(fromFinger(e.tfinger.x, e.tfinger.y), id);
        // The slot is marked free, not erased: erasing would shift the later fingers and change
        // their pointer ids in mid-drag.
        Fingers()[static_cast<std::size_t>(id - 1)] = -1;
      }
      break;
    }
    case SDL_KEYDOWN: {
      const KeyCode k = MapKey(e.key.keysym.sym);
      if (k == KeyCode::None) break;
      // SDL reports a held key as further key-down events; they are kept apart so that a repeat
      // does not pass for a new press.
      if (e.key.repeat) {
        InjectKeyRepeat(k);
      } else {
        Input::InjectKeyDown(k);
      }
      break;
    }
    case SDL_KEYUP: {
      const KeyCode k = MapKey(e.key.keysym.sym);
      if (k != KeyCode::None) Input::InjectKeyUp(k);
      break;
    }
    case SDL_TEXTINPUT:
      Input::InjectText(e.text.text);
      break;
    default:
      break;
  }
}

}  // namespace SdlInput
}  // namespace zoomix
