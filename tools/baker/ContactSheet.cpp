// Contact sheets of the baked atlases.
#include "tools/baker/ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace bake {
namespace {

void SheetOf(const std::filesystem::path& json, const std::string& sheetDir, const std::string& filter, int cell) {
  std::ifstream f(json);
  std::stringstream ss;
  ss << f.rdbuf();
  const nlohmann::json doc = nlohmann::json::parse(ss.str());
  const std::string pagePath = (json.parent_path() / doc["image"].get<std::string>()).string();
  cairo_surface_t* page = cairo_image_surface_create_from_png(pagePath.c_str());
  if (cairo_surface_status(page) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot read " + pagePath);
  const double ppu = doc["pixelsPerUnit"].get<double>();
  nlohmann::json sprites = nlohmann::json::object();
  for (auto it = doc["sprites"].begin(); it != doc["sprites"].end(); ++it)
    if (filter.empty() || it.key().find(filter) != std::string::npos) sprites[it.key()] = it.value();
  if (sprites.empty()) {
    cairo_surface_destroy(page);
    return;
  }
  const int label = 18, cols = std::max(1, 1600 / cell);
  const int n = static_cast<int>(sprites.size());
  const int rows = (n + cols - 1) / cols;
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cols * cell, rows * (cell + label) + 30);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.2, 0.22, 0.26);
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 16);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_move_to(cr, 8, 21);
  cairo_show_text(cr, (json.stem().string() + "  (" + std::to_string(n) + " pictures)").c_str());
  int i = 0;
  for (auto it = sprites.begin(); it != sprites.end(); ++it, ++i) {
    const int cx = (i % cols) * cell, cy = 30 + (i / cols) * (cell + label);
    // Checkered cell shows transparency.
    for (int y = 0; y < cell; y += 20)
      for (int x = 0; x < cell; x += 20) {
        const bool dark = ((x + y) / 20) % 2;
        cairo_set_source_rgb(cr, dark ? 0.78 : 0.86, dark ? 0.8 : 0.88, dark ? 0.82 : 0.9);
        cairo_rectangle(cr, cx + x, cy + y, 20, 20);
        cairo_fill(cr);
      }
    const auto& r = it.value()["rect"];
    const double rx = r[0], ry = r[1], rw = r[2], rh = r[3];
    const double s = std::min(cell > 200 ? 4.0 : 1.0, (cell - 8) / std::max(rw, rh));
    const double ox = cx + (cell - rw * s) / 2, oy = cy + (cell - rh * s) / 2;
    cairo_save(cr);
    cairo_translate(cr, ox, oy);
    cairo_scale(cr, s, s);
    cairo_rectangle(cr, 0, 0, rw, rh);
    cairo_clip(cr);
    cairo_set_source_surface(cr, page, -rx, -ry);
    cairo_paint(cr);
    cairo_restore(cr);
    if (it.value().contains("outline")) {
      const double px = it.value()["pivot"][0].get<double>() * rw, py = (1 - it.value()["pivot"][1].get<double>()) * rh;
      cairo_set_source_rgba(cr, 1, 0, 0.6, 0.8);
      cairo_set_line_width(cr, 1);
      for (const auto& path : it.value()["outline"]) {
        bool first = true;
        for (const auto& pt : path) {
          const double x = ox + (px + pt[0].get<double>() * ppu) * s, y = oy + (py - pt[1].get<double>() * ppu) * s;
          if (first) cairo_move_to(cr, x, y), first = false;
          else cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
        cairo_stroke(cr);
      }
    }
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_font_size(cr, 12);
    cairo_move_to(cr, cx + 3, cy + cell + 13);
    cairo_show_text(cr, (it.key() + " " + std::to_string(int(rw)) + "x" + std::to_string(int(rh))).c_str());
  }
  cairo_destroy(cr);
  const std::string out = sheetDir + "/" + json.stem().string() + ".png";
  cairo_surface_write_to_png(sheet, out.c_str());
  cairo_surface_destroy(sheet);
  cairo_surface_destroy(page);
}

}  // namespace

void WriteContactSheets(const std::string& assetsDir, const std::string& sheetDir, const std::string& filter, int cell) {
  namespace fs = std::filesystem;
  fs::create_directories(sheetDir);
  std::vector<fs::path> files;
  for (const char* sub : {"atlases"}) {
    const fs::path dir = fs::path(assetsDir) / sub;
    if (!fs::is_directory(dir)) continue;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().extension() == ".json") files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  for (const auto& f : files) SheetOf(f, sheetDir, filter, cell);
  cairo_debug_reset_static_data();
}

}  // namespace bake
