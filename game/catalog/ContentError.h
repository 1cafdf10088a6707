// ContentError: the one failure of content loading. A missing or malformed table stops the start;
// the message names the resource, the element and the key, for example
//   animalData: element 12: key "interval" is missing
// The app prints what() and exits; the content checker collects the same lines.
#pragma once
#include <stdexcept>
#include <string>

namespace zoomix {

class ContentError : public std::runtime_error {
 public:
  // element < 0 and an empty key leave those parts out of the message.
  ContentError(std::string resource, int element, std::string key, const std::string& problem);

  const std::string& resource() const { return resource_; }
  int element() const { return element_; }
  const std::string& key() const { return key_; }

  static std::string Describe(const std::string& resource, int element, const std::string& key,
                              const std::string& problem);

 private:
  std::string resource_;
  int element_ = -1;
  std::string key_;
};

}  // namespace zoomix
