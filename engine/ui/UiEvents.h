// Pointer events of the UI. A component implements the interfaces of the events it wants; the event
// system sends each event to the nearest object, from the one under the pointer up through its
// parents, that has a handler for it (so a drag on a button inside a list scrolls the list).
// Positions are screen pixels, origin bottom-left, y up (Input's PointerEventData).
//
// Press and release go to the object that took the press (press capture); a click is a release over
// that same object when the pointer never moved beyond the drag threshold. When a drag starts on
// an object other than the pressed one, the press is released at once and no click follows.
#pragma once
#include "engine/input/Input.h"

namespace zoomix {

class IUiPressHandler {
 public:
  virtual ~IUiPressHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};

class IUiClickHandler {
 public:
  virtual ~IUiClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};

class IUiDragHandler {
 public:
  virtual ~IUiDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& e) = 0;
  virtual void OnDrag(const PointerEventData& e) = 0;
  virtual void OnEndDrag(const PointerEventData& e) = 0;
  // At the press that may become this handler's drag (a gliding list stops under the finger).
  virtual void OnInitializePotentialDrag(const PointerEventData& /*e*/) {}
  // False: the drag starts at the first movement (a slider follows the finger at once).
  virtual bool UsesDragThreshold() const { return true; }
};

class IUiScrollHandler {
 public:
  virtual ~IUiScrollHandler() = default;
  virtual void OnScroll(const PointerEventData& e) = 0;
};

// Told when a press lands anywhere else in the UI or the world (a text field ends its editing).
class IUiDeselectHandler {
 public:
  virtual ~IUiDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

}  // namespace zoomix
