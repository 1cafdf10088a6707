// Graphic: something a canvas draws in its box: the base of Image and Text. It has a colour (with
// alpha, which fades use), a raycast-target switch (whether it takes and blocks pointers) and a
// draw version that changes whenever its picture changes, so an unchanged UI costs no redraw.
// Selectables tint their target graphic through SetStateTint without touching its own colour.
#pragma once
#include "engine/core/ChangeCounters.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/core/Math.h"

namespace zoomix {

class RectTransform;
struct UiDrawContext;

class Graphic : public UiBehaviour {
 public:
  unsigned uiRoles() const override { return kGraphic; }

  Color color() const { return color_; }
  void SetColor(Color c);
  float alpha() const { return color_.a; }
  void SetAlpha(float a);
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }
  // Multiplies the colour when drawing (a button's pressed or disabled colour).
  Color stateTint() const { return stateTint_; }
  void SetStateTint(Color c);

  // The element's box (added on first use when the object has none).
  RectTransform* rectTransform();

  // Draws the graphic; the context carries the device, the inherited alpha, greying and clipping.
  virtual void Draw(UiDrawContext& context) = 0;
  // Whether a point in local space hits the graphic (its box by default).
  virtual bool HitTest(Vector2 localPoint);

  unsigned drawVersion() const { return drawVersion_; }

 protected:
  void MarkChanged() {
    ++drawVersion_;
    NoteUiLayoutChange();
  }
  // A change of how the element is drawn only (its colour): no box moves or resizes.
  void MarkAppearanceChanged() {
    ++drawVersion_;
    ChangeCounters::UiAppearanceChanged();
  }
  // Called after the colour changed (a label re-renders when its RGB changes, not its alpha).
  virtual void OnColorChanged(Color /*previous*/) {}
  // colour x state tint x the inherited alpha.
  Color DrawColor(const UiDrawContext& context) const;

 private:
  RectTransform* rect_ = nullptr;
  Color color_ = Color::white();
  Color stateTint_ = Color::white();
  bool raycastTarget_ = true;
  unsigned drawVersion_ = 1;
};

}  // namespace zoomix
