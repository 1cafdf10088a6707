// UiDrawContext: what a canvas hands each graphic while drawing its tree: the device, the alpha
// inherited from canvas groups, whether the subtree is greyed (a greyed button) and the canvas's
// pixels per unit. DrawQuadInRect maps a local box of an element to device pixels through the
// element's full transform, so scale, rotation and mirroring of the parent chain apply.
#pragma once
#include "engine/core/Math.h"
#include "engine/render/RenderDevice.h"

namespace zoomix {

class Transform;

struct UiDrawContext {
  RenderDevice* device = nullptr;
  float alpha = 1.0f;        // product of the canvas groups above
  bool grey = false;         // draw in greyscale
  float canvasScale = 1.0f;  // output pixels per UI unit of the canvas
};

// A quad of the texture's `source` pixels (whole texture when its size is zero) over `localRect`
// in `transform`'s local space. With pixelSnap an unrotated quad is put on whole device pixels (text
// stays sharp).
void DrawQuadInRect(UiDrawContext& context, const Texture* texture, const PixelRect& source, const Rect& localRect,
                    const Transform& transform, Color color, bool pixelSnap = false);

// Maps UI world space (screen pixels, y up) to device pixels (y down).
Vector2 UiToDevice(const UiDrawContext& context, Vector2 world);

// Luminance of a colour, alpha kept: the greyed look of untextured pictures.
Color GreyOf(Color c);

}  // namespace zoomix
