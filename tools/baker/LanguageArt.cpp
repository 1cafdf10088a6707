// The pictures with words, one per language: the game title "title_<code>" (atlas "Titles": the
// "Zoomix" logo on a glossy slab with the game's tagline under it) and the loading screen
// "loading_<code>" (a page of its own in LoadingScreen/: a meadow under a morning sky, the logo,
// a row of animal faces and the word for loading). The words come from the text table ("GAME_TAGLINE",
// "LOADING") and are drawn through fontconfig in the language's own font, as the game shows them.
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "tools/baker/AnimalPainter.h"
#include "tools/baker/BakeContext.h"

namespace bake {
namespace {

struct Language {
  const char* code;
  const char* font;
};

// The column codes and fonts of the game's languages (the game's language settings name the same).
constexpr Language kLanguages[] = {
    {"en", "Noto Sans"}, {"fr", "Noto Sans"}, {"es", "Noto Sans"}, {"de", "Noto Sans"},
    {"pt", "Noto Sans"}, {"ru", "Noto Sans"}, {"it", "Noto Sans"}, {"ja", "Noto Sans CJK JP"},
    {"zh", "Noto Sans CJK SC"}, {"vi", "Noto Sans"}, {"ko", "Noto Sans CJK KR"},
};

// text id -> language code -> text, read from content/localize.tsv.
using Words = std::map<std::string, std::map<std::string, std::string>>;

Words ReadWords(const std::string& contentDir) {
  const std::string path = contentDir + "/localize.tsv";
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<std::string> codes;
  Words words;
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells;
    std::stringstream ss(line);
    for (std::string cell; std::getline(ss, cell, '\t');) cells.push_back(cell);
    if (cells.empty()) continue;
    if (codes.empty()) {
      codes = cells;
      continue;
    }
    for (std::size_t k = 1; k < cells.size() && k < codes.size(); ++k) words[cells[0]][codes[k]] = cells[k];
  }
  return words;
}

const std::string& Word(const Words& words, const std::string& id, const std::string& code) {
  const auto row = words.find(id);
  if (row == words.end()) throw std::runtime_error("localize.tsv: no text \"" + id + "\"");
  const auto cell = row->second.find(code);
  if (cell == row->second.end() || cell->second.empty())
    throw std::runtime_error("localize.tsv: text \"" + id + "\" has no \"" + code + "\" translation");
  return cell->second;
}

// Text centred on (x, y) (y up, model space), at most `maxWidth` wide: a white fill over a thick
// dark outline, the interface kit's title style.
void DrawWords(cairo_t* cr, const std::string& text, const char* font, bool bold, double size, double x, double y,
            double maxWidth, Rgb fill, Rgb rim) {
  cairo_save(cr);
  cairo_select_font_face(cr, font, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  const double shrink = e.x_advance > maxWidth ? maxWidth / e.x_advance : 1.0;
  // The model is y up; text is drawn y down around its own centre.
  cairo_translate(cr, x, y);
  cairo_scale(cr, shrink, -shrink);
  cairo_move_to(cr, -e.x_advance / 2, e.height / 2 - (e.height + e.y_bearing));
  cairo_text_path(cr, text.c_str());
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_source_rgb(cr, rim.r, rim.g, rim.b);
  cairo_set_line_width(cr, size * 0.16);
  cairo_stroke_preserve(cr);
  cairo_set_source_rgb(cr, fill.r, fill.g, fill.b);
  cairo_fill(cr);
  cairo_restore(cr);
}

// The logo: "Zoomix" in round bold letters of four colours with the tagline on a ribbon.
void Logo(Pen& p, const std::string& tagline, const char* font, double scale) {
  cairo_t* cr = p.cr();
  cairo_save(cr);
  cairo_scale(cr, scale, scale);
  p.RoundRect(-400, -170, 800, 330, 90);
  p.Fill(Darken(Hex("#ff8a3a"), 0.35));
  p.RoundRect(-400, -160, 800, 330, 90);
  p.Shade(Hex("#ff9f3a"));
  p.RoundRect(-380, 40, 760, 110, 60);
  p.Fill(Rgb{1, 1, 1}, 0.2);
  const char* letters[] = {"Z", "o", "o", "m", "i", "x"};
  const Rgb colours[] = {Hex("#ffe14a"), Hex("#7be06a"), Hex("#5cc8ff"), Hex("#ff7ab8"), Hex("#ffe14a"), Hex("#b98cff")};
  // Each letter as wide as the font makes it, bobbing up and down, the word centred.
  cairo_select_font_face(cr, "Noto Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 190);
  double widths[6] = {};
  double total = 0;
  for (int i = 0; i < 6; ++i) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, letters[i], &e);
    widths[i] = e.x_advance + 6;
    total += widths[i];
  }
  double x = -total / 2;
  for (int i = 0; i < 6; ++i) {
    DrawWords(cr, letters[i], "Noto Sans", true, 190, x + widths[i] / 2, 45 + (i % 2 ? 8 : -8), 400, colours[i],
              Hex("#4a2a14"));
    x += widths[i];
  }
  p.RoundRect(-330, -150, 660, 90, 45);
  p.Shade(Hex("#5cc45a"));
  DrawWords(cr, tagline, font, true, 56, 0, -105, 600, Rgb{1, 1, 1}, Hex("#2e6b2a"));
  cairo_restore(cr);
}

Picture Title(const std::string& code, const std::string& tagline, const char* font) {
  // At 0.4 of the drawing size the eleven titles share one 1024 page.
  Canvas canvas(336, 148);
  canvas.SetModel(168, 74, 1.0);
  canvas.pen().lineWidth = 2.5;
  Logo(canvas.pen(), tagline, font, 0.4);
  Picture picture = canvas.FinishCentred("title_" + code);
  picture.outline = false;
  return picture;
}

// A portrait loading screen at a third of the screen's pixels (360 x 640).
Picture LoadingPicture(const BakeContext& ctx, const std::string& code, const std::string& tagline,
                       const std::string& loading, const char* font) {
  constexpr int kW = 360, kH = 640;
  Canvas canvas(kW, kH);
  canvas.SetModel(kW / 2.0, kH / 2.0, 1.0);
  Pen& p = canvas.pen();
  cairo_t* cr = canvas.cr();
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, kH / 2.0, 0, -kH / 2.0);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.45, 0.78, 1.0);
  cairo_pattern_add_color_stop_rgb(sky, 1, 1.0, 0.9, 0.7);
  cairo_rectangle(cr, -kW / 2.0, -kH / 2.0, kW, kH);
  cairo_set_source(cr, sky);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);
  p.lineWidth = 2.5;
  p.Circle(110, 230, 42);
  p.Shade(Hex("#ffd84a"));
  // Two rolling hills of meadow.
  p.Ellipse(-120, -230, 330, 190);
  p.Shade(Hex("#8fd46a"));
  p.Ellipse(150, -260, 300, 170);
  p.Shade(Hex("#6cc04e"));
  Logo(p, tagline, font, 0.42);
  // Three friends peeking over the front hill.
  const char* faces[] = {"RABBIT", "LION", "PENGUIN"};
  for (int i = 0; i < 3; ++i) {
    const Look& look = ctx.looks.count(faces[i]) ? ctx.looks.at(faces[i]) : ctx.looks.begin()->second;
    cairo_save(cr);
    cairo_translate(cr, -110 + i * 110, -150);
    cairo_scale(cr, 0.9, 0.9);
    AnimalPainter painter(p, look, Stage::Baby, nullptr, -1);
    cairo_translate(cr, -painter.g.hx, -painter.g.hy);
    painter.DrawHeadOnly();
    cairo_restore(cr);
  }
  p.RoundRect(-130, -285, 260, 56, 28);
  p.Shade(Hex("#fff6e0"));
  DrawWords(cr, loading, font, true, 30, 0, -257, 230, Hex("#ff9f3a"), Hex("#4a2a14"));
  Picture picture = canvas.Finish("loading_" + code, kW / 2.0, kH / 2.0, 0, true);
  picture.outline = false;
  return picture;
}

}  // namespace

std::vector<BakeJob> LanguageJobs(const BakeContext&) {
  return {{"Titles", [](const BakeContext& ctx) {
             const Words words = ReadWords(ctx.contentDir);
             AtlasJob titles{"Titles", {}};
             for (const Language& l : kLanguages) {
               const std::string& tagline = Word(words, "GAME_TAGLINE", l.code);
               titles.pictures.push_back(Title(l.code, tagline, l.font));
               AtlasJob page{std::string("loading_") + l.code, {}, kPixelsPerUnit / 3.0, true};
               page.pictures.push_back(LoadingPicture(ctx, l.code, tagline, Word(words, "LOADING", l.code), l.font));
               WriteAtlas(page, ctx.outDir + "/LoadingScreen");
             }
             WriteAtlas(titles, ctx.outDir + "/atlases");
           }}};
}

}  // namespace bake
