// RemoteSettings: values the game's operator can change without a new build. A phone build reads
// them from the engine's remote-settings service; the desktop reads remote_settings.json in the
// data folder (an object of keys and values), read again on each call so a change applies at once.
// A missing or broken file, a missing key or a value of another kind gives the default (a broken
// file is logged with its name).
#pragma once
#include <string>

namespace zoomix {

class RemoteSettings {
 public:
  static constexpr const char* kDataFileName = "remote_settings.json";
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
};

}  // namespace zoomix
