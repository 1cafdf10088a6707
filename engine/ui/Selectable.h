// Selectable: the base of controls (Button, Toggle, Slider, InputField): an interactable switch
// (combined with the canvas groups above), a pressed state, and a colour tint of its target graphic
// for each state. Not interactable means it ignores pointers.
#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiEvents.h"

namespace zoomix {

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  // White by default: a greyed control shows the grey material instead of a darker tint.
  Color disabledColor = Color::white();
  bool operator==(const ColorBlock&) const = default;
};

class Selectable : public UiBehaviour, public IUiPressHandler {
 public:
  unsigned uiRoles() const override { return 0; }

  void OnEnable() override;
  void OnDisable() override;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Interactable here and allowed by every canvas group above.
  bool IsInteractable() const;

  // The graphic tinted by state; defaults to a Graphic on the same object.
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& colors);

  bool isPressed() const { return pressed_; }
  // Marks the control highlighted (pointer over it, or chosen by the game).
  void SetHighlighted(bool on);

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;

 protected:
  void UpdateVisual();

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  bool highlighted_ = false;
  ColorBlock colors_{};
  mutable Handle<Graphic> target_;
  bool targetSet_ = false;
};

}  // namespace zoomix
