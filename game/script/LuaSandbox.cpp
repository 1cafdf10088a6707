#include "game/script/LuaSandbox.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <lua.hpp>

#include "engine/core/Log.h"
#include "game/script/LuaWorkCharges.h"

namespace zoomix {

// The run's book-keeping. The allocator sees it through its user pointer, everything else through
// lua_getallocf, so it is reachable from any C callback of the interpreter.
struct LuaSandbox::Budget {
  enum class Stop { None, Instructions, Time };

  ScriptLimits limits{};
  lua_State* state = nullptr;  // set once created; the allocator re-arms the hook through it
  bool running = false;        // host functions and print work only while Run runs
  std::size_t used = 0;
  std::int64_t instructions = 0;
  std::size_t allocationCarry = 0;  // allocated bytes not yet a whole instruction
  std::chrono::steady_clock::time_point deadline{};
  Stop stop = Stop::None;
  // An allocation refused by the memory limit. Lua collects and retries the same request once; only
  // when that retry fails too, or the refusal is not retried, did the script see a memory error.
  struct Refusal {
    bool pending = false;
    const void* ptr = nullptr;
    std::size_t osize = 0;
    std::size_t nsize = 0;
  } refusal{};
  bool memoryExceeded = false;
  std::size_t printBytesLeft = 0;
};

namespace {

using Budget = LuaSandbox::Budget;

// How often (in VM instructions) the count hook looks at the budget and the clock. Between two looks
// each instruction does at most a memory-bounded amount of work.
constexpr int kHookInterval = 100;
// The longest error message kept from a failed run.
constexpr std::size_t kMaxErrorBytes = 1024;

Budget* BudgetOf(lua_State* L) {
  void* ud = nullptr;
  lua_getallocf(L, &ud);
  return static_cast<Budget*>(ud);
}

void CountHook(lua_State* L, lua_Debug* /*ar*/) { LuaSandbox::ChargeWork(L, kHookInterval); }

// Marks the run stopped and lets the hook fire at every instruction, so the next one raises. Safe at
// any point (lua_sethook may be called asynchronously), also from inside the allocator.
void StopRun(Budget* budget, Budget::Stop reason) {
  if (budget->stop == Budget::Stop::None) budget->stop = reason;
  budget->instructions = budget->limits.maxInstructions + 1;
  if (budget->state) lua_sethook(budget->state, CountHook, LUA_MASKCOUNT, 1);
}

// Adds work without raising (the allocator cannot raise).
void AddWork(Budget* budget, double work) {
  if (std::isnan(work)) work = std::numeric_limits<double>::infinity();
  if (work <= 0.0 || budget->stop != Budget::Stop::None) return;
  const double left = static_cast<double>(budget->limits.maxInstructions - budget->instructions);
  if (work > left) {
    StopRun(budget, Budget::Stop::Instructions);
    return;
  }
  budget->instructions += static_cast<std::int64_t>(work);
}

void* BudgetAlloc(void* ud, void* ptr, std::size_t osize, std::size_t nsize) {
  auto* budget = static_cast<Budget*>(ud);
  // With ptr null, osize names the kind of object, not a size.
  const std::size_t oldSize = ptr ? osize : 0;
  if (nsize == 0) {
    std::free(ptr);
    budget->used -= oldSize;
    return nullptr;
  }
  if (nsize > oldSize) {
    Budget::Refusal& refusal = budget->refusal;
    const bool isRetry = refusal.pending && refusal.ptr == ptr && refusal.osize == osize && refusal.nsize == nsize;
    // used never exceeds the limit, so this cannot wrap around.
    if (nsize - oldSize > budget->limits.maxMemoryBytes - budget->used) {
      if (refusal.pending) budget->memoryExceeded = true;  // a failed retry, or a refusal not retried
      refusal = isRetry ? Budget::Refusal{} : Budget::Refusal{true, ptr, osize, nsize};
      // Lua answers with an emergency collection, which walks the whole heap.
      if (budget->running) AddWork(budget, static_cast<double>(budget->used) / LuaSandbox::kBytesPerInstruction);
      return nullptr;  // Lua turns this into a "not enough memory" error
    }
    if (refusal.pending) {
      if (!isRetry) budget->memoryExceeded = true;  // the refusal reached the script as an error
      refusal = Budget::Refusal{};
    }
    if (budget->running) {
      budget->allocationCarry += nsize - oldSize;
      const auto whole = static_cast<std::size_t>(LuaSandbox::kBytesPerInstruction);
      AddWork(budget, static_cast<double>(budget->allocationCarry / whole));
      budget->allocationCarry %= whole;
    }
  }
  void* block = std::realloc(ptr, nsize);
  if (block) budget->used = budget->used - oldSize + nsize;
  return block;
}

std::string StopMessage(const Budget& budget) {
  if (budget.stop == Budget::Stop::Time) {
    return "time limit of " + std::to_string(budget.limits.maxMilliseconds) + " ms reached";
  }
  return "instruction limit of " + std::to_string(budget.limits.maxInstructions) + " reached";
}

// The same text as StopMessage, raised without a std::string (the error skips destructors).
void RaiseStopped(lua_State* L, const Budget& budget) {
  if (budget.stop == Budget::Stop::Time) {
    luaL_error(L, "time limit of %I ms reached", static_cast<lua_Integer>(budget.limits.maxMilliseconds));
  }
  luaL_error(L, "instruction limit of %I reached", static_cast<lua_Integer>(budget.limits.maxInstructions));
}

// Pushes the first `keep` bytes of the string on top in its place.
void KeepPrefix(lua_State* L, const char* text, std::size_t keep) {
  lua_pushlstring(L, text, keep);
  lua_remove(L, -2);
}

// print(...): the arguments as text, separated by tabs, as one line of the game log. A line is cut at
// the longest line, and the run's output at its print budget; what is cut is said in the line.
int LogPrint(lua_State* L) {
  Budget* budget = BudgetOf(L);
  const int n = lua_gettop(L);
  LuaSandbox::ChargeWork(L, static_cast<double>(n));
  if (!budget->running || budget->printBytesLeft == 0) return 0;
  const std::size_t lineCap = std::min(budget->limits.maxPrintLineBytes, budget->printBytesLeft);
  std::size_t kept = 0;
  std::size_t cut = 0;
  luaL_Buffer buffer;
  luaL_buffinit(L, &buffer);
  for (int i = 1; i <= n; ++i) {
    if (i > 1) {
      if (kept < lineCap) {
        luaL_addchar(&buffer, '\t');
        ++kept;
      } else {
        ++cut;
      }
    }
    std::size_t length = 0;
    const char* text = luaL_tolstring(L, i, &length);
    const std::size_t room = lineCap - kept;
    if (length > room) {
      KeepPrefix(L, text, room);
      cut += length - room;
      length = room;
    }
    luaL_addvalue(&buffer);
    kept += length;
  }
  luaL_pushresult(&buffer);
  std::size_t length = 0;
  const char* text = lua_tolstring(L, -1, &length);
  // A print inside an argument's __tostring may have used up the budget meanwhile.
  if (length > budget->printBytesLeft) {
    cut += length - budget->printBytesLeft;
    length = budget->printBytesLeft;
  }
  if (length == 0 && cut > 0) return 0;
  budget->printBytesLeft -= length;
  // No Lua call below: nothing may raise while the strings are alive. A listener's exception must
  // not unwind through the interpreter's C frames either: the line is dropped then.
  try {
    std::string line(text, length);
    if (cut > 0) line += " [" + std::to_string(cut) + " bytes cut]";
    Log::Info(line);
    if (budget->printBytesLeft == 0) {
      Log::Warning("print output of this script reached its limit of " + std::to_string(budget->limits.maxPrintBytes) +
                   " bytes; the rest is not logged");
    }
  } catch (...) {
  }
  return 0;
}

// A game function: charged, and refused once the run has ended (a script's leftovers, whatever they
// are, cannot reach the game while the interpreter closes). The function itself is called on this
// frame, so its argument errors name it.
int HostCall(lua_State* L) {
  Budget* budget = BudgetOf(L);
  if (!budget->running) return luaL_error(L, "game functions can only be called while the script runs");
  LuaSandbox::ChargeWork(L, static_cast<double>(budget->limits.hostCallInstructions));
  const auto fn = reinterpret_cast<LuaSandbox::HostFunction>(lua_touserdata(L, lua_upvalueindex(1)));
  return fn(L);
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
  lua_register(L, "print", LogPrint);
  GuardLibraries(L);
}

// Opening the libraries can itself run out of memory; do it under protection.
int ProtectedOpen(lua_State* L) {
  OpenLibraries(L);
  return 0;
}

}  // namespace

void LuaSandbox::ChargeWork(lua_State* L, double instructions) {
  Budget* budget = BudgetOf(L);
  if (budget->stop == Budget::Stop::None) {
    AddWork(budget, instructions);
    if (budget->stop == Budget::Stop::None && budget->running &&
        std::chrono::steady_clock::now() > budget->deadline) {
      StopRun(budget, Budget::Stop::Time);
    }
  }
  if (budget->stop != Budget::Stop::None) RaiseStopped(L, *budget);
}

void LuaSandbox::RaiseIfStopped(lua_State* L) {
  const Budget* budget = BudgetOf(L);
  if (budget->stop != Budget::Stop::None) RaiseStopped(L, *budget);
}

std::size_t LuaSandbox::MemoryInUse(lua_State* L) { return BudgetOf(L)->used; }

LuaSandbox::LuaSandbox(const ScriptLimits& limits) : budget_(std::make_unique<Budget>()) {
  budget_->limits = limits;
  state_ = lua_newstate(BudgetAlloc, budget_.get());
  if (!state_) return;
  lua_pushcfunction(state_, ProtectedOpen);
  if (lua_pcall(state_, 0, 0, 0) != LUA_OK) {
    lua_close(state_);
    state_ = nullptr;
    return;
  }
  budget_->state = state_;
  lua_sethook(state_, CountHook, LUA_MASKCOUNT, kHookInterval);
}

LuaSandbox::~LuaSandbox() {
  if (!state_) return;
  budget_->running = false;
  budget_->state = nullptr;
  lua_close(state_);
}

void LuaSandbox::Register(const char* name, HostFunction fn) {
  if (!state_) return;
  lua_pushlightuserdata(state_, reinterpret_cast<void*>(fn));
  lua_pushcclosure(state_, HostCall, 1);
  lua_setglobal(state_, name);
}

bool LuaSandbox::Run(const std::string& script, const std::string& chunkName, std::string* error) {
  if (!state_ || ran_) {
    if (error) *error = state_ ? "the interpreter has already run a script" : "the interpreter could not be created";
    return false;
  }
  ran_ = true;
  Budget& budget = *budget_;
  budget.instructions = 0;
  budget.allocationCarry = 0;
  budget.printBytesLeft = budget.limits.maxPrintBytes;
  budget.deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(budget.limits.maxMilliseconds);
  budget.running = true;
  const std::string name = "=" + chunkName;
  int status = luaL_loadbufferx(state_, script.data(), script.size(), name.c_str(), "t");
  if (status == LUA_OK) status = lua_pcall(state_, 0, 0, 0);
  budget.running = false;
  if (budget.refusal.pending) budget.memoryExceeded = true;  // refused at the end and never retried
  const bool memoryFailed = budget.memoryExceeded || status == LUA_ERRMEM;
  if (status == LUA_OK && budget.stop == Budget::Stop::None && !memoryFailed) return true;

  if (error) {
    if (budget.stop != Budget::Stop::None) {
      *error = StopMessage(budget);
    } else if (memoryFailed) {
      *error = "memory limit of " + std::to_string(budget.limits.maxMemoryBytes) + " bytes reached";
    } else {
      std::size_t length = 0;
      const int type = lua_type(state_, -1);
      const char* message = type == LUA_TSTRING || type == LUA_TNUMBER ? lua_tolstring(state_, -1, &length) : nullptr;
      if (!message) {
        *error = "error object is not a string";
      } else if (length > kMaxErrorBytes) {
        *error = std::string(message, kMaxErrorBytes) + " [" + std::to_string(length - kMaxErrorBytes) + " bytes cut]";
      } else {
        *error = std::string(message, length);
      }
    }
  }
  lua_settop(state_, 0);
  return false;
}

}  // namespace zoomix
