// RenderDevice: the current device, quads built on geometry, the clip stack, screenshots.
#include "engine/render/RenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace zoomix {

namespace {
// Holds the process-wide current device and the drawing helpers that backends share. Quads and
// filled rectangles are turned into four vertices and two triangles, which go to the backend's
// DrawGeometry. Clip rectangles are kept on a fixed-size stack, and after a change the backend is
// handed the new top through ApplyClip. Each push needs its own pop, even when the stack is full.
// The pointer does not own the device.
RenderDevice* g_current = nullptr;

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that do not overlap give zero size, not a negative one: spans 0..10 and 20..30
  // yield x = 20, w = 0.
  return PixelRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

RenderDevice* RenderDevice::Current() { return g_current; }
void RenderDevice::SetCurrent(RenderDevice* device) { g_current = device; }

RenderDevice::~RenderDevice() {
  // A device that has already been replaced must not clear its successor.
  if (g_current == this) g_current = nullptr;
}

void RenderDevice::Draw(const Texture* texture, const DrawQuad& q) {
  if (!drawsPixels()) return;
  PixelRect src = q.source;
  if (texture && (src.w <= 0 || src.h <= 0)) src = PixelRect{0, 0, float(texture->width()), float(texture->height())};
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (texture && texture->width() > 0 && texture->height() > 0) {
    u0 = src.x / texture->width();
    v0 = src.y / texture->height();
    u1 = (src.x + src.w) / texture->width();
    v1 = (src.y + src.h) / texture->height();
  }
  if (q.flipX) std::swap(u0, u1);
  if (q.flipY) std::swap(v0, v1);
  // Corners relative to the pivot, rotated clockwise on screen (y down), then placed.
  const float px = q.dest.x + q.dest.w * q.pivot.x, py = q.dest.y + q.dest.h * q.pivot.y;
  const Vector2 local[4] = {{q.dest.x - px, q.dest.y - py},
                            {q.dest.x + q.dest.w - px, q.dest.y - py},
                            {q.dest.x + q.dest.w - px, q.dest.y + q.dest.h - py},
                            {q.dest.x - px, q.dest.y + q.dest.h - py}};
  const Vector2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  float c = 1, s = 0;
  if (q.rotation != 0.0f) {
    const float r = q.rotation * Mathf::Deg2Rad;
    c = std::cos(r);
    s = std::sin(r);
  }
  Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    // With y down, a 90 degree turn (c = 0, s = 1) moves the corner offset (10, 0) to (0, 10),
    // which is clockwise on screen.
    v[i].position = {px + local[i].x * c - local[i].y * s, py + local[i].x * s + local[i].y * c};
    v[i].color = q.tint;
    v[i].uv = uv[i];
  }
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  DrawGeometry(texture, v, 4, kIndices, 6);
}

void RenderDevice::FillRect(const PixelRect& rect, Color color) {
  DrawQuad q;
  q.dest = rect;
  q.tint = color;
  Draw(nullptr, q);
}

void RenderDevice::PushClipRect(const PixelRect& rect) {
  if (clipDepth_ >= kMaxClipDepth) {
    // The push is only counted and the clip stays as it was. PopClipRect uses up this count first,
    // so the matching pop does not remove an outer clip.
    ++clipOverflow_;
    return;
  }
  // Intersecting with the top alone is enough, since that entry already lies within those below
  // it.
  const PixelRect next = clipDepth_ > 0 ? Intersect(clipStack_[clipDepth_ - 1], rect) : rect;
  clipStack_[clipDepth_++] = next;
  ApplyClip(&clipStack_[clipDepth_ - 1]);
}

void RenderDevice::PopClipRect() {
  if (clipOverflow_ > 0) {
    --clipOverflow_;
    return;
  }
  if (clipDepth_ == 0) return;
  --clipDepth_;
  ApplyClip(clipDepth_ > 0 ? &clipStack_[clipDepth_ - 1] : nullptr);
}

PixelRect RenderDevice::clipRect() const {
  if (clipDepth_ > 0) return clipStack_[clipDepth_ - 1];
  return PixelRect{0, 0, float(outputWidth()), float(outputHeight())};
}

bool RenderDevice::SaveScreenshot(const std::string& path, std::string* error) {
  SDL_Surface* pixels = ReadPixels();
  if (!pixels) {
    if (error) *error = "screenshot: this renderer has no pixels to read";
    return false;
  }
  const int rc = IMG_SavePNG(pixels, path.c_str());
  // Freed before the result is checked, so the failure path releases the surface too.
  SDL_FreeSurface(pixels);
  if (rc != 0) {
    if (error) *error = "screenshot: cannot write " + path + ": " + SDL_GetError();
    return false;
  }
  return true;
}

}  // namespace zoomix
