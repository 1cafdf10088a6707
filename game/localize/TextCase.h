// UpperFirst: a text with its first character turned to upper case and the rest unchanged, as the
// text table hands out its texts. Works on UTF-8: ASCII, Latin-1, Latin Extended-A, the
// Vietnamese letters, Greek and Cyrillic are mapped; any other first character stays as it is.
#pragma once
#include <string>

namespace zoomix {

std::string UpperFirst(const std::string& text);

}  // namespace zoomix
