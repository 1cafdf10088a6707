/*
 * Resolves one key per call from a fresh parse of the file, with no state kept between calls.
 */
#include "platform/remote/RemoteSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace zoomix {

std::string RemoteSettings::GetString(const std::string& key, const std::string& defaultValue) {
  const std::string path = Paths::InData(kDataFileName);
  if (!Files::Exists(path)) return defaultValue;
  const std::optional<std::string> text = Files::ReadAllText(path);
  // Parsing without exceptions gives a discarded value for bad text, and an unreadable file gives
  // null; neither is an object, so both reach the warning below.
  const nlohmann::json root = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (!root.is_object()) {
    Log::Warning("remote settings: " + path + " is not a JSON object; using the defaults");
    return defaultValue;
  }
  const auto found = root.find(key);
  return found != root.end() && found->is_string() ? found->get<std::string>() : defaultValue;
}

}  // namespace zoomix
