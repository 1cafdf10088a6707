// RenderRegistry: every world Renderer and the shared creation counter that makes sorting stable
// (internal to the render library).
#pragma once
#include <cstdint>
#include <vector>

namespace zoomix {

class Renderer;

struct RenderRegistry {
  static std::vector<Renderer*>& All();
  static std::uint64_t NextSequence();
  static unsigned& GroupEpoch();
  // Renderers created or destroyed since start; a change means the drawn set may differ.
  static std::uint64_t& Changes();
};

}  // namespace zoomix
