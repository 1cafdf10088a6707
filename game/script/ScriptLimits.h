// ScriptLimits: how much work, time, memory and log output one item script may use before it is
// stopped. A script that goes over a limit ends with an error (logged with where the script came
// from); print output over its bound is cut, not an error.
#pragma once
#include <cstddef>
#include <cstdint>

namespace zoomix {

struct ScriptLimits {
  // Work per run, counted in Lua VM instructions; allocations, collections, library loops and game
  // function calls are charged in the same unit. The item scripts need a few dozen.
  std::int64_t maxInstructions = 5'000'000;
  // Bytes the interpreter may hold at once, its own state included.
  std::size_t maxMemoryBytes = 8u * 1024u * 1024u;
  // Wall time per run: the backstop for work a single VM instruction does without calling anything
  // (comparing long strings, copying many values). Legitimate scripts take microseconds.
  std::int64_t maxMilliseconds = 1000;
  // Work charged for each call of a game function (its cost is the game's, not the script's).
  std::int64_t hostCallInstructions = 10'000;
  // print output a run may send to the game log, and the longest single line; the rest is cut.
  std::size_t maxPrintBytes = 64u * 1024u;
  std::size_t maxPrintLineBytes = 4u * 1024u;
};

}  // namespace zoomix
