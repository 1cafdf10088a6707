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
#include <string>
#include <vector>

namespace bake {
namespace {

// Reads baked atlases back from disk and draws their pictures as labelled grids, so a sheet shows
// what the PNG and JSON files really hold. Atlases in one folder get a sheet each, while two other
// folders are each gathered into a single sheet. For a sheet, every page is loaded, the matching
// entries are collected and sorted by name, and the cells are then drawn one by one. Entries
// borrow their page surface, so the pages must stay alive until the last cell is drawn.
struct SheetPicture {
  std::string name;
  nlohmann::json entry;     // rect, pivot, outline
  cairo_surface_t* page;    // owned by the sheet's page list
  double ppu;
};

// One sheet of the pictures of the given atlas files (one atlas, or a folder of one-picture ones).
void SheetOf(const std::vector<std::filesystem::path>& jsons, const std::string& title, const std::string& sheetDir,
             const std::string& filter, int cell) {
  std::vector<cairo_surface_t*> pages;
  std::vector<SheetPicture> pictures;
  for (const auto& json : jsons) {
    std::ifstream f(json);
    std::stringstream ss;
    ss << f.rdbuf();
    const nlohmann::json doc = nlohmann::json::parse(ss.str());
    const std::string pagePath = (json.parent_path() / doc["image"].get<std::string>()).string();
    cairo_surface_t* page = cairo_image_surface_create_from_png(pagePath.c_str());
    // Cairo reports a failed load through the status of the returned surface, not with a null
    // pointer. The pages loaded so far are raw pointers, so they are released by hand before the
    // throw.
    if (cairo_surface_status(page) != CAIRO_STATUS_SUCCESS) {
      for (cairo_surface_t* p : pages) cairo_surface_destroy(p);
      throw std::runtime_error("cannot read " + pagePath);
    }
    pages.push_back(page);
    const double ppu = doc["pixelsPerUnit"].get<double>();
    for (auto it = doc["sprites"].begin(); it != doc["sprites"].end(); ++it)
      if (filter.empty() || it.key().find(filter) != std::string::npos) pictures.push_back({it.key(), it.value(), page, ppu});
  }
  std::sort(pictures.begin(), pictures.end(), [](const SheetPicture& a, const SheetPicture& b) { return a.name < b.name; });
  // When the filter matches nothing, no sheet is written, and a sheet of that name from an earlier
  // run stays as it was.
  if (pictures.empty()) {
    for (cairo_surface_t* p : pages) cairo_surface_destroy(p);
    return;
  }
  const int label = 18, cols = std::max(1, 1600 / cell);
  const int n = static_cast<int>(pictures.size());
  // Rounds up so that a part-filled last row counts. With cells of 200 there are 8 columns, and 17
  // pictures give (17 + 7) / 8 = 3 rows.
  const int rows = (n + cols - 1) / cols;
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cols * cell, rows * (cell + label) + 30);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.2, 0.22, 0.26);
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 16);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_move_to(cr, 8, 21);
  cairo_show_text(cr, (title + "  (" + std::to_string(n) + " pictures)").c_str());
  for (int i = 0; i < n; ++i) {
    const SheetPicture& picture = pictures[static_cast<std::size_t>(i)];
    const nlohmann::json& entry = picture.entry;
    const double ppu = picture.ppu;
    // The 30 pixels on top hold the title, and each row is a cell plus its label strip. With 8
    // columns of 200, picture 9 lands in column 1, row 1, at (200, 248).
    const int cx = (i % cols) * cell, cy = 30 + (i / cols) * (cell + label);
    // Checkered cell shows transparency.
    for (int y = 0; y < cell; y += 20)
      for (int x = 0; x < cell; x += 20) {
        const bool dark = ((x + y) / 20) % 2;
        cairo_set_source_rgb(cr, dark ? 0.78 : 0.86, dark ? 0.8 : 0.88, dark ? 0.82 : 0.9);
        cairo_rectangle(cr, cx + x, cy + y, 20, 20);
        cairo_fill(cr);
      }
    const auto& r = entry["rect"];
    const double rx = r[0], ry = r[1], rw = r[2], rh = r[3];
    // Shrinks large pictures to leave a margin of at least 4 pixels on each side, and enlarges
    // small ones only in cells above 200. In a cell of 200, a 384 x 192 picture gets 192 / 384 =
    // 0.5.
    const double s = std::min(cell > 200 ? 4.0 : 1.0, (cell - 8) / std::max(rw, rh));
    const double ox = cx + (cell - rw * s) / 2, oy = cy + (cell - rh * s) / 2;
    cairo_save(cr);
    cairo_translate(cr, ox, oy);
    cairo_scale(cr, s, s);
    // The whole atlas page is painted with an offset, so without this clip the neighbouring
    // pictures would show as well.
    cairo_rectangle(cr, 0, 0, rw, rh);
    cairo_clip(cr);
    cairo_set_source_surface(cr, picture.page, -rx, -ry);
    cairo_paint(cr);
    cairo_restore(cr);
    if (entry.contains("outline")) {
      // Undoes the conversion made when the atlas was written. The pivot is stored from the
      // bottom, so it is turned into a distance from the top, and a point's y is subtracted from
      // it.
      const double px = entry["pivot"][0].get<double>() * rw, py = (1 - entry["pivot"][1].get<double>()) * rh;
      cairo_set_source_rgba(cr, 1, 0, 0.6, 0.8);
      // The picture's scale was undone by the restore above, so the line is one sheet pixel wide
      // at every zoom. That is why the points are multiplied by the scale themselves.
      cairo_set_line_width(cr, 1);
      for (const auto& path : entry["outline"]) {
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
    cairo_show_text(cr, (picture.name + " " + std::to_string(int(rw)) + "x" + std::to_string(int(rh))).c_str());
  }
  cairo_destroy(cr);
  const std::string out = sheetDir + "/" + title + ".png";
  cairo_surface_write_to_png(sheet, out.c_str());
  cairo_surface_destroy(sheet);
  for (cairo_surface_t* p : pages) cairo_surface_destroy(p);
}

}  // namespace

void WriteContactSheets(const std::string& assetsDir, const std::string& sheetDir, const std::string& filter, int cell) {
  namespace fs = std::filesystem;
  fs::create_directories(sheetDir);
  auto jsonsIn = [](const fs::path& dir) {
    std::vector<fs::path> files;
    // A folder that does not exist gives an empty list, which ends in no sheet instead of an
    // error.
    if (!fs::is_directory(dir)) return files;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().extension() == ".json") files.push_back(e.path());
    // Directory iteration has no guaranteed order, so sorting keeps the runs repeatable.
    std::sort(files.begin(), files.end());
    return files;
  };
  // One sheet per atlas; the one-picture background atlases share one sheet.
  for (const auto& f : jsonsIn(fs::path(assetsDir) / "atlases")) SheetOf({f}, f.stem().string(), sheetDir, filter, cell);
  SheetOf(jsonsIn(fs::path(assetsDir) / "backgrounds"), "backgrounds", sheetDir, filter, cell);
  SheetOf(jsonsIn(fs::path(assetsDir) / "LoadingScreen"), "LoadingScreen", sheetDir, filter, cell);
  // Frees cairo's global caches. Cairo requires that none of its objects is still in use at this
  // point, so this has to follow the last sheet.
  cairo_debug_reset_static_data();
}

}  // namespace bake
