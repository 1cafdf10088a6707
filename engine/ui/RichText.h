// RichText: splits a label's text into runs of one style. Understood tags: <size=N> ... </size> and
// <color=#RRGGBB> (or #RRGGBBAA) ... </color>, nested to any depth. Anything else that looks like a
// tag (an unknown name, a bad value, a closing tag with nothing open) stays in the text as written.
// An unclosed tag lasts to the end of the text.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace zoomix {

struct RichTextRun {
  std::string text;
  int size = 0;             // font size in UI units; 0 means the label's own size
  bool hasColor = false;    // false means the label's own colour
  Color color{};
  bool operator==(const RichTextRun&) const = default;
};

// With richText false the whole text is one plain run. Adjacent runs of one style are merged;
// empty runs are dropped.
std::vector<RichTextRun> ParseRichText(std::string_view text, bool richText = true);

}  // namespace zoomix
