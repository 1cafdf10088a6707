// ContactFilter2D: what an overlap query may report: a layer mask and a depth range on the
// object's z, each used only when switched on.
#pragma once
#include <limits>

namespace zoomix {

struct ContactFilter2D {
  bool useLayerMask = false;
  int layerMask = -1;
  bool useDepth = false;
  float minDepth = -std::numeric_limits<float>::infinity();
  float maxDepth = std::numeric_limits<float>::infinity();

  void SetLayerMask(int mask) {
    layerMask = mask;
    useLayerMask = true;
  }
  void SetDepth(float min, float max) {
    minDepth = min;
    maxDepth = max;
    useDepth = true;
  }
  bool Accepts(int layer, float z) const {
    if (useLayerMask && !((static_cast<unsigned>(layerMask) >> (layer & 31)) & 1u)) return false;
    if (useDepth && (z < minDepth || z > maxDepth)) return false;
    return true;
  }
};

}  // namespace zoomix
