// PlayerParseError: a save record that cannot be read. The message names the source and the key,
// for example: PlayerData.json: required key "gold" is missing.
#pragma once
#include <stdexcept>
#include <string>

namespace zoomix {

class PlayerParseError : public std::runtime_error {
 public:
  explicit PlayerParseError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace zoomix
