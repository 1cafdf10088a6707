// TextAnchor: one of nine points of a box, used for text alignment and for where layout groups put
// their children when there is room to spare.
#pragma once
#include "engine/core/Math.h"

namespace zoomix {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// 0, 0.5 or 1 across (left to right) and along (bottom to top).
inline Vector2 AnchorFraction(TextAnchor a) {
  const int i = static_cast<int>(a);
  const float fx = static_cast<float>(i % 3) * 0.5f;
  const float fy = 1.0f - static_cast<float>(i / 3) * 0.5f;
  return {fx, fy};
}

}  // namespace zoomix
