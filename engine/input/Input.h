// Input: pointer events (mouse and touch), raw touches, keys and typed text.
//
// Pointers. SDL mouse and finger events (or injected ones, in tests) are queued and dispatched once a
// frame in the Engine's BeforeUpdate phase. A press goes first to the registered UI layers, topmost
// first (IPointerLayer::HitTest); when none takes it, to the world: the collider under the main
// camera whose renderer draws on top among the hits of the camera ray, and from there to every
// IPointerHandler component of that collider's object. A press captures the pointer: drag, release
// and click go to what took the press, even when its collider is switched off or the handler ignored
// the press. Drag comes at most once a frame per pointer, with the latest position.
//
// Screen positions are pixels with the origin at the bottom-left, y up (Camera uses the same).
//
// Touches. Raw touch data for gestures: fingers on the screen, and the left mouse button held as
// touch 0 on a desktop (so desktop play feeds the same counters).
//
// Keys and text. GetKeyDown is true in the frame after the key went down; TextInput() is the text
// typed since the last frame (UTF-8), delivered while StartTextInput is on.
#pragma once
#include <string>

#include "engine/core/Math.h"

namespace zoomix {

class GameObject;

enum class KeyCode {
  None,
  Space,
  BackQuote,
  Escape,
  Return,
  Backspace,
  Delete,
  Tab,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  Home,
  End,
  A, C, V, X, Z,  // with Ctrl: select all, copy, paste, cut, undo in text fields
  LeftControl,
  RightControl,
  LeftShift,
  RightShift,
  F1,
  F2,
  F3,
  Count
};

struct PointerEventData {
  int pointerId = 0;            // 0 for the mouse's left button; fingers count up from 1
  Vector2 position{};           // now, screen pixels
  Vector2 pressPosition{};      // where the press happened
  Vector2 delta{};              // movement since the last event delivered for this pointer
  Vector2 scrollDelta{};        // wheel steps (scroll events only), y positive away from the user
  bool dragging = false;        // moved beyond the drag threshold since the press
  bool eligibleForClick = true; // a release now would be a click (not dragged beyond the threshold)
  GameObject* pressedObject = nullptr;  // world object that took the press (world events only)
};

// World objects: a component implementing this on an object with a collider receives its pointer.
class IPointerHandler {
 public:
  virtual ~IPointerHandler() = default;
  virtual void OnPointerDown(const PointerEventData& /*e*/) {}
  virtual void OnPointerDrag(const PointerEventData& /*e*/) {}
  virtual void OnPointerUp(const PointerEventData& /*e*/) {}
  // After OnPointerUp, when the release is a click over the pressed collider.
  virtual void OnPointerClick(const PointerEventData& /*e*/) {}
};

// A screen-space layer (a UI canvas) that takes pointers before the world.
class IPointerLayer {
 public:
  virtual ~IPointerLayer() = default;
  // Larger is on top and is asked first (the drawing order of canvases).
  virtual int PointerLayerOrder() const = 0;
  // True when something of the layer that takes or blocks pointers is under the point. A true
  // answer at a press captures the pointer for this layer and keeps the world from seeing it.
  virtual bool HitTest(Vector2 screenPosition) const = 0;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
  virtual void OnPointerDrag(const PointerEventData& e) = 0;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
  // After OnPointerUp when e.eligibleForClick; the layer checks what is under the release.
  virtual void OnPointerClick(const PointerEventData& /*e*/) {}
  // Mouse wheel over the layer (only when HitTest is true at the pointer).
  virtual void OnScroll(const PointerEventData& /*e*/) {}
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{};        // screen pixels
  Vector2 deltaPosition{};   // movement in pixels during the last frame
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // Hooks dispatch into the Engine's BeforeUpdate phase (again after Engine::Reset).
  static void Install();
  // Drops queued events, pointer captures, touches, keys and layers (tests).
  static void Reset();

  // UI layers; a layer removes itself before it is destroyed.
  static void AddPointerLayer(IPointerLayer* layer);
  static void RemovePointerLayer(IPointerLayer* layer);

  // Test and harness injection (the same path as SDL events). pointerId 0 is the mouse.
  static void InjectPointerDown(Vector2 screenPosition, int pointerId = 0);
  static void InjectPointerMove(Vector2 screenPosition, int pointerId = 0);
  static void InjectPointerUp(Vector2 screenPosition, int pointerId = 0);
  static void InjectScroll(Vector2 screenPosition, Vector2 wheel);
  static void InjectKeyDown(KeyCode key);
  static void InjectKeyUp(KeyCode key);
  static void InjectText(const std::string& utf8);

  // Runs the queued events now (the Engine hook calls it once a frame).
  static void Dispatch();

  // Pointer state.
  static Vector2 mousePosition();
  static bool GetMouseButton(int button);       // 0 = left
  static bool GetMouseButtonDown(int button);   // went down in the last dispatched frame
  static bool GetMouseButtonUp(int button);
  // True while pointer `pointerId` is captured by a UI layer (a press on UI).
  static bool IsPointerOverUi(int pointerId = 0);

  // Touches.
  static int touchCount();
  static Touch GetTouch(int index);   // index < touchCount(); a default Touch otherwise

  // Keys.
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // Down or auto-repeated in the last frame (held Backspace in a text field).
  static bool GetKeyDownOrRepeat(KeyCode key);
  static const std::string& TextInput();
  static void StartTextInput();
  static void StopTextInput();
  static bool textInputActive();
  // Clipboard (paste into text fields); empty when unavailable.
  static std::string GetClipboardText();
  static void SetClipboardText(const std::string& utf8);

  // Movement (pixels) beyond which a press becomes a drag and no longer clicks.
  static float dragThreshold();
  static void SetDragThreshold(float pixels);
};

}  // namespace zoomix
