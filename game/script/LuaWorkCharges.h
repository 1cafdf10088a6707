// LuaWorkCharges: the instruction limit counts VM instructions only, but a few library functions
// do unbounded work inside one call (pattern matching backtracks, string.rep of empty strings,
// table.move over absent ranges, table.insert and table.remove shifting a long list). These are
// replaced by wrappers that charge an upper estimate of that work to the run's instruction budget
// before calling the original, so a hostile call ends with the instruction-limit error instead of
// hanging the game.
#pragma once

struct lua_State;

namespace zoomix {

// Wraps the functions above in the already opened string and table libraries of L.
void ChargeLibraryWork(lua_State* L);

}  // namespace zoomix
