// PluginsManager: the script runner's app-wide object. It survives scene changes (a second one
// removes itself) and, when created, registers the item-script runner with the player manager and
// runs the script "initLua()" once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

namespace zoomix {

class PluginsManager : public Component, public Singleton<PluginsManager> {
 public:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace zoomix
