// DressToggleController: an element tab of the dressing room: drawn in grey while off and in its
// own colours while on; turning it on plays the button sound.
#pragma once
#include "game/shops/ToggleController.h"

namespace zoomix {

class Image;

class DressToggleController : public ToggleController {
 public:
  Image* image = nullptr;
  void SetUI() override;
};

}  // namespace zoomix
