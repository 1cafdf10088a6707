// LuaWorkCharges: the guards of the library functions a script can reach. The instruction hook sees
// only VM instructions, but a library call runs in C, and some loop inside one call (pattern matching
// backtracks, string.rep of empty strings, table.concat or table.sort over a length a __len gives,
// load reading a reader's pieces, a full collection). Every library function is therefore replaced
// by a guard that charges its work to the run's budget before it runs (one instruction, or an upper
// estimate of its loop taken from its arguments converted as Lua converts them: floats with an
// integral value, numeric strings, __len results), calls it on the same stack frame (so its errors
// still name it and where it was called), and raises the limit error again when the run was stopped
// meanwhile, so that pcall, xpcall, load and library loops that call back cannot swallow it.
// Rules that keep the budget whole are here as well: setmetatable refuses finalizers (Lua runs them
// with hooks off), load takes text chunks only, collectgarbage offers "count", "collect", "step" and
// "isrunning" and no tuning of the collector.
#pragma once

struct lua_State;

namespace zoomix {

// Guards every library C function (without upvalues) of the globals, the string, table and math
// libraries and the string metatable of L. Call once, after the libraries are opened.
void GuardLibraries(lua_State* L);

}  // namespace zoomix
