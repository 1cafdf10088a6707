#include "game/script/PluginsManager.h"

#include "game/script/ScriptCommand.h"
#include "game/state/PlayerManager.h"

namespace zoomix {

void PluginsManager::Awake() {
  if (!ClaimInstance()) return;
  DontDestroyOnLoad(&gameObject());
  // Purchases run their item scripts through this runner; it stays for the whole run.
  PlayerManager::SetItemScriptRunner(&ScriptCommand::Execute);
  ScriptCommand::Execute("initLua()", "plugins");
}

void PluginsManager::OnDestroy() { ReleaseInstance(); }

}  // namespace zoomix
