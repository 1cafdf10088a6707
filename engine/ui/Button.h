// Button: a control with an onClick event and two independent switches, as the game uses them:
//   shown or hidden - the GameObject's active flag (SetActive); a hidden button is neither drawn
//                     nor tapped;
//   usable or greyed - SetInteractable; a greyed button is drawn in greyscale (its whole subtree,
//                     label included) and ignores taps.
// Either can change without touching the other.
#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace zoomix {

class Button : public Selectable, public IUiClickHandler {
 public:
  Event<>& onClick() { return onClick_; }

  // A tap from code (tests, tutorials): runs onClick when the button is usable and shown.
  void Click();

  // On by default: a greyed button draws in greyscale.
  bool greyWhenDisabled() const { return greyWhenDisabled_; }
  void SetGreyWhenDisabled(bool on) { greyWhenDisabled_ = on; }

  void OnPointerClick(const PointerEventData& e) override;
  // Drawn greyed now: not usable (here or through a canvas group above) and greying is on.
  bool isGreyed() const { return greyWhenDisabled_ && !IsInteractable(); }

  unsigned uiRoles() const override { return kGreying; }
  bool GreysSubtree(bool groupsAllowInteraction) const override {
    return greyWhenDisabled_ && !(interactable() && groupsAllowInteraction);
  }

 private:
  Event<> onClick_;
  bool greyWhenDisabled_ = true;
};

}  // namespace zoomix
