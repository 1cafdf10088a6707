// LuaSandbox: one fresh, limited Lua interpreter for a single script run. It opens only the base,
// string, table and math libraries, removes the file loaders, lets `load` take text chunks only,
// replaces `print` with the game log, and stops the script when it goes over its instruction or
// memory limit (library calls that loop inside C are charged their work, see LuaWorkCharges).
// Host functions are added with Register before Run.
#pragma once
#include <string>

#include "game/script/ScriptLimits.h"

struct lua_State;

namespace zoomix {

class LuaSandbox {
 public:
  using HostFunction = int (*)(lua_State*);

  explicit LuaSandbox(const ScriptLimits& limits);
  ~LuaSandbox();
  LuaSandbox(const LuaSandbox&) = delete;
  LuaSandbox& operator=(const LuaSandbox&) = delete;

  // False when the interpreter could not even be created (no memory).
  bool valid() const { return state_ != nullptr; }
  void Register(const char* name, HostFunction fn);
  // Runs the text as one chunk. False with `error` filled when it does not compile, raises an
  // error, or goes over a limit (also when the script caught the limit error itself).
  bool Run(const std::string& script, const std::string& chunkName, std::string* error);

  // Adds work to the run's instruction count; over the limit it raises the limit's error (a Lua
  // error: call it only where nothing with a destructor is alive). Used by the instruction hook and
  // by the library functions whose single call can do unbounded work.
  static void ChargeWork(lua_State* L, double instructions);

  // Book-keeping shared with the allocator and the instruction hook (public for those C callbacks).
  struct Budget {
    std::size_t used = 0;
    std::size_t limit = 0;
    std::int64_t instructions = 0;
    std::int64_t maxInstructions = 0;
    bool memoryExceeded = false;
    bool instructionsExceeded = false;
  };

 private:
  Budget budget_{};
  lua_State* state_ = nullptr;
};

}  // namespace zoomix
