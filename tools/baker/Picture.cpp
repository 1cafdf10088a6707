// Canvas and Picture: drawing surfaces and cropping to the visible pixels.
#include "tools/baker/Picture.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace bake {

// Owns the cairo drawing surface and turns it into cropped pictures. A Canvas is drawn on through
// its context, optionally after SetModel, and Finish then scans the alpha, copies the kept
// rectangle to a new surface and converts the pivot. ShareSurface takes over the caller's
// reference and destroys it with the last shared pointer, so the caller must not destroy it too.
std::shared_ptr<cairo_surface_t> ShareSurface(cairo_surface_t* s) {
  return std::shared_ptr<cairo_surface_t>(s, [](cairo_surface_t* p) { cairo_surface_destroy(p); });
}

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cr_ = cairo_create(surface_);
  pen_ = Pen(cr_);
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

void Canvas::SetModel(double originX, double originY, double scale) {
  // Starting from identity keeps repeated calls from adding up. With origin (100, 200) and scale
  // 10, model point (1, 2) lands on pixel (110, 180).
  cairo_identity_matrix(cr_);
  cairo_translate(cr_, originX, originY);
  cairo_scale(cr_, scale, -scale);
}

Picture Canvas::Finish(const std::string& name, double pivotPxX, double pivotPxY, int margin, bool keepSize) {
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  int x0 = width_, y0 = height_, x1 = -1, y1 = -1;
  for (int y = 0; y < height_; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < width_; ++x) {
      if ((row[x] >> 24) > 8) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
    }
  }
  // Checked before keepSize is applied, so a blank canvas throws in both modes.
  if (x1 < 0) throw std::runtime_error("picture \"" + name + "\" is empty");
  if (keepSize) {
    x0 = 0, y0 = 0, x1 = width_ - 1, y1 = height_ - 1;
  } else {
    x0 = std::max(0, x0 - margin);
    y0 = std::max(0, y0 - margin);
    x1 = std::min(width_ - 1, x1 + margin);
    y1 = std::min(height_ - 1, y1 + margin);
  }
  const int w = x1 - x0 + 1, h = y1 - y0 + 1;
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* c = cairo_create(out);
  cairo_set_source_surface(c, surface_, -x0, -y0);
  cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
  cairo_paint(c);
  cairo_destroy(c);
  Picture p;
  p.name = name;
  p.image = ShareSurface(out);
  p.pivotX = std::clamp((pivotPxX - x0) / w, 0.0, 1.0);
  // Flips to a bottom-left origin: a pivot 30 pixels below the top of a 40-pixel crop gives 0.25.
  // Pivots outside the crop are clamped to its edge.
  p.pivotY = std::clamp(1.0 - (pivotPxY - y0) / h, 0.0, 1.0);
  return p;
}

Picture Canvas::FinishCentred(const std::string& name, int margin) {
  Picture p = Finish(name, 0, 0, margin);
  p.pivotX = 0.5;
  p.pivotY = 0.5;
  return p;
}

}  // namespace bake
