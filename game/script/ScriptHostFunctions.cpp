/*
 * Turns script calls such as setspawntime(3, 2) into calls on the player manager. Apart from
 * initLua, the registered functions pass their name and a captureless lambda to one shared helper,
 * which reads two integers, looks the manager up at call time, and turns a refusal or an exception
 * into a Lua error.
 */
#include "game/script/ScriptHostFunctions.h"

#include <cstdio>
#include <exception>
#include <limits>

#include <lua.hpp>

#include "game/script/LuaSandbox.h"
#include "game/state/PlayerManager.h"

namespace zoomix {
namespace {

// Lua reports errors with longjmp, which skips C++ destructors: argument checks come first, the
// game call runs in its own scope (so nothing with a destructor is alive), and only then is an
// error raised.
int IntArg(lua_State* L, int index) {
  const lua_Integer value = luaL_checkinteger(L, index);
  // Checked before the cast, which would otherwise change the value: 2147483647 passes, 2147483648
  // raises an argument error.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    return luaL_argerror(L, index, "out of the 32-bit range");
  }
  return static_cast<int>(value);
}

// False: the manager could not carry the call out (no such zone, world or species).
using ManagerCall = bool (*)(PlayerManager&, int, int);

int CallManager(lua_State* L, const char* name, ManagerCall call) {
  const int a = IntArg(L, 1);
  const int b = IntArg(L, 2);
  // A plain array, since the jump out of luaL_error would skip a string's destructor. Empty text
  // means success; snprintf cuts messages at 255 characters.
  char error[256] = {0};
  {
    PlayerManager* manager = PlayerManager::Instance();
    if (!manager) {
      std::snprintf(error, sizeof error, "no player manager");
    } else {
      // No C++ exception may travel through the interpreter's C frames, so each is reduced to text
      // here.
      try {
        if (!call(*manager, a, b)) std::snprintf(error, sizeof error, "%s(%d, %d) cannot be carried out", name, a, b);
      } catch (const std::exception& e) {
        std::snprintf(error, sizeof error, "%s", e.what());
      } catch (...) {
        std::snprintf(error, sizeof error, "unknown failure in a game function");
      }
    }
  }
  // The text is passed as an argument, so a percent sign in it is not read as a format.
  if (error[0] != '\0') return luaL_error(L, "%s", error);
  return 0;
}

// Does nothing, but must exist: the startup script calls it, and calling a nil global would fail.
int InitLua(lua_State* /*L*/) { return 0; }

int SetSpawnTime(lua_State* L) {
  return CallManager(L, "setspawntime", [](PlayerManager& m, int zone, int level) { return m.SetSpawnTimeLevel(zone, level); });
}
int SetSpawnQuality(lua_State* L) {
  return CallManager(L, "setspawnquality", [](PlayerManager& m, int zone, int level) { return m.SetSpawnQualityLevel(zone, level); });
}
int SetJailLevel(lua_State* L) {
  return CallManager(L, "setJailLevel", [](PlayerManager& m, int zone, int level) { return m.SetJailQualityLevel(zone, level); });
}
int SetKeeper(lua_State* L) {
  return CallManager(L, "setKeeper", [](PlayerManager& m, int zone, int level) { return m.SetGardenerLevel(zone, level); });
}
int BuyAnimal(lua_State* L) {
  return CallManager(L, "buyAnimal", [](PlayerManager& m, int id, int level) { return m.BuyAnimal(id, level); });
}
int BuyDecoration(lua_State* L) {
  return CallManager(L, "buyDecoration", [](PlayerManager& m, int id, int decor) { return m.BuyDecoration(id, decor); });
}
int SetTreeLevel(lua_State* L) {
  return CallManager(L, "setTreeLevel", [](PlayerManager& m, int world, int level) { return m.SetTreeLevel(world, level); });
}

}  // namespace

void RegisterScriptHostFunctions(LuaSandbox& sandbox) {
  sandbox.Register("initLua", InitLua);
  // Without a manager the names below stay nil, so a script calling one fails.
  if (!PlayerManager::Instance()) return;
  sandbox.Register("setspawntime", SetSpawnTime);
  sandbox.Register("setspawnquality", SetSpawnQuality);
  sandbox.Register("setJailLevel", SetJailLevel);
  sandbox.Register("setKeeper", SetKeeper);
  sandbox.Register("buyAnimal", BuyAnimal);
  sandbox.Register("buyDecoration", BuyDecoration);
  sandbox.Register("setTreeLevel", SetTreeLevel);
}

}  // namespace zoomix
