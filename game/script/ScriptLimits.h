// ScriptLimits: how much work and memory one item script may use before it is stopped. A script
// that goes over either limit ends with an error (logged with where the script came from).
#pragma once
#include <cstddef>
#include <cstdint>

namespace zoomix {

struct ScriptLimits {
  // Lua VM instructions per run; the item scripts need a few dozen.
  std::int64_t maxInstructions = 5'000'000;
  // Bytes the interpreter may hold at once, its own state included.
  std::size_t maxMemoryBytes = 8u * 1024u * 1024u;
};

}  // namespace zoomix
