// Atlas packing and writing.
#include "tools/baker/Atlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "tools/baker/Outline.h"

namespace bake {
namespace {

// Lays the pictures of a job out on one cairo page, then writes the page as a PNG with a JSON
// description beside it. Pictures are sorted before packing, because shelves waste the least
// height when neighbours are about equally tall. Packing only assigns positions; the drawing and
// the JSON rectangles both read those same positions, so they agree. The pictures stay owned by
// the job and are only pointed to here.
constexpr int kPadding = 2;

struct Placed {
  const Picture* picture = nullptr;
  int x = 0, y = 0;
};

// Shelf packing: tallest first, left to right, a new shelf when the row is full.
int Pack(std::vector<Placed>& items, int width) {
  int x = kPadding, y = kPadding, shelf = 0;
  for (Placed& p : items) {
    const int w = p.picture->width(), h = p.picture->height();
    // Only wraps, never rejects: the page must be at least as wide as the widest picture plus its
    // padding. With width 256, x = 200 and w = 60, the sum 262 is too wide, so the picture opens a
    // new shelf.
    if (x + w + kPadding > width) {
      x = kPadding;
      y += shelf + kPadding;
      shelf = 0;
    }
    p.x = x;
    p.y = y;
    x += w + kPadding;
    shelf = std::max(shelf, h);
  }
  return y + shelf + kPadding;
}

double Round4(double v) { return std::round(v * 10000.0) / 10000.0; }

}  // namespace

void WriteAtlas(const AtlasJob& job, const std::string& dir) {
  std::set<std::string> names;
  std::vector<Placed> items;
  double area = 0;
  int widest = 0;
  for (const Picture& p : job.pictures) {
    if (!names.insert(p.name).second) throw std::runtime_error("atlas " + job.name + ": picture \"" + p.name + "\" drawn twice");
    items.push_back(Placed{&p, 0, 0});
    area += double(p.width() + kPadding) * (p.height() + kPadding);
    widest = std::max(widest, p.width() + 2 * kPadding);
  }
  // Names are unique by now, so breaking height ties by name makes the layout independent of the
  // order in the job.
  std::stable_sort(items.begin(), items.end(), [](const Placed& a, const Placed& b) {
    if (a.picture->height() != b.picture->height()) return a.picture->height() > b.picture->height();
    return a.picture->name < b.picture->name;
  });
  // The area gets a tenth extra for the gaps that shelves leave. An area of 70000 asks for 77000,
  // which 256 x 256 = 65536 misses, so the width becomes 512.
  int width = 256;
  while (!job.tight && (width < widest || double(width) * width < area * 1.1)) width *= 2;
  if (job.tight) width = widest;
  int height = Pack(items, width);
  // The estimate can still fall short, so everything is packed again at double width until the
  // height fits. The height stays as packed, so it may be less than the width.
  while (!job.tight && height > width && width < kMaxPage) {
    width *= 2;
    height = Pack(items, width);
  }
  if (width > kMaxPage || height > kMaxPage)
    throw std::runtime_error("atlas " + job.name + ": pictures do not fit one " + std::to_string(kMaxPage) + " page");

  cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(page);
  nlohmann::json sprites = nlohmann::json::object();
  for (const Placed& it : items) {
    const Picture& p = *it.picture;
    cairo_set_source_surface(cr, p.image.get(), it.x, it.y);
    cairo_paint(cr);
    const double w = p.width(), h = p.height();
    nlohmann::json s;
    s["rect"] = {it.x, it.y, p.width(), p.height()};
    s["pivot"] = {Round4(p.pivotX), Round4(p.pivotY)};
    if (p.outline) {
      nlohmann::json paths = nlohmann::json::array();
      for (const auto& loop : TraceOutline(p.image.get())) {
        nlohmann::json path = nlohmann::json::array();
        // Pixel loops run clockwise on screen (y down); flipping y makes them counter-clockwise.
        for (const Point& q : loop) {
          // In a 100 x 80 picture with its pivot at 0.5, 0.5 and 100 pixels per unit, pixel (30,
          // 10) becomes (-0.2, 0.3).
          path.push_back({Round4((q.x - p.pivotX * w) / job.pixelsPerUnit), Round4(((h - q.y) - p.pivotY * h) / job.pixelsPerUnit)});
        }
        paths.push_back(std::move(path));
      }
      if (paths.empty()) throw std::runtime_error("atlas " + job.name + ": picture \"" + p.name + "\" has no outline");
      s["outline"] = std::move(paths);
    }
    sprites[p.name] = std::move(s);
  }
  cairo_destroy(cr);
  const std::string png = dir + "/" + job.name + ".png";
  const cairo_status_t st = cairo_surface_write_to_png(page, png.c_str());
  cairo_surface_destroy(page);
  if (st != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + png + ": " + cairo_status_to_string(st));
  nlohmann::json doc;
  doc["image"] = job.name + ".png";
  doc["pixelsPerUnit"] = Round4(job.pixelsPerUnit);
  doc["sprites"] = std::move(sprites);
  std::ofstream f(dir + "/" + job.name + ".json", std::ios::binary);
  f << doc.dump(1) << "\n";
  if (!f) throw std::runtime_error("cannot write " + dir + "/" + job.name + ".json");
}

}  // namespace bake
