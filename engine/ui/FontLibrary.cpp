/*
 * Finds font files by family and weight, and keeps opened fonts in a bounded cache keyed by file,
 * size and outline. Get starts SDL_ttf on first use, resolves the file through FindFile and opens
 * it through Open; WithOutline looks up a font already obtained from Get and opens its outlined
 * counterpart. The cache owns the fonts, so callers must not close them or keep them across later
 * calls that may evict them.
 */
#include "engine/ui/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/ui/FontLookup.h"

namespace zoomix {
namespace {

constexpr std::size_t kMaxOpenFonts = 48;

struct Library {
  std::map<std::pair<std::string, bool>, std::string> files;      // (family, bold) -> file
  struct OpenFont {
    TTF_Font* font = nullptr;
    std::uint64_t lastUse = 0;
  };
  std::map<std::tuple<std::string, int, int>, OpenFont> fonts;     // (file, size, outline) -> font
  std::uint64_t useClock = 0;
  bool ttfReady = false;
  bool warnedMissing = false;
  // At exit every font is closed and both libraries are shut down, so nothing is left behind.
  ~Library() {
    // Fonts must be closed before TTF_Quit, since closing them needs the library still running.
    for (auto& [key, open] : fonts) TTF_CloseFont(open.font);
    if (ttfReady) TTF_Quit();
    font_lookup::Shutdown();
  }
};

Library& Lib() {
  static Library lib;
  return lib;
}

bool EnsureTtf() {
  Library& lib = Lib();
  if (lib.ttfReady) return true;
  // A failed start leaves ttfReady false, so the next request tries again.
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    Log::Error(std::string("Text: SDL_ttf could not start: ") + TTF_GetError());
    return false;
  }
  lib.ttfReady = true;
  return true;
}

}  // namespace

bool font_lookup::SameFamily(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  // The casts matter: passing a negative char to tolower is undefined behaviour.
  return std::equal(a.begin(), a.end(), b.begin(),
                    [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) ==
                                                std::tolower(static_cast<unsigned char>(y)); });
}

// Tries the requested family, then the fallback family. An empty result is cached too, so a
// missing font is not searched for again until Clear, and the error is logged once per run.
std::string FontLibrary::FindFile(const std::string& family, bool bold) {
  Library& lib = Lib();
  const auto key = std::make_pair(family, bold);
  if (auto it = lib.files.find(key); it != lib.files.end()) return it->second;
  std::string file = font_lookup::MatchFamily(family, bold);
  if (file.empty() && !font_lookup::SameFamily(family, kFallbackFamily)) file = font_lookup::MatchFamily(kFallbackFamily, bold);
  if (file.empty() && !lib.warnedMissing) {
    lib.warnedMissing = true;
    Log::Error("Text: no font found for \"" + family + "\" nor \"" + kFallbackFamily +
               "\"; install fonts-noto-core and fonts-dejavu-core (scripts/bootstrap)");
  }
  lib.files[key] = file;
  return file;
}

namespace {

TTF_Font* Open(const std::string& file, int pixelSize, int outline) {
  Library& lib = Lib();
  const auto key = std::make_tuple(file, pixelSize, outline);
  if (auto it = lib.fonts.find(key); it != lib.fonts.end()) {
    it->second.lastUse = ++lib.useClock;
    return it->second.font;
  }
  TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
  if (!font) {
    Log::Error("Text: cannot open font " + file + ": " + TTF_GetError());
    return nullptr;
  }
  // The outline is a setting of the font object itself, so each width needs its own cache entry
  // rather than changing a shared font.
  if (outline > 0) TTF_SetFontOutline(font, outline);
  // Many sizes come and go (best fit, rich sizes): the least recently used one is closed beyond a
  // cap. Fonts are only held during one label's render, which never needs this many at once.
  if (lib.fonts.size() >= kMaxOpenFonts) {
    // The smallest lastUse marks the oldest entry, found by a scan that the cap keeps short. Its
    // pointer is invalid from here on for anyone still holding it.
    auto oldest = lib.fonts.begin();
    for (auto it = lib.fonts.begin(); it != lib.fonts.end(); ++it) {
      if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    }
    TTF_CloseFont(oldest->second.font);
    lib.fonts.erase(oldest);
  }
  lib.fonts[key] = {font, ++lib.useClock};
  return font;
}

}  // namespace

TTF_Font* FontLibrary::Get(const std::string& family, int pixelSize, bool bold) {
  if (!EnsureTtf()) return nullptr;
  const std::string file = FindFile(family.empty() ? kDefaultFamily : family, bold);
  if (file.empty()) return nullptr;
  // Sizes outside 1 to 512 share the entry at the nearest limit: 600 opens as 512.
  return Open(file, std::clamp(pixelSize, 1, 512), 0);
}

// Searches by pointer, because a TTF_Font does not tell its file or size here. A font that is
// already outlined or not in the cache comes back unchanged; a failed open returns null.
TTF_Font* FontLibrary::WithOutline(TTF_Font* font, int outline) {
  if (!font || outline <= 0) return font;
  Library& lib = Lib();
  for (const auto& [key, open] : lib.fonts) {
    if (open.font != font || std::get<2>(key) != 0) continue;
    const std::string file = std::get<0>(key);  // a copy: opening may close fonts and change the map
    return Open(file, std::get<1>(key), std::min(outline, 64));
  }
  return font;
}

// Invalidates every font handed out and forgets file lookups, failed ones included, so newly
// installed fonts can be found. SDL_ttf stays running.
void FontLibrary::Clear() {
  Library& lib = Lib();
  for (auto& [key, open] : lib.fonts) TTF_CloseFont(open.font);
  lib.fonts.clear();
  lib.files.clear();
}

}  // namespace zoomix
