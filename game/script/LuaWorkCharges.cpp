#include "game/script/LuaWorkCharges.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include <lua.hpp>

#include "game/script/LuaSandbox.h"

namespace zoomix {
namespace {

using Estimate = double (*)(lua_State*);
constexpr double kBytesPerInstruction = LuaSandbox::kBytesPerInstruction;

// ---- the guard ---------------------------------------------------------------------------------

lua_CFunction OriginalOf(lua_State* L) {
  return reinterpret_cast<lua_CFunction>(lua_touserdata(L, lua_upvalueindex(1)));
}

// Charges the call, runs the library function kept in upvalue 1 on this frame, and hands a limit
// error on even when the function caught it.
int CallOriginal(lua_State* L, double work) {
  LuaSandbox::ChargeWork(L, 1.0 + work);
  const int results = OriginalOf(L)(L);
  LuaSandbox::RaiseIfStopped(L);
  return results;
}

template <Estimate kEstimate>
int Charged(lua_State* L) {
  return CallOriginal(L, kEstimate(L));
}

void PushGuard(lua_State* L, lua_CFunction original, lua_CFunction guard) {
  lua_pushlightuserdata(L, reinterpret_cast<void*>(original));
  lua_pushcclosure(L, guard, 1);
}

bool HasUpvalues(lua_State* L, int index) {
  if (lua_getupvalue(L, index, 1) == nullptr) return false;
  lua_pop(L, 1);
  return true;
}

// ---- reading arguments as the library will -----------------------------------------------------

double Scan(std::size_t bytes) { return static_cast<double>(bytes) / kBytesPerInstruction; }

// Length of a string argument; a number is turned into its text in place, as the library does.
double TextLength(lua_State* L, int index) {
  const int type = lua_type(L, index);
  if (type != LUA_TSTRING && type != LUA_TNUMBER) return 0.0;
  std::size_t length = 0;
  lua_tolstring(L, index, &length);
  return static_cast<double>(length);
}

// The integer luaL_checkinteger / luaL_optinteger will read: integers, floats with an integral value
// and numeric strings (whose conversion reads the whole string, so that is charged first). False when
// the library will refuse the argument and raise its own error.
bool IntegerArg(lua_State* L, int index, lua_Integer fallback, lua_Integer* value) {
  if (lua_isnoneornil(L, index)) {
    *value = fallback;
    return true;
  }
  if (lua_type(L, index) == LUA_TSTRING) LuaSandbox::ChargeWork(L, Scan(lua_rawlen(L, index)));
  int isInteger = 0;
  *value = lua_tointegerx(L, index, &isInteger);
  return isInteger != 0;
}

// #value as luaL_len reads it (__len included, its result converted like an argument); -1 when the
// library will not get a length from it.
double LengthOf(lua_State* L, int index) {
  const int type = lua_type(L, index);
  if (type == LUA_TSTRING) return static_cast<double>(lua_rawlen(L, index));
  if (type != LUA_TTABLE) return -1.0;
  lua_len(L, index);
  lua_Integer length = 0;
  const bool valid = !lua_isnil(L, -1) && IntegerArg(L, lua_gettop(L), 0, &length);
  lua_pop(L, 1);
  return valid ? static_cast<double>(length) : -1.0;
}

double Count(double first, double last) { return last >= first ? last - first + 1.0 : 0.0; }

// ---- estimates ---------------------------------------------------------------------------------

double NoLoop(lua_State* /*L*/) { return 0.0; }

// Functions that walk their arguments (string.char, math.max, select, table.pack).
double ArgumentCount(lua_State* L) { return static_cast<double>(lua_gettop(L)); }

// Functions that read whole strings (tonumber's conversion, rawequal's comparison, the arithmetic of
// numeric strings).
double StringScan(lua_State* L) {
  double work = 0.0;
  for (int i = 1; i <= std::min(lua_gettop(L), 2); ++i) {
    if (lua_type(L, i) == LUA_TSTRING) work += Scan(lua_rawlen(L, i));
  }
  return work;
}

double SelectWork(lua_State* L) { return ArgumentCount(L) + StringScan(L); }

// Worst case of Lua's backtracking matcher: every quantified item (and %b, %f, back references) may
// retry at each of the n + 1 places, for each of the n + 1 start places; each optional item doubles
// the tries; each step compares up to the pattern's length.
double PatternWork(lua_State* L) {
  const double n = TextLength(L, 1);
  if (lua_type(L, 2) != LUA_TSTRING && lua_type(L, 2) != LUA_TNUMBER) return n;  // the library raises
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

// string.rep: copies of an empty text take no memory, so the memory limit does not bound them (other
// copies are charged as the allocation of their result).
double RepWork(lua_State* L) {
  lua_Integer copies = 0;
  if (!IntegerArg(L, 2, 0, &copies)) return 0.0;
  const double size = TextLength(L, 1) + (lua_isnoneornil(L, 3) ? 0.0 : TextLength(L, 3));
  return size == 0.0 && copies > 0 ? static_cast<double>(copies) : 0.0;
}

// string.byte(s, i, j): one result per byte of the range (negative places count from the end).
double ByteWork(lua_State* L) {
  const double length = TextLength(L, 1);
  lua_Integer i = 0;
  lua_Integer j = 0;
  if (!IntegerArg(L, 2, 1, &i) || !IntegerArg(L, 3, i, &j)) return 0.0;
  const double first = std::max(1.0, i < 0 ? length + static_cast<double>(i) + 1.0 : static_cast<double>(i));
  const double last = std::min(length, j < 0 ? length + static_cast<double>(j) + 1.0 : static_cast<double>(j));
  return Count(first, last);
}

// string.format and string.pack read their format and each argument once.
double FormatWork(lua_State* L) { return TextLength(L, 1) + ArgumentCount(L); }

// string.unpack reads its format and scans its data (zero-terminated strings).
double UnpackTextWork(lua_State* L) { return TextLength(L, 1) + Scan(static_cast<std::size_t>(TextLength(L, 2))); }

double FirstTextWork(lua_State* L) { return TextLength(L, 1); }

// table.concat(t, sep, i, j): one element each from i to j (default #t).
double ConcatWork(lua_State* L) {
  lua_Integer first = 0;
  lua_Integer last = 0;
  if (!IntegerArg(L, 3, 1, &first)) return 0.0;
  if (lua_isnoneornil(L, 4)) return Count(static_cast<double>(first), LengthOf(L, 1));
  return IntegerArg(L, 4, 0, &last) ? Count(static_cast<double>(first), static_cast<double>(last)) : 0.0;
}

// table.unpack(t, i, j): one result each from i to j (default #t).
double UnpackWork(lua_State* L) {
  lua_Integer first = 0;
  lua_Integer last = 0;
  if (!IntegerArg(L, 2, 1, &first)) return 0.0;
  if (lua_isnoneornil(L, 3)) return Count(static_cast<double>(first), LengthOf(L, 1));
  return IntegerArg(L, 3, 0, &last) ? Count(static_cast<double>(first), static_cast<double>(last)) : 0.0;
}

// table.move(a1, f, e, t): e - f + 1 element moves.
double MoveWork(lua_State* L) {
  lua_Integer first = 0;
  lua_Integer last = 0;
  if (lua_isnoneornil(L, 2) || lua_isnoneornil(L, 3)) return 0.0;  // the library raises
  if (!IntegerArg(L, 2, 0, &first) || !IntegerArg(L, 3, 0, &last)) return 0.0;
  return Count(static_cast<double>(first), static_cast<double>(last));
}

// table.insert and table.remove shift up to the list's length.
double ShiftWork(lua_State* L) { return std::max(0.0, LengthOf(L, 1)); }

// ---- functions with rules of their own ---------------------------------------------------------

// A comparison of table.sort: charged (strings by their length, '<' reads them), then the script's
// comparison (upvalue 1) or '<'.
int ChargedLess(lua_State* L) {
  double work = 1.0;
  if (lua_type(L, 1) == LUA_TSTRING && lua_type(L, 2) == LUA_TSTRING) {
    work += Scan(std::min(lua_rawlen(L, 1), lua_rawlen(L, 2)));
  }
  LuaSandbox::ChargeWork(L, work);
  if (lua_isnil(L, lua_upvalueindex(1))) {
    lua_pushboolean(L, lua_compare(L, 1, 2, LUA_OPLT));
    return 1;
  }
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, 1);
  return 1;
}

// table.sort(t, comp): n log n moves, and every comparison charged on its own (a comparison of long
// strings, or one that calls back, costs more than a move).
int GuardedSort(lua_State* L) {
  const double n = LengthOf(L, 1);
  const double work = n > 1.0 ? n * std::log2(n) : 0.0;
  if (lua_isnoneornil(L, 2) || lua_type(L, 2) == LUA_TFUNCTION) {
    lua_settop(L, 2);
    lua_pushvalue(L, 2);
    lua_pushcclosure(L, ChargedLess, 1);
    lua_replace(L, 2);
  }
  return CallOriginal(L, work);
}

// A reader of load: each piece it returns is charged by its length (the parser reads it).
int ChargedReader(lua_State* L) {
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_call(L, 0, 1);
  if (lua_type(L, -1) == LUA_TSTRING) LuaSandbox::ChargeWork(L, static_cast<double>(lua_rawlen(L, -1)));
  return 1;
}

// load(chunk [, name [, mode [, env]]]) with the mode forced to text (compiled chunks are refused)
// and the text charged by its length; an env only when one was really passed.
int GuardedLoad(lua_State* L) {
  double work = 0.0;
  if (lua_type(L, 1) == LUA_TFUNCTION) {
    lua_pushvalue(L, 1);
    lua_pushcclosure(L, ChargedReader, 1);
    lua_replace(L, 1);
  } else {
    work = TextLength(L, 1);
  }
  if (lua_gettop(L) < 3) lua_settop(L, 3);
  lua_pushliteral(L, "t");
  lua_replace(L, 3);
  return CallOriginal(L, work);
}

// setmetatable without finalizers: Lua marks an object for finalization when its metatable has a
// __gc field at this moment (a later one is ignored), so refusing it here keeps every finalizer out.
int GuardedSetmetatable(lua_State* L) {
  if (lua_type(L, 2) == LUA_TTABLE) {
    lua_pushliteral(L, "__gc");
    const bool finalizer = lua_rawget(L, 2) != LUA_TNIL;
    lua_pop(L, 1);
    if (finalizer) return luaL_error(L, "finalizers (__gc) are not available to scripts");
  }
  return CallOriginal(L, 0.0);
}

// collectgarbage: counting is free, a collection is charged the heap it walks, and the collector's
// tuning (which can make every allocation walk the heap) is not offered.
int GuardedCollectgarbage(lua_State* L) {
  const char* option = lua_isnoneornil(L, 1) ? "collect" : lua_type(L, 1) == LUA_TSTRING ? lua_tostring(L, 1) : nullptr;
  if (!option || std::strcmp(option, "count") == 0 || std::strcmp(option, "isrunning") == 0) {
    return CallOriginal(L, 0.0);  // a wrong option is the library's error
  }
  if (std::strcmp(option, "collect") == 0 || std::strcmp(option, "step") == 0) {
    return CallOriginal(L, Scan(LuaSandbox::MemoryInUse(L)));
  }
  return luaL_error(L, "collectgarbage(\"%s\") is not available to scripts", option);
}

// The message handler of xpcall. An error raised by the instruction hook leaves Lua's hooks off until
// the protected call unwinds, and the handler runs before that: a handler of a stopped run would run
// unchecked, so it is not called then (the error goes on unchanged, and the guard raises it again).
int GuardedHandler(lua_State* L) {
  LuaSandbox::ChargeWork(L, 1.0);  // raises when stopped: xpcall then reports an error in the handler
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, 1);
  return 1;
}

int GuardedXpcall(lua_State* L) {
  if (lua_type(L, 2) == LUA_TFUNCTION) {
    lua_pushvalue(L, 2);
    lua_pushcclosure(L, GuardedHandler, 1);
    lua_replace(L, 2);
  }
  return CallOriginal(L, 0.0);
}

// pairs and ipairs hand out a library iterator of their own (next, the ipairs step): it is guarded
// like the library's functions.
int GuardedIterator(lua_State* L) {
  const int results = CallOriginal(L, 0.0);
  const int first = lua_gettop(L) - results + 1;
  if (results >= 1 && lua_iscfunction(L, first) && !HasUpvalues(L, first)) {
    PushGuard(L, lua_tocfunction(L, first), Charged<NoLoop>);
    lua_replace(L, first);
  }
  return results;
}

// ---- which guard each function gets ------------------------------------------------------------

struct GuardEntry {
  const char* library;
  const char* name;
  lua_CFunction guard;
};

constexpr GuardEntry kGuards[] = {
    {LUA_GNAME, "load", GuardedLoad},
    {LUA_GNAME, "setmetatable", GuardedSetmetatable},
    {LUA_GNAME, "collectgarbage", GuardedCollectgarbage},
    {LUA_GNAME, "xpcall", GuardedXpcall},
    {LUA_GNAME, "pairs", GuardedIterator},
    {LUA_GNAME, "ipairs", GuardedIterator},
    {LUA_GNAME, "select", Charged<SelectWork>},
    {LUA_GNAME, "tonumber", Charged<StringScan>},
    {LUA_GNAME, "rawequal", Charged<StringScan>},
    {LUA_STRLIBNAME, "find", Charged<FindWork>},
    {LUA_STRLIBNAME, "match", Charged<PatternWork>},
    {LUA_STRLIBNAME, "gmatch", Charged<PatternWork>},
    {LUA_STRLIBNAME, "gsub", Charged<PatternWork>},
    {LUA_STRLIBNAME, "rep", Charged<RepWork>},
    {LUA_STRLIBNAME, "byte", Charged<ByteWork>},
    {LUA_STRLIBNAME, "char", Charged<ArgumentCount>},
    {LUA_STRLIBNAME, "format", Charged<FormatWork>},
    {LUA_STRLIBNAME, "pack", Charged<FormatWork>},
    {LUA_STRLIBNAME, "packsize", Charged<FirstTextWork>},
    {LUA_STRLIBNAME, "unpack", Charged<UnpackTextWork>},
    {LUA_TABLIBNAME, "concat", Charged<ConcatWork>},
    {LUA_TABLIBNAME, "unpack", Charged<UnpackWork>},
    {LUA_TABLIBNAME, "insert", Charged<ShiftWork>},
    {LUA_TABLIBNAME, "remove", Charged<ShiftWork>},
    {LUA_TABLIBNAME, "move", Charged<MoveWork>},
    {LUA_TABLIBNAME, "sort", GuardedSort},
    {LUA_TABLIBNAME, "pack", Charged<ArgumentCount>},
    {LUA_MATHLIBNAME, "max", Charged<ArgumentCount>},
    {LUA_MATHLIBNAME, "min", Charged<ArgumentCount>},
};

lua_CFunction GuardFor(const char* library, const char* name, lua_CFunction fallback) {
  for (const GuardEntry& entry : kGuards) {
    if (std::strcmp(entry.library, library) == 0 && std::strcmp(entry.name, name) == 0) return entry.guard;
  }
  return fallback;
}

// Replaces every C function without upvalues in the table at `table` by its guard. (Functions with
// upvalues, math.random and math.randomseed, do a fixed small amount of work.)
void GuardTable(lua_State* L, int table, const char* library, lua_CFunction fallback) {
  table = lua_absindex(L, table);
  lua_pushnil(L);
  while (lua_next(L, table) != 0) {
    const int value = lua_gettop(L);
    if (lua_type(L, value - 1) == LUA_TSTRING && lua_iscfunction(L, value) && !HasUpvalues(L, value)) {
      const lua_CFunction guard = GuardFor(library, lua_tostring(L, value - 1), fallback);
      lua_pushvalue(L, value - 1);  // the key
      PushGuard(L, lua_tocfunction(L, value), guard);
      lua_rawset(L, table);  // changing an existing field is allowed while traversing
    }
    lua_pop(L, 1);
  }
}

}  // namespace

void GuardLibraries(lua_State* L) {
  for (const char* library : {LUA_STRLIBNAME, LUA_TABLIBNAME, LUA_MATHLIBNAME}) {
    lua_getglobal(L, library);
    GuardTable(L, -1, library, Charged<NoLoop>);
    lua_pop(L, 1);
  }
  lua_pushglobaltable(L);
  GuardTable(L, -1, LUA_GNAME, Charged<NoLoop>);
  lua_pop(L, 1);
  // The arithmetic of numeric strings ("10" + 1) runs through the string metatable.
  lua_pushliteral(L, "");
  if (lua_getmetatable(L, -1)) {
    GuardTable(L, -1, "string metatable", Charged<StringScan>);
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
}

}  // namespace zoomix
