// SpriteAtlas: parsing and validating atlas descriptions, and the registry of loaded atlases.
#include "engine/render/SpriteAtlas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/core/Files.h"
#include "engine/core/Paths.h"
#include "engine/render/AtlasReader.h"

namespace zoomix {

namespace {

using nlohmann::json;

// Gives false back so that a check can report and leave in one statement; callers that return a
// pointer ignore it and return nullptr themselves. A null `error` just drops the message.
bool Fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

// Fills `out` only from an array of exactly `count` numbers. The finite check runs after the
// narrowing to float, so a number too large for a float, such as 1e39, is refused too. On failure
// `out` may be partly written.
bool ReadNumbers(const json& node, std::size_t count, float* out) {
  if (!node.is_array() || node.size() != count) return false;
  for (std::size_t i = 0; i < count; ++i) {
    if (!node[i].is_number()) return false;
    out[i] = node[i].get<float>();
    if (!std::isfinite(out[i])) return false;
  }
  return true;
}

// Edges may touch: on a page 1024 wide, x 1000 with w 24 passes and w 25 fails. The numbers must
// already be known finite, because a NaN makes every comparison false and would pass as fitting.
bool RectFits(const float rect[4], const Texture& page) {
  return !(rect[2] <= 0 || rect[3] <= 0 || rect[0] < 0 || rect[1] < 0 || rect[0] + rect[2] > float(page.width()) ||
           rect[1] + rect[3] > float(page.height()));
}

// Both ends count as inside. As with RectFits, finiteness has to be checked first.
bool PivotInRange(const float pivot[2]) { return !(pivot[0] < 0 || pivot[0] > 1 || pivot[1] < 0 || pivot[1] > 1); }

// Fills `s` in place and stops at the first broken rule. After a failure `s` may be half filled,
// so the caller must drop it.
bool ParseSprite(const std::string& where, const std::string& spriteName, const json& node,
                 const std::shared_ptr<Texture>& page, float ppu, Sprite& s, std::string* error) {
  const std::string at = where + ": sprite \"" + spriteName + "\": ";
  if (!node.is_object()) return Fail(error, at + "must be an object");
  float rect[4] = {0, 0, 0, 0};
  // The contains test has to come first: `node` is const, and operator[] on a const json must not
  // be given a missing key.
  if (!node.contains("rect") || !ReadNumbers(node["rect"], 4, rect))
    return Fail(error, at + "\"rect\" must be [x, y, w, h]");
  if (!RectFits(rect, *page))
    return Fail(error, at + "\"rect\" lies outside the " + std::to_string(page->width()) + "x" +
                           std::to_string(page->height()) + " page or is empty");
  // These defaults survive when the key is absent, giving a centred pivot.
  float pivot[2] = {0.5f, 0.5f};
  if (node.contains("pivot") && !ReadNumbers(node["pivot"], 2, pivot))
    return Fail(error, at + "\"pivot\" must be [px, py]");
  if (!PivotInRange(pivot))
    return Fail(error, at + "\"pivot\" must lie in 0..1");
  s.name = spriteName;
  s.texture = page;
  s.rect = PixelRect{rect[0], rect[1], rect[2], rect[3]};
  s.pivot = Vector2(pivot[0], pivot[1]);
  s.pixelsPerUnit = ppu;
  if (node.contains("outline")) {
    // Without this key the outline stays empty, which is not an error. The path numbers in the
    // messages count from 0.
    const json& paths = node["outline"];
    if (!paths.is_array()) return Fail(error, at + "\"outline\" must be a list of paths");
    for (std::size_t p = 0; p < paths.size(); ++p) {
      const json& path = paths[p];
      if (!path.is_array() || path.size() < 3)
        return Fail(error, at + "\"outline\" path " + std::to_string(p) + " needs at least 3 points");
      std::vector<Vector2> points;
      points.reserve(path.size());
      for (const json& pt : path) {
        float xy[2] = {0, 0};
        if (!ReadNumbers(pt, 2, xy))
          return Fail(error, at + "\"outline\" path " + std::to_string(p) + " has a point that is not [x, y]");
        points.emplace_back(xy[0], xy[1]);
      }
      s.outline.push_back(std::move(points));
    }
  }
  return true;
}

struct Registry {
  std::vector<std::shared_ptr<SpriteAtlas>> atlases;
};
// The function-local static is built on the first call, so the registry can be used from other
// static initialisers whatever order they run in.
Registry& TheRegistry() {
  static Registry r;
  return r;
}

// Width and height from a PNG file's header (signature, then the IHDR chunk), or none when the
// file is not a readable PNG.
std::optional<std::pair<int, int>> PngSize(const std::string& path) {
  // The 24 bytes are the 8-byte signature, the 4-byte chunk length, the "IHDR" type at 12, the
  // width at 16 and the height at 20. No pixels are decoded.
  std::ifstream in(path, std::ios::binary);
  std::array<unsigned char, 24> head{};
  // A file shorter than 24 bytes fails this read as well as one that cannot be opened.
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(std::begin(kSignature), std::end(kSignature), head.begin())) return std::nullopt;
  if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return std::nullopt;
  // PNG stores numbers with the high byte first: bytes 0, 0, 4, 0 give 4 << 8 = 1024. Each byte is
  // widened to 32 unsigned bits before the shift, so a high byte of 128 or more cannot overflow a
  // signed int.
  auto word = [&head](std::size_t at) {
    return std::uint32_t{head[at]} << 24 | std::uint32_t{head[at + 1]} << 16 | std::uint32_t{head[at + 2]} << 8 |
           std::uint32_t{head[at + 3]};
  };
  const std::uint32_t w = word(16), h = word(20);
  // The shift binds tighter than the comparison, so sides of 1 to 32768 pass. This also keeps the
  // casts to int below in range.
  if (w == 0 || h == 0 || w > 1u << 15 || h > 1u << 15) return std::nullopt;
  return std::pair<int, int>{static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace

namespace {

// The atlas of a parsed description: the sprites of `doc` on `page`.
std::shared_ptr<SpriteAtlas> FromDescription(const std::string& name, json& doc, const std::shared_ptr<Texture>& page,
                                             const std::string& source, std::string* error) {
  // Load can get here with a null page when copying the decoded surface failed.
  if (!page) {
    Fail(error, source + ": no page image");
    return nullptr;
  }
  float ppu = 100.0f;
  if (doc.contains("pixelsPerUnit")) {
    if (!doc["pixelsPerUnit"].is_number() || !(doc["pixelsPerUnit"].get<float>() > 0)) {
      Fail(error, source + ": \"pixelsPerUnit\" must be a positive number");
      return nullptr;
    }
    ppu = doc["pixelsPerUnit"].get<float>();
  }
  if (!doc.contains("sprites") || !doc["sprites"].is_object()) {
    Fail(error, source + ": \"sprites\" must be an object of named sprites");
    return nullptr;
  }
  std::vector<SpritePtr> sprites;
  sprites.reserve(doc["sprites"].size());
  // One bad sprite rejects the whole atlas: nothing is registered here, so a failure leaves no
  // partial atlas behind.
  for (auto it = doc["sprites"].begin(); it != doc["sprites"].end(); ++it) {
    auto s = std::make_shared<Sprite>();
    if (!ParseSprite(source, it.key(), it.value(), page, ppu, *s, error)) return nullptr;
    // From here on the sprite is held as a pointer to const and is no longer edited.
    sprites.push_back(std::move(s));
  }
  return SpriteAtlas::FromSprites(name, sprites);
}

bool AllFinite(const float* values, std::size_t count) {
  return std::all_of(values, values + count, [](float v) { return std::isfinite(v); });
}

// The atlas of a description read by the quick reader, under the same rules as FromDescription;
// nullptr when any rule fails, and the full reading then names the fault. The outlines are moved
// out of `text`.
std::shared_ptr<SpriteAtlas> FromQuickText(const std::string& name, atlas_reader::AtlasText& text,
                                           const std::shared_ptr<Texture>& page) {
  // Failures here set no message; both callers go on to FromDescription, which checks the same
  // rules and reports.
  if (!page || !text.hasSprites) return nullptr;
  const float ppu = text.hasPixelsPerUnit ? text.pixelsPerUnit : 100.0f;
  // Written as a negated comparison so that NaN is refused along with zero and negative values.
  if (!(ppu > 0)) return nullptr;
  std::vector<SpritePtr> sprites;
  sprites.reserve(text.sprites.size());
  for (atlas_reader::SpriteText& t : text.sprites) {
    // The order matters: AllFinite must run before RectFits, which would let a NaN through.
    if (!t.hasRect || !AllFinite(t.rect, 4) || !RectFits(t.rect, *page)) return nullptr;
    const float pivot[2] = {t.hasPivot ? t.pivot[0] : 0.5f, t.hasPivot ? t.pivot[1] : 0.5f};
    if (!AllFinite(pivot, 2) || !PivotInRange(pivot)) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->name = t.name;
    s->texture = page;
    s->rect = PixelRect{t.rect[0], t.rect[1], t.rect[2], t.rect[3]};
    s->pivot = Vector2(pivot[0], pivot[1]);
    s->pixelsPerUnit = ppu;
    for (const std::vector<Vector2>& path : t.outline) {
      if (path.size() < 3) return nullptr;
      for (const Vector2& p : path) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return nullptr;
      }
    }
    // Moved only after all of this sprite's paths have passed. If a later sprite fails, the
    // earlier outlines are already gone from `text`, so the caller has to parse the raw string
    // again and not reuse `text`.
    s->outline = std::move(t.outline);
    sprites.push_back(std::move(s));
  }
  return SpriteAtlas::FromSprites(name, sprites);
}

}  // namespace

// Tries the quick reader first and falls back to the full parser both when the quick one gives
// nothing and when a rule fails. A valid description that the quick reader cannot handle therefore
// still loads, only more slowly.
std::shared_ptr<SpriteAtlas> SpriteAtlas::Parse(const std::string& name, const std::string& text,
                                                std::shared_ptr<Texture> page, const std::string& source,
                                                std::string* error) {
  if (!page) {
    Fail(error, source + ": no page image");
    return nullptr;
  }
  if (auto quick = atlas_reader::Read(text)) {
    if (auto atlas = FromQuickText(name, *quick, page)) return atlas;
  }
  // The arguments mean no callback and no exceptions: bad JSON comes back as a discarded value,
  // tested next.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Fail(error, source + ": not a JSON object");
    return nullptr;
  }
  return FromDescription(name, doc, page, source, error);
}

// Reads the description, finds the page named in it, then builds the sprites against the page's
// size. The page has to come before the sprites because each rect is checked against its width and
// height.
std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const std::string& jsonPath, std::string* error) {
  const auto text = Files::ReadAllText(jsonPath);
  if (!text) {
    Fail(error, jsonPath + ": cannot be read");
    return nullptr;
  }
  // A description as the baker writes it is read quickly; the full parser reads any other and
  // names what is wrong.
  std::optional<atlas_reader::AtlasText> quick = atlas_reader::Read(*text);
  // Without an image name the quick result is dropped, so the full parser decides whether the key
  // is really missing and reports it.
  if (quick && !quick->hasImage) quick.reset();
  // Stays null while `quick` holds a result, and is filled further down only if the quick route
  // fails.
  json doc;
  if (!quick) {
    doc = json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("image") || !doc["image"].is_string()) {
      Fail(error, jsonPath + ": \"image\" must name the page file");
      return nullptr;
    }
  }
  const std::filesystem::path base = std::filesystem::path(jsonPath).parent_path();
  const std::string image = quick ? quick->image : doc["image"].get<std::string>();
  // The page must sit in the atlas folder: a description cannot point the loader elsewhere.
  const std::filesystem::path imagePath = std::filesystem::path(image);
  if (image.empty() || imagePath.is_absolute() || imagePath.filename() != imagePath) {
    Fail(error, jsonPath + ": \"image\" must be a file name in the atlas folder");
    return nullptr;
  }
  const std::string pagePath = (base / imagePath).string();
  std::shared_ptr<Texture> page;
  if (const auto size = PngSize(pagePath)) {
    // A PNG page is decoded when one of its pictures is first drawn or read.
    page = Texture::FromFileOnFirstUse(pagePath, size->first, size->second);
  } else {
    // Other formats, and PNG files whose header was refused, are decoded right away, because their
    // size is not known otherwise.
    SDL_Surface* surface = IMG_Load(pagePath.c_str());
    if (!surface) {
      Fail(error, jsonPath + ": cannot load page " + pagePath + ": " + IMG_GetError());
      return nullptr;
    }
    // FromSurface makes its own copy, so the loaded surface is still ours to free.
    page = Texture::FromSurface(surface);
    SDL_FreeSurface(surface);
  }
  // The stem must equal the name LoadAtlasFrom looks up: "Heroes.json" registers as "Heroes".
  // Otherwise its already-loaded test would never match.
  const std::string name = std::filesystem::path(jsonPath).stem().string();
  if (quick) {
    if (auto atlas = FromQuickText(name, *quick, page)) return atlas;
    doc = json::parse(*text, nullptr, false);  // a rule failed: the full reading names it
    if (doc.is_discarded() || !doc.is_object()) {
      Fail(error, jsonPath + ": not a JSON object");
      return nullptr;
    }
  }
  return FromDescription(name, doc, page, jsonPath, error);  // the text parsed once
}

// Everything goes through Add, so null entries are skipped and, of two sprites with one name, the
// later one stays.
std::shared_ptr<SpriteAtlas> SpriteAtlas::FromSprites(std::string name, const std::vector<SpritePtr>& sprites) {
  auto atlas = std::make_shared<SpriteAtlas>();
  atlas->name_ = std::move(name);
  for (const SpritePtr& s : sprites) atlas->Add(s);
  return atlas;
}

// The map's std::less<> comparator lets find take the view directly, without building a
// std::string for each lookup.
SpritePtr SpriteAtlas::GetSprite(std::string_view spriteName) const {
  auto it = sprites_.find(spriteName);
  return it == sprites_.end() ? nullptr : it->second;
}

// The names come out sorted, since the map is ordered by key.
std::vector<std::string> SpriteAtlas::spriteNames() const {
  std::vector<std::string> out;
  out.reserve(sprites_.size());
  for (const auto& [k, v] : sprites_) out.push_back(k);
  return out;
}

void SpriteAtlas::Add(SpritePtr sprite) {
  // std::move is only a cast here; the name is read for the key before the assignment takes the
  // pointer.
  if (sprite) sprites_[sprite->name] = std::move(sprite);
}

namespace {
// Names are joined into a file path, so separators and ".." are refused: "Heroes" passes, "a/b"
// and "a..b" do not.
bool PlainName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find("..") == std::string::npos;
}
}  // namespace

bool Sprites::LoadAtlas(const std::string& atlasName, std::string* error) {
  return LoadAtlasFrom("atlases", atlasName, error);
}

bool Sprites::LoadAtlasFrom(const std::string& folder, const std::string& atlasName, std::string* error) {
  if (!PlainName(atlasName)) return Fail(error, "atlas name \"" + atlasName + "\" is not a plain name");
  if (!PlainName(folder)) return Fail(error, "atlas folder \"" + folder + "\" is not a plain name");
  // The name alone is the key, whatever the folder: an atlas of this name loaded from another
  // folder also counts as loaded, and no file is read.
  if (GetAtlas(atlasName)) return true;
  auto atlas = SpriteAtlas::Load(Paths::AssetsDir() + "/" + folder + "/" + atlasName + ".json", error);
  if (!atlas) return false;
  AddAtlas(std::move(atlas));
  return true;
}

bool Sprites::UnloadAtlas(std::string_view atlasName) {
  auto& list = TheRegistry().atlases;
  const auto before = list.size();
  // Removing an entry keeps the order of the others, and so the search order of Get.
  std::erase_if(list, [atlasName](const std::shared_ptr<SpriteAtlas>& a) { return a->name() == atlasName; });
  return list.size() != before;
}

std::vector<std::string> Sprites::AtlasNames() {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(Paths::AssetsDir()) / "atlases";
  std::error_code ec;
  std::vector<std::string> names;
  // The error_code overload makes a missing folder give an empty list instead of an exception.
  if (!fs::is_directory(dir, ec)) return names;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());  // a fixed load order keeps name lookups stable
  return names;
}

bool Sprites::LoadAllAtlases(std::string* error) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(Paths::AssetsDir()) / "atlases";
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return Fail(error, dir.string() + ": no atlas folder");
  bool ok = true;
  // A failure does not stop the loop; the remaining atlases still load.
  for (const std::string& n : AtlasNames()) {
    std::string e;
    if (!LoadAtlas(n, &e)) {
      // `ok` is still true only at the first failure, so `error` keeps that message and later ones
      // are dropped.
      if (ok && error) *error = e;
      ok = false;
    }
  }
  return ok;
}

// Replacing an atlas of the same name reuses its slot, so its place in the search order does not
// change. The registry lets go of the old atlas, so raw pointers from GetAtlas must not be kept
// across this call.
void Sprites::AddAtlas(std::shared_ptr<SpriteAtlas> atlas) {
  if (!atlas) return;
  auto& list = TheRegistry().atlases;
  for (auto& a : list) {
    if (a->name() == atlas->name()) {
      a = std::move(atlas);
      return;
    }
  }
  list.push_back(std::move(atlas));
}

// The pointer is borrowed from the registry: unloading, replacing or clearing the atlas can end
// its life.
SpriteAtlas* Sprites::GetAtlas(std::string_view atlasName) {
  for (auto& a : TheRegistry().atlases) {
    if (a->name() == atlasName) return a.get();
  }
  return nullptr;
}

// When several atlases hold the same sprite name, the one earliest in the registry wins; use the
// two-name overload to pick a given atlas.
SpritePtr Sprites::Get(std::string_view spriteName) {
  for (auto& a : TheRegistry().atlases) {
    if (SpritePtr s = a->GetSprite(spriteName)) return s;
  }
  return nullptr;
}

SpritePtr Sprites::Get(std::string_view atlasName, std::string_view spriteName) {
  SpriteAtlas* a = GetAtlas(atlasName);
  return a ? a->GetSprite(spriteName) : nullptr;
}

void Sprites::Clear() { TheRegistry().atlases.clear(); }

}  // namespace zoomix
