// UiEventSystem: the pointer layer of all canvases. Input asks it first whether a press lands on
// UI (a raycast-target graphic, topmost canvas and last-drawn element first, inside the clips of
// masks and under groups that take pointers); when it does, the press and everything that follows
// from it (drag, release, click) is routed here as described in UiEvents.h, and the world never
// sees it. It also tracks the selected control (the text field being edited).
#pragma once
#include "engine/core/Handle.h"
#include "engine/input/Input.h"

namespace zoomix {

class Component;
class GameObject;

class UiEventSystem final : public IPointerLayer {
 public:
  static UiEventSystem& Get();

  // The topmost raycast target under a screen point, or nullptr.
  static GameObject* Raycast(Vector2 screenPosition);

  int PointerLayerOrder() const override;
  bool HitTest(Vector2 screenPosition) const override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerDrag(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;
  void OnScroll(const PointerEventData& e) override;

  // The control that takes typed text (a text field), or nullptr.
  Component* selected() const { return selected_.Get(); }
  void SetSelected(Component* component);

  // Forgets every pointer and the selection (tests, scene changes).
  void Reset();

 private:
  struct PointerState {
    bool down = false;
    Handle<GameObject> pressObject;  // the nearest object with a press or click handler
    Handle<GameObject> dragObject;   // the nearest object with a drag handler
    bool dragging = false;
    bool pressCancelled = false;     // a drag started elsewhere: released early, no click
    bool clickPending = false;
  };
  static constexpr int kMaxPointers = 16;
  PointerState& State(int pointerId);

  PointerState pointers_[kMaxPointers]{};
  Handle<Component> selected_;
};

}  // namespace zoomix
