// LuckyWheelPanel: on the lucky wheel's panel object; each time the panel is shown it has the
// wheel manager refresh its buttons, the animals of the two animal segments and the icons.
#pragma once
#include "engine/core/Component.h"
#include "game/screens/LuckyWheelManager.h"

namespace zoomix {

class LuckyWheelPanel : public Component {
 public:
  void OnEnable() override {
    if (LuckyWheelManager* manager = LuckyWheelManager::Instance()) manager->FetchData();
  }
};

}  // namespace zoomix
