// ContentChecker: reads every catalogue table of a content folder as the game does and checks the
// agreements between them (zone, world and species counts, gapless item levels, dress prices,
// picture names, the text table's layout). One line per failure, naming resource, element and key;
// an empty list means the content is fit to ship. `zoomix --check-content [DIR]` prints them.
#pragma once
#include <string>
#include <vector>

namespace zoomix {

std::vector<std::string> CheckContent(const std::string& dir);

}  // namespace zoomix
