#include "game/script/PluginsManager.h"

#include "game/script/ScriptCommand.h"

namespace zoomix {

void PluginsManager::Awake() {
  if (!ClaimInstance()) return;
  DontDestroyOnLoad(&gameObject());
  ScriptCommand::Execute("initLua()", "plugins");
}

void PluginsManager::OnDestroy() { ReleaseInstance(); }

}  // namespace zoomix
