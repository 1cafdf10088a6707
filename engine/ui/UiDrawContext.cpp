/*
 * Turns an element's local box into a textured quad for the render device. Corners go through the
 * element's world matrix, then UiToDevice flips y, then the quad may be snapped to pixels before
 * its texture coordinates are added.
 */
#include "engine/ui/UiDrawContext.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace zoomix {

Vector2 UiToDevice(const UiDrawContext& context, Vector2 world) {
  // With an output height of 1920, world y 1900 becomes device y 20. Without a device the height
  // counts as 0 and y is merely negated.
  const float h = context.device ? static_cast<float>(context.device->outputHeight()) : 0.0f;
  return {world.x, h - world.y};
}

Color GreyOf(Color c) {
  // The weights add up to 1, so white stays white, while pure red becomes 0.299 grey.
  const float l = c.r * 0.299f + c.g * 0.587f + c.b * 0.114f;
  return {l, l, l, c.a};
}

void DrawQuadInRect(UiDrawContext& context, const Texture* texture, const PixelRect& source, const Rect& localRect,
                    const Transform& transform, Color color, bool pixelSnap) {
  if (!context.device || color.a <= 0.0f || localRect.width == 0.0f || localRect.height == 0.0f) return;
  const Matrix4& m = transform.localToWorldMatrix();
  // Corners in drawing order: top-left, top-right, bottom-right, bottom-left (texture rows run down).
  const Vector3 local[4] = {{localRect.x, localRect.yMax(), 0},
                            {localRect.xMax(), localRect.yMax(), 0},
                            {localRect.xMax(), localRect.y, 0},
                            {localRect.x, localRect.y, 0}};
  Vector2 device[4];
  for (int i = 0; i < 4; ++i) device[i] = UiToDevice(context, m.MultiplyPoint(local[i]).xy());
  // Holds only when the top edge is level and the left edge upright; a rotated quad stays
  // unsnapped. A top-left of (10.4, 20.7) shifts all corners by (-0.4, +0.3).
  if (pixelSnap && device[0].y == device[1].y && device[0].x == device[3].x) {
    // Axis-aligned: move the whole quad so its top-left lands on a pixel, keeping its size.
    const float dx = std::round(device[0].x) - device[0].x;
    const float dy = std::round(device[0].y) - device[0].y;
    for (auto& d : device) d = d + Vector2{dx, dy};
  }
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (texture && texture->width() > 0 && texture->height() > 0 && source.w > 0 && source.h > 0) {
    const float tw = static_cast<float>(texture->width());
    const float th = static_cast<float>(texture->height());
    // Source pixels become fractions of the texture: x 64 and width 128 in a 256-wide texture give
    // u from 0.25 to 0.75.
    u0 = source.x / tw;
    v0 = source.y / th;
    u1 = (source.x + source.w) / tw;
    v1 = (source.y + source.h) / th;
  }
  const Vertex v[4] = {{device[0], color, {u0, v0}},
                       {device[1], color, {u1, v0}},
                       {device[2], color, {u1, v1}},
                       {device[3], color, {u0, v1}}};
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  context.device->DrawGeometry(texture, v, 4, kIndices, 6);
}

}  // namespace zoomix
