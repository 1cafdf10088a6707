// The game functions that scripts may call. `initLua` is always there; the player-manager functions
// (`setspawntime`, `setspawnquality`, `setJailLevel`, `setKeeper`, `buyAnimal`, `buyDecoration`,
// `setTreeLevel`) only while a PlayerManager exists, bound to that one.
#pragma once

namespace zoomix {

class LuaSandbox;

void RegisterScriptHostFunctions(LuaSandbox& sandbox);

}  // namespace zoomix
