// CameraRegistry: every Camera in creation order (internal to the render library).
#pragma once
#include <vector>

namespace zoomix {

class Camera;

struct CameraRegistry {
  static std::vector<Camera*>& All();
};

}  // namespace zoomix
