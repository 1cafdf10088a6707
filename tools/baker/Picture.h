// Picture: one named image drawn by the baker, with its pivot, ready to be packed into an atlas.
// A Canvas gives a cairo context on a fresh transparent image; Finish() crops the image to its
// visible pixels (plus a margin) so rects are tight and the pivot stays where the caller put it.
#pragma once
#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "tools/baker/Draw.h"

namespace bake {

struct Picture {
  std::string name;
  std::shared_ptr<cairo_surface_t> image;  // ARGB32, premultiplied
  double pivotX = 0.5, pivotY = 0.5;       // 0..1 of the image, from its bottom-left
  bool outline = true;                     // trace a physics outline for it
  int width() const { return cairo_image_surface_get_width(image.get()); }
  int height() const { return cairo_image_surface_get_height(image.get()); }
};

class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  Pen& pen() { return pen_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Model space: origin at (originX, originY) pixels from the top-left, `scale` pixels per unit, y up.
  void SetModel(double originX, double originY, double scale);

  // The picture cropped to its visible pixels with `margin` pixels around. The pivot is given in
  // pixels of this canvas (top-left origin) and is converted to the cropped image. With keepSize
  // the whole canvas is kept.
  Picture Finish(const std::string& name, double pivotPxX, double pivotPxY, int margin = 2, bool keepSize = false);
  // Pivot at the centre of the cropped picture.
  Picture FinishCentred(const std::string& name, int margin = 2);

 private:
  int width_ = 0, height_ = 0;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  Pen pen_{nullptr};
};

std::shared_ptr<cairo_surface_t> ShareSurface(cairo_surface_t* s);

}  // namespace bake
