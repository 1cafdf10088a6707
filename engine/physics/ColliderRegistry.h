// ColliderRegistry: every 2D collider in creation order (internal to the physics library).
#pragma once
#include <vector>

namespace zoomix {

class Collider2D;

struct ColliderRegistry {
  static std::vector<Collider2D*>& All();
};

}  // namespace zoomix
