// Resources: content by name, as the game asks for it ("animalData", "localize", "Worlds/BG1").
// A text resource is the first of <name>, <name>.json, <name>.txt, <name>.tsv in the content folder.
// A name that is absolute or has a ".." step is refused with a logged error (nullopt / empty path).
#pragma once
#include <optional>
#include <string>

namespace zoomix {

class Resources {
 public:
  static std::optional<std::string> LoadText(const std::string& name);
  static bool TextExists(const std::string& name);
  // The file that LoadText would read, or empty when there is none.
  static std::string TextPath(const std::string& name);
};

}  // namespace zoomix
