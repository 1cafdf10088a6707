// The browser build's font look-up: there is no fontconfig in a browser, so the page packs the few
// font files the game's languages need (copied from Debian's font packages at build time into
// <assets>/fonts and cut down to the game's characters) and this table names the file of each
// family: the same faces fontconfig finds on the desktop. The desktop's fallback family reads Noto
// Sans, which the page packs anyway.
#include <array>

#include "engine/core/Files.h"
#include "engine/core/Paths.h"
#include "engine/ui/FontLookup.h"

namespace zoomix::font_lookup {
namespace {

struct FamilyFiles {
  const char* family;
  const char* regular;
  const char* bold;
};

constexpr std::array kFamilies{
    FamilyFiles{"Noto Sans", "NotoSans-Regular.ttf", "NotoSans-Bold.ttf"},
    FamilyFiles{"DejaVu Sans", "NotoSans-Regular.ttf", "NotoSans-Bold.ttf"},
    FamilyFiles{"Noto Sans CJK JP", "NotoSansCJKJP-Regular.otf", "NotoSansCJKJP-Bold.otf"},
    FamilyFiles{"Noto Sans CJK SC", "NotoSansCJKSC-Regular.otf", "NotoSansCJKSC-Bold.otf"},
    FamilyFiles{"Noto Sans CJK KR", "NotoSansCJKKR-Regular.otf", "NotoSansCJKKR-Bold.otf"},
};

}  // namespace

std::string MatchFamily(const std::string& family, bool bold) {
  for (const FamilyFiles& f : kFamilies) {
    if (!SameFamily(family, f.family)) continue;
    const std::string file = Paths::AssetsDir() + "/fonts/" + (bold ? f.bold : f.regular);
    return Files::Exists(file) ? file : std::string();
  }
  return {};
}

void Shutdown() {}

}  // namespace zoomix::font_lookup
