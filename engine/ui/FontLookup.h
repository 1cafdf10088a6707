// FontLookup: the font file of a family on this platform. The desktop asks fontconfig
// (FontLookupFontconfig.cpp); the browser build reads a table of the fonts packed with the page
// (engine/web/FontLookupWeb.cpp).
#pragma once
#include <string>

namespace zoomix::font_lookup {

// The file of `family` (bold or regular), or empty when the platform has no font of that family.
std::string MatchFamily(const std::string& family, bool bold);
// Releases the look-up's own resources (at exit).
void Shutdown();
// Family names compare without regard to case (FontLibrary.cpp).
bool SameFamily(const std::string& a, const std::string& b);

}  // namespace zoomix::font_lookup
