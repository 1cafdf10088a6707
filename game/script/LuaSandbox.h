// LuaSandbox: one fresh, limited Lua interpreter for a single script run. It opens only the base,
// string, table and math libraries, removes the file loaders, lets `load` take text chunks only,
// replaces `print` with the game log (bounded per run), and stops the script when it goes over its
// limits.
//
// How the limits hold: the run has one work budget, counted in VM instructions, and everything a
// script can make the interpreter do is charged to it: instructions (a count hook), bytes allocated,
// collections, every library call with an estimate of its loop (LuaWorkCharges), every call of a game
// function. Each step between two looks at the budget is bounded by the memory limit, and a wall-time
// deadline catches the work one VM instruction can do on its own (comparing two long strings), so a
// run ends shortly after its deadline whatever it does. A stopped run stays stopped: every further
// instruction and library call raises the limit error again, and pcall, xpcall and load hand it on
// instead of catching it. Finalizers (__gc) are refused, because Lua runs them with hooks off where no
// limit can stop them, and at lua_close after the run. Host functions work only while Run runs.
#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "game/script/ScriptLimits.h"

struct lua_State;

namespace zoomix {

class LuaSandbox {
 public:
  using HostFunction = int (*)(lua_State*);
  struct Budget;  // the run's book-keeping, shared with the allocator and the hook

  explicit LuaSandbox(const ScriptLimits& limits);
  ~LuaSandbox();
  LuaSandbox(const LuaSandbox&) = delete;
  LuaSandbox& operator=(const LuaSandbox&) = delete;

  // False when the interpreter could not even be created (no memory).
  bool valid() const { return state_ != nullptr; }
  // Adds a game function; each call is charged and refused once the run has ended.
  void Register(const char* name, HostFunction fn);
  // Runs the text as one chunk; one run per sandbox. False with `error` filled when it does not
  // compile, raises an error, or goes over a limit (also when the script caught the limit error).
  bool Run(const std::string& script, const std::string& chunkName, std::string* error);

  // Bytes of allocation or scanning that count as one instruction.
  static constexpr double kBytesPerInstruction = 16.0;

  // Adds work to the run's budget; over the budget or past the deadline it stops the run and raises
  // the limit's error (a Lua error: call it only where nothing with a destructor is alive).
  static void ChargeWork(lua_State* L, double instructions);
  // Raises the limit's error again when the run has been stopped (after a call that may catch it).
  static void RaiseIfStopped(lua_State* L);
  // Bytes the interpreter holds now (what a full collection walks).
  static std::size_t MemoryInUse(lua_State* L);

 private:
  std::unique_ptr<Budget> budget_;
  lua_State* state_ = nullptr;
  bool ran_ = false;
};

}  // namespace zoomix
