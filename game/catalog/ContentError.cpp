/*
 * Builds the one-line message of a content failure and keeps its parts, so a catcher can print
 * what() or read resource, element and key separately.
 */
#include "game/catalog/ContentError.h"

namespace zoomix {

// The base class is initialised before the members, so Describe reads the strings before they are
// moved away.
ContentError::ContentError(std::string resource, int element, std::string key, const std::string& problem)
    : std::runtime_error(Describe(resource, element, key, problem)),
      resource_(std::move(resource)),
      element_(element),
      key_(std::move(key)) {}

std::string ContentError::Describe(const std::string& resource, int element, const std::string& key,
                                   const std::string& problem) {
  std::string text = resource;
  if (element >= 0) text += ": element " + std::to_string(element);
  if (!key.empty()) text += ": key \"" + key + "\"";
  text += problem.empty() ? std::string() : " " + problem;
  // "resource: problem" reads better than "resource problem" when no element or key is named.
  if (element < 0 && key.empty() && !problem.empty()) text = resource + ": " + problem;
  return text;
}

}  // namespace zoomix
