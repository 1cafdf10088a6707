// RectMask2D: clips everything under its object to its box (a scroll view's viewport), for drawing
// and for pointers alike: a cell scrolled out of view can be neither seen nor tapped. Mask is the
// same clip, with the choice of hiding the object's own picture (the classic "mask graphic").
#pragma once
#include "engine/ui/UiBehaviour.h"

namespace zoomix {

class RectMask2D : public UiBehaviour {
 public:
  unsigned uiRoles() const override { return kMask; }
};

class Mask : public RectMask2D {
 public:
  bool showMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool on) { showMaskGraphic_ = on; }

 private:
  bool showMaskGraphic_ = true;
};

}  // namespace zoomix
