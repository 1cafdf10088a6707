// The desktop's font look-up: fontconfig's best match, taken only when it is the family asked for.
#include <fontconfig/fontconfig.h>

#include "engine/ui/FontLookup.h"

namespace zoomix::font_lookup {
namespace {
bool g_fcReady = false;
}  // namespace

std::string MatchFamily(const std::string& family, bool bold) {
  if (!g_fcReady) {
    if (!FcInit()) return {};
    g_fcReady = true;
  }
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return {};
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string file;
  if (match && result == FcResultMatch) {
    FcChar8* matchedFamily = nullptr;
    FcChar8* path = nullptr;
    // fontconfig always answers with something; only take it when it is the family asked for.
    if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
        SameFamily(reinterpret_cast<const char*>(matchedFamily), family) &&
        FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
      file = reinterpret_cast<const char*>(path);
    }
  }
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return file;
}

void Shutdown() {
  if (g_fcReady) FcFini();
  g_fcReady = false;
}

}  // namespace zoomix::font_lookup
