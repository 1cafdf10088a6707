#include "game/script/LuaSandbox.h"

#include <cstdlib>

#include <lua.hpp>

#include "engine/core/Log.h"
#include "game/script/LuaWorkCharges.h"

namespace zoomix {
namespace {

// How often (in VM instructions) the count hook looks at the budget.
constexpr int kHookInterval = 1000;

void* BudgetAlloc(void* ud, void* ptr, std::size_t osize, std::size_t nsize) {
  auto* budget = static_cast<LuaSandbox::Budget*>(ud);
  // With ptr null, osize names the kind of object, not a size.
  const std::size_t oldSize = ptr ? osize : 0;
  if (nsize == 0) {
    std::free(ptr);
    budget->used -= oldSize;
    return nullptr;
  }
  if (nsize > oldSize && budget->used - oldSize + nsize > budget->limit) {
    budget->memoryExceeded = true;
    return nullptr;  // Lua turns this into a "not enough memory" error
  }
  void* block = std::realloc(ptr, nsize);
  if (block) budget->used = budget->used - oldSize + nsize;
  return block;
}

LuaSandbox::Budget* BudgetOf(lua_State* L) {
  void* ud = nullptr;
  lua_getallocf(L, &ud);
  return static_cast<LuaSandbox::Budget*>(ud);
}

void CountHook(lua_State* L, lua_Debug* /*ar*/) {
  LuaSandbox::ChargeWork(L, BudgetOf(L)->instructionsExceeded ? 1.0 : static_cast<double>(kHookInterval));
}

// print(...): the arguments as text, separated by tabs, as one line of the game log.
int LogPrint(lua_State* L) {
  const int n = lua_gettop(L);
  luaL_Buffer buffer;
  luaL_buffinit(L, &buffer);
  for (int i = 1; i <= n; ++i) {
    if (i > 1) luaL_addchar(&buffer, '\t');
    luaL_tolstring(L, i, nullptr);
    luaL_addvalue(&buffer);
  }
  luaL_pushresult(&buffer);
  std::size_t length = 0;
  const char* text = lua_tolstring(L, -1, &length);
  Log::Info(std::string(text, length));
  return 0;
}

// load(chunk [, name [, mode [, env]]]) with the mode forced to text: compiled chunks are refused.
int TextOnlyLoad(lua_State* L) {
  const int n = lua_gettop(L);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_pushvalue(L, 1);
  if (n >= 2) {
    lua_pushvalue(L, 2);
  } else {
    lua_pushnil(L);
  }
  lua_pushliteral(L, "t");
  int args = 3;
  if (n >= 4) {  // only an env that was really passed: an absent one keeps the global table
    lua_pushvalue(L, 4);
    ++args;
  }
  lua_call(L, args, LUA_MULTRET);
  return lua_gettop(L) - n;
}

void OpenLibraries(lua_State* L) {
  luaL_requiref(L, LUA_GNAME, luaopen_base, 1);
  luaL_requiref(L, LUA_STRLIBNAME, luaopen_string, 1);
  luaL_requiref(L, LUA_TABLIBNAME, luaopen_table, 1);
  luaL_requiref(L, LUA_MATHLIBNAME, luaopen_math, 1);
  lua_pop(L, 4);

  // The base library can still reach files through these.
  for (const char* name : {"dofile", "loadfile", "require"}) {
    lua_pushnil(L);
    lua_setglobal(L, name);
  }
  lua_getglobal(L, "load");
  lua_pushcclosure(L, TextOnlyLoad, 1);
  lua_setglobal(L, "load");
  lua_register(L, "print", LogPrint);
  ChargeLibraryWork(L);
}

// Opening the libraries can itself run out of memory; do it under protection.
int ProtectedOpen(lua_State* L) {
  OpenLibraries(L);
  return 0;
}

}  // namespace

void LuaSandbox::ChargeWork(lua_State* L, double instructions) {
  Budget* budget = BudgetOf(L);
  const double left = static_cast<double>(budget->maxInstructions - budget->instructions);
  if (!budget->instructionsExceeded && instructions <= left) {
    budget->instructions += static_cast<std::int64_t>(instructions);
    return;
  }
  budget->instructions = budget->maxInstructions + 1;
  budget->instructionsExceeded = true;
  // From now on the hook raises at every instruction, so a script that catches the error (in a
  // pcall inside a loop) meets it again in its own loop and cannot go on.
  lua_sethook(L, CountHook, LUA_MASKCOUNT, 1);
  luaL_error(L, "instruction limit of %I reached", static_cast<lua_Integer>(budget->maxInstructions));
}

LuaSandbox::LuaSandbox(const ScriptLimits& limits) {
  budget_.limit = limits.maxMemoryBytes;
  budget_.maxInstructions = limits.maxInstructions;
  state_ = lua_newstate(BudgetAlloc, &budget_);
  if (!state_) return;
  lua_pushcfunction(state_, ProtectedOpen);
  if (lua_pcall(state_, 0, 0, 0) != LUA_OK) {
    lua_close(state_);
    state_ = nullptr;
    return;
  }
  lua_sethook(state_, CountHook, LUA_MASKCOUNT, kHookInterval);
}

LuaSandbox::~LuaSandbox() {
  if (state_) lua_close(state_);
}

void LuaSandbox::Register(const char* name, HostFunction fn) {
  if (!state_) return;
  lua_register(state_, name, fn);
}

bool LuaSandbox::Run(const std::string& script, const std::string& chunkName, std::string* error) {
  if (!state_) {
    if (error) *error = "the interpreter could not be created";
    return false;
  }
  const std::string name = "=" + chunkName;
  int status = luaL_loadbufferx(state_, script.data(), script.size(), name.c_str(), "t");
  if (status == LUA_OK) status = lua_pcall(state_, 0, 0, 0);
  if (status == LUA_OK && !budget_.memoryExceeded && !budget_.instructionsExceeded) return true;

  if (error) {
    if (budget_.instructionsExceeded) {
      *error = "instruction limit of " + std::to_string(budget_.maxInstructions) + " reached";
    } else if (budget_.memoryExceeded) {
      *error = "memory limit of " + std::to_string(budget_.limit) + " bytes reached";
    } else {
      const char* message = lua_tostring(state_, -1);
      *error = message ? message : "error object is not a string";
    }
  }
  lua_settop(state_, 0);
  return false;
}

}  // namespace zoomix
