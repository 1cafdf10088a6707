#include "game/script/LuaWorkCharges.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <lua.hpp>

#include "game/script/LuaSandbox.h"

namespace zoomix {
namespace {

using Estimate = double (*)(lua_State*);

// Length of a string argument (numbers are turned into short strings by the library).
double TextLength(lua_State* L, int index) {
  if (lua_type(L, index) == LUA_TSTRING) return static_cast<double>(lua_rawlen(L, index));
  return lua_type(L, index) == LUA_TNUMBER ? 40.0 : 0.0;
}

// Worst case of Lua's backtracking matcher: every quantified item (and %b, %f, back references) may
// retry at each of the n + 1 places, for each of the n + 1 start places; each optional item
// doubles the tries; each step compares up to the pattern's length.
double PatternWork(lua_State* L) {
  const double n = TextLength(L, 1);
  if (lua_type(L, 2) != LUA_TSTRING) return n;  // the library raises its own error
  std::size_t m = 0;
  const char* p = lua_tolstring(L, 2, &m);
  int repeats = 1;  // the start places
  int optional = 0;
  for (std::size_t i = 0; i < m; ++i) {
    if (p[i] == '%' && i + 1 < m) {
      const char c = p[++i];
      if (c == 'b' || c == 'f' || (c >= '1' && c <= '9')) ++repeats;
    } else if (p[i] == '*' || p[i] == '+' || p[i] == '-') {
      ++repeats;
    } else if (p[i] == '?') {
      ++optional;
    }
  }
  return std::pow(n + 1.0, repeats) * std::pow(2.0, optional) * static_cast<double>(m + 1);
}

// string.find with its fourth argument on compares plainly: at most every start place times the
// pattern's length.
double FindWork(lua_State* L) {
  if (!lua_toboolean(L, 4)) return PatternWork(L);
  return (TextLength(L, 1) + 1.0) * (TextLength(L, 2) + 1.0);
}

// string.rep: copies of an empty text take no memory, so the memory limit does not bound them.
double RepWork(lua_State* L) {
  const double copies = lua_isinteger(L, 2) ? static_cast<double>(lua_tointeger(L, 2)) : 0.0;
  const double size = TextLength(L, 1) + (lua_type(L, 3) == LUA_TSTRING ? TextLength(L, 3) : 0.0);
  return size == 0.0 ? std::max(0.0, copies) : 0.0;
}

// table.move(a1, f, e, t): e - f + 1 element moves.
double MoveWork(lua_State* L) {
  if (!lua_isinteger(L, 2) || !lua_isinteger(L, 3)) return 0.0;
  return std::max(0.0, static_cast<double>(lua_tointeger(L, 3)) - static_cast<double>(lua_tointeger(L, 2)) + 1.0);
}

// table.insert and table.remove shift up to the list's length (as # sees it, __len included).
double ShiftWork(lua_State* L) {
  if (lua_type(L, 1) != LUA_TTABLE) return 0.0;
  lua_len(L, 1);
  const double length = lua_isinteger(L, -1) ? static_cast<double>(lua_tointeger(L, -1)) : 0.0;
  lua_pop(L, 1);
  return std::max(0.0, length);
}

template <Estimate kEstimate>
int Charged(lua_State* L) {
  LuaSandbox::ChargeWork(L, kEstimate(L));
  const int args = lua_gettop(L);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, args, LUA_MULTRET);
  return lua_gettop(L);
}

void Wrap(lua_State* L, const char* library, const char* name, lua_CFunction wrapper) {
  lua_getglobal(L, library);
  lua_getfield(L, -1, name);
  lua_pushcclosure(L, wrapper, 1);
  lua_setfield(L, -2, name);
  lua_pop(L, 1);
}

}  // namespace

void ChargeLibraryWork(lua_State* L) {
  Wrap(L, LUA_STRLIBNAME, "find", Charged<FindWork>);
  for (const char* name : {"match", "gmatch", "gsub"}) Wrap(L, LUA_STRLIBNAME, name, Charged<PatternWork>);
  Wrap(L, LUA_STRLIBNAME, "rep", Charged<RepWork>);
  Wrap(L, LUA_TABLIBNAME, "move", Charged<MoveWork>);
  Wrap(L, LUA_TABLIBNAME, "insert", Charged<ShiftWork>);
  Wrap(L, LUA_TABLIBNAME, "remove", Charged<ShiftWork>);
}

}  // namespace zoomix
